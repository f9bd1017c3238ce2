#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// File names as the command line gave them, byte for byte. A name need not
// be valid UTF-8: each byte that is not part of a valid UTF-8 sequence is
// carried in the text as U+DC80 + byte (the way Python's "surrogateescape"
// does), so it goes back to the same byte when the name is used.
QString DecodeArgument(const char *Bytes);
QByteArray EncodeArgument(const QString &Text);

// Text as a message shows it: on one line, line breaks and tabs as \n, \t,
// \r, other control characters and bytes that are not UTF-8 as \xNN.
QString EscapedLine(const QString &Text);

// A file name as a message shows it: quoted, escaped as above.
QString QuotedName(const QByteArray &Name);

// The file a picture is written to: FILE itself, or the file a symbolic link
// (a chain of them) leads to, as the shell's > follows it.
struct TPictureTarget
{
    QByteArray Path;   // where the picture goes
    bool Exists = false;
    unsigned Mode = 0; // permission bits of the existing file
    long Owner = -1, Group = -1; // and its owner and group
};

// Checks before anything is run that a picture can be written to Path: its
// folder exists and is writable; Path (or what it leads to) is not a folder,
// a FIFO, a device or a file nobody may write; no part of the name is longer
// than the file system allows. Error: one line saying why not ("cannot
// write 'FILE': ...").
std::optional<TPictureTarget> CheckPictureTarget(const QByteArray &Path, QString &Error);

// Standard output and standard error are open. A closed one would be taken
// by the next file opened, which would then receive the rows or messages.
// False, with Error set, when one is closed.
bool StandardStreamsOpen(QString &Error);
