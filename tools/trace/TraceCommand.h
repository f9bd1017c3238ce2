#pragma once

#include "TraceOptions.h"

#include <QString>
#include <QStringList>

// The arguments that have quillet-trace do what Options ask: the run (the
// study's RunArguments), which rows it prints and the picture (--plot with
// the figure's FigureArguments). What Options leave unset stays out, so ParseTraceOptions reads
// the arguments back as the same options.
QStringList TraceArguments(const TTraceOptions &Options);

// Words as a POSIX shell reads them back (the study's ShellCommand).
QString ShellCommand(const QStringList &Words);
