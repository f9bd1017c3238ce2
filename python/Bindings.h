#pragma once

#include <pybind11/pybind11.h>

namespace py = pybind11;

// The module's parts, each added to it at import: Run, Sweep, Divergence
// and run(); fi(), rheobase(), phase() and presets(); plot().
void BindRun(py::module_ &Module);
void BindStudy(py::module_ &Module);
void BindPlot(py::module_ &Module);
