#pragma once

#include "FigureData.h"
#include "TraceOptions.h"
#include "TraceRun.h"

#include <QString>

// The title of a run's figure: the cell, the current and its window, the
// step and method of the integration.
TFigureTitle TitleFor(const TTraceOptions &Options, const TPlotData &Data);

// The figure of a run: the time panels of the last sweep (v and I, those of
// --panels, or v for each of --currents), the phase plane with its
// nullclines and equilibria, or the f-I curve.
TFigure FigureFor(const TTraceOptions &Options, const TPlotData &Data);

// Draws the figure into the file of --plot, PNG, SVG or PDF by its
// extension, written completely or not at all. Needs a QGuiApplication.
// False, with Error set, when it could not write.
bool WritePlot(const TTraceOptions &Options, const TPlotData &Data, QString &Error);
