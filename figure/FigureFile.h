#pragma once

#include "FigureRequest.h"
#include "FileTarget.h"
#include "RunData.h"
#include "RunRequest.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The figure's file, in Figure's format, made in memory. Needs a
// QGuiApplication. Nothing, with Error set to one line naming Path, when it
// could not be drawn.
std::optional<QByteArray> PlotBytes(const TRunRequest &Run, const TFigureRequest &Figure, const TPlotData &Data,
                                    const QByteArray &Path, QString &Error);

// Draws the figure in Figure's format and writes it to Target whole or not
// at all (WriteWhole). Needs a QGuiApplication. False, with Error set to
// one line, when it could not write.
bool WritePlot(const TRunRequest &Run, const TFigureRequest &Figure, const TPlotData &Data,
               const TPictureTarget &Target, QString &Error);
