#pragma once

#include <string>

// The module's help texts: help(quillet.run) reads like quillet-trace's
// manual page. A function's text starts with its signature, which Python
// reads as the function's signature (inspect.signature, a notebook's
// hints). The constants, their ranges and defaults, the defaults of a run
// and the statistics' columns are written from the tables the tool reads.
std::string ModuleDoc();
std::string RunDoc();
std::string FiDoc();
std::string RheobaseDoc();
std::string PhaseDoc();
std::string PresetsDoc();
std::string PlotDoc();
extern const char *const RunClassDoc;
extern const char *const SweepDoc;
extern const char *const DivergenceDoc;
