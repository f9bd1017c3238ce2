#pragma once

#include <QByteArray>
#include <QString>

// The contents of the named section of an ELF file (32 or 64 bit, either
// byte order). Empty when the file cannot be read, is not ELF, is damaged or
// has no such section; a section larger than MaxSize is not read.
QByteArray ReadElfSection(const QString &Path, const QByteArray &Name, qint64 MaxSize = 1 << 20);
