#pragma once

#include "FigureData.h"
#include "FigureRequest.h"
#include "RunData.h"
#include "RunRequest.h"

// The title of a run's figure: the cell, the current and its window, the
// step and method of the integration.
TFigureTitle TitleFor(const TRunRequest &Run, const TFigureRequest &Figure, const TPlotData &Data);

// The figure of a run: the time panels of the last sweep (v and I, those
// Figure asks for, or v for each of the run's Currents), the phase plane
// with its nullclines and equilibria, or the f-I curve.
TFigure FigureFor(const TRunRequest &Run, const TFigureRequest &Figure, const TPlotData &Data);
