#pragma once

#include "VersionBlock.h"

#include <QString>

#include <optional>

// Reads the version block of an executable and answers its entries by name.
// The block lives in the ELF section VersionSectionName. A file that cannot
// be read, is no executable or carries no block simply has no entries.
class TVersionInfo
{
public:
    static constexpr const char *VersionSectionName = ".quillet_version";

    // Setting the file name reads its block at once. A bare file name is
    // looked for in the program's own folder first, then as given.
    QString FileName() const { return FFileName; }
    void setFileName(const QString &Value);

    // Reads a block handed over directly instead of from a file.
    void setBlock(const QByteArray &Block);

    bool HaveInfo() const { return FBlock.has_value(); }
    std::optional<TFixedFileInfo> FixedFileInfo() const;

    // The entry of the string table of the block's first translation
    // ("LLLLCCCC" in hex), matched without regard to case; empty when the
    // block, its translation list, that table or the entry is missing.
    QString StringFileInfo(const QString &Name) const;

    QString Comments() const { return StringFileInfo(QStringLiteral("Comments")); }
    QString CompanyName() const { return StringFileInfo(QStringLiteral("CompanyName")); }
    QString FileDescription() const { return StringFileInfo(QStringLiteral("FileDescription")); }
    QString FileVersion() const { return StringFileInfo(QStringLiteral("FileVersion")); }
    QString InternalName() const { return StringFileInfo(QStringLiteral("InternalName")); }
    QString LegalCopyright() const { return StringFileInfo(QStringLiteral("LegalCopyright")); }
    QString LegalTrademarks() const { return StringFileInfo(QStringLiteral("LegalTrademarks")); }
    QString OriginalFileName() const { return StringFileInfo(QStringLiteral("OriginalFileName")); }
    QString ProductName() const { return StringFileInfo(QStringLiteral("ProductName")); }
    QString ProductVersion() const { return StringFileInfo(QStringLiteral("ProductVersion")); }
    QString PrivateBuild() const { return StringFileInfo(QStringLiteral("PrivateBuild")); }
    QString SpecialBuild() const { return StringFileInfo(QStringLiteral("SpecialBuild")); }

private:
    QString FFileName;
    std::optional<TVersionDefinition> FBlock;
};
