#pragma once

#include "RunKeywords.h"

#include <pybind11/pybind11.h>

#include <string>

namespace py = pybind11;

// The run a call's keywords describe, filled in straight from them (no
// command line in between), with the protocol applied. Each keyword is
// checked against the parameter table (study/Parameters.h) as the tool's
// options are, and refused in Python's terms: a ValueError that starts with
// the keyword and its value ("window=(100, 50): the window's start must not
// be after its end"), a TypeError for a value of the wrong kind.
TRunRequest DescriptionOf(const TRunKeywords &Keywords, const char *Function);

// A number keyword: its value as a double, checked against its parameter.
double NumberKeyword(py::handle Value, const TParameter &Parameter);

// "name=value", as a message starts: the keyword and the value's repr.
std::string Given(const char *Name, py::handle Value);
