#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <optional>

// The fixed part of a version block (the VS_FIXEDFILEINFO of a Windows
// version resource), in its field order.
struct TFixedFileInfo
{
    quint32 Signature = 0xFEEF04BD;
    quint32 StrucVersion = 0x00010000;
    quint32 FileVersionMS = 0, FileVersionLS = 0;
    quint32 ProductVersionMS = 0, ProductVersionLS = 0;
    quint32 FileFlagsMask = 0;
    quint32 FileFlags = 0;
    quint32 FileOS = 0;
    quint32 FileType = 0;
    quint32 FileSubtype = 0;
    quint32 FileDateMS = 0, FileDateLS = 0;
};

// What a version block says: the fixed part, string tables keyed by
// language and code page ("040904E4"), and the translation list.
struct TVersionDefinition
{
    TFixedFileInfo Fixed;
    struct TStringTable
    {
        QString Key;
        QList<QPair<QString, QString>> Entries; // in order
    };
    QList<TStringTable> Tables;
    QList<QPair<quint16, quint16>> Translations; // language, code page
};

// Reads the readable definition: "# comments", "[Fixed]" with
// FileVersion=a.b.c.d, ProductVersion=..., FileFlagsMask=0x3F, FileFlags,
// FileOS, FileType, FileSubtype, FileDate; "[StringFileInfo 040904E4]" with
// Name=Text lines in order; "[VarFileInfo]" with Translation=0x0409 0x04E4.
std::optional<TVersionDefinition> ParseVersionDefinition(const QString &Text, QString &Error);

// The block in the standard binary layout of a Windows version resource:
// VS_VERSIONINFO holding VS_FIXEDFILEINFO, StringFileInfo and VarFileInfo,
// UTF-16LE keys and strings, every structure 32-bit aligned. Nothing, with
// Error set, when a structure would be longer than its 16-bit length can
// say (65535 bytes; the whole block too).
std::optional<QByteArray> BuildVersionBlock(const TVersionDefinition &Definition, QString &Error);

// Reads a block of that layout back; nothing when it is malformed.
std::optional<TVersionDefinition> ParseVersionBlock(const QByteArray &Block);
