#pragma once

#include "FigureRequest.h"
#include "RunRequest.h"

#include <string>
#include <vector>

// The words of quillet-trace's command line that draw Figure, after
// --plot FILE: --phase, --panels, --size, --scale, --title, --font-size,
// --no-resets, each where Figure differs from the default (the f-I view
// is the run's --fi). The tool reads them back as the same figure.
std::vector<std::string> FigureArguments(const TFigureRequest &Figure);

// The command line that runs Run and draws it into File as Figure asks:
// the run's words (RunArguments), --plot File and the figure's words. The
// window's "Copy command" writes it, after the program's name.
std::vector<std::string> PlotArguments(const TRunRequest &Run, const std::string &File, const TFigureRequest &Figure);
