#pragma once

#include "TraceOptions.h"
#include "TraceRun.h"
#include "TraceTarget.h"

#include <QString>

// Draws the picture of a run with the window's own chart class, offscreen:
// the last sweep in the time view (the window's colours, axes and captions),
// or in the phase view with the v- and u-nullclines in thin grey, or the f-I
// curve. PNG, SVG or PDF by the file's extension, written to Target whole or not
// at all (WriteWhole). Needs a QApplication. False, with Error set to one
// line, when it could not write.
bool WritePlot(const TTraceOptions &Options, const TPlotData &Data, const TPictureTarget &Target, QString &Error);
