#pragma once

#include "TraceTarget.h"

#include <QByteArray>
#include <QString>

// Writes Bytes to the target whole or not at all: into a temporary file in
// the target's folder, every write checked, synced to the disk and its size
// verified, then renamed over the target in one step. The temporary file has
// no name until it is complete (O_TMPFILE), so no signal, not even SIGKILL,
// leaves it behind; where the file system has no unnamed files it is a named
// one, which Ctrl-C, SIGTERM or SIGHUP remove (TraceSignals). A new file gets
// the permissions the shell's > would give it; a replaced one keeps its own
// (and its owner, where the user may give it).
// On any failure the temporary file is removed, the target is left as it
// was, and Error says why in one line, naming the file as What.
bool WriteWhole(const TPictureTarget &Target, const QByteArray &Bytes, QString &Error, const char *What = "picture");
