#pragma once

#include "TraceOptions.h"

#include <QString>
#include <QStringList>

// The arguments that have quillet-trace do what Options ask: the run (its
// preset, constants, current and window, start, sweep count, method and
// step), the picture (--plot with its view and size) and which rows it
// prints. What Options leave unset stays out, so ParseTraceOptions reads
// the arguments back as the same options.
QStringList TraceArguments(const TTraceOptions &Options);

// Words as a POSIX shell reads them back, one each: a word of letters,
// digits and -_./:,=+@% as it is, any other in single quotes.
QString ShellCommand(const QStringList &Words);
