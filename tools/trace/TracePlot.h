#pragma once

#include "FigureData.h"
#include "FileTarget.h"
#include "RunData.h"
#include "TraceOptions.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The title of a run's figure: the cell, the current and its window, the
// step and method of the integration.
TFigureTitle TitleFor(const TTraceOptions &Options, const TPlotData &Data);

// The figure of a run: the time panels of the last sweep (v and I, those of
// --panels, or v for each of --currents), the phase plane with its
// nullclines and equilibria, or the f-I curve.
TFigure FigureFor(const TTraceOptions &Options, const TPlotData &Data);

// The figure's file, PNG, SVG or PDF by the extension of Options' file, made
// in memory. Needs a QGuiApplication. Nothing, with Error set to one line
// naming Path, when it could not be drawn.
std::optional<QByteArray> PlotBytes(const TTraceOptions &Options, const TPlotData &Data, const QByteArray &Path,
                                    QString &Error);

// Draws the figure, PNG, SVG or PDF by the file's extension, and writes it
// to Target whole or not at all (WriteWhole). Needs a QGuiApplication.
// False, with Error set to one line, when it could not write.
bool WritePlot(const TTraceOptions &Options, const TPlotData &Data, const TPictureTarget &Target, QString &Error);
