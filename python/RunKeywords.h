#pragma once

#include "RunRequest.h"

#include <pybind11/pybind11.h>

#include <QStringList>

namespace py = pybind11;

// The keywords a run takes in Python, each the option of quillet-trace of
// the same name. DescriptionOf (RunDescription.h) fills the run from them
// directly; ArgsOf writes them as that command line, which a run keeps as
// what was asked (for pickling and to compare runs), and KeywordsOf reads
// them back.
struct TRunKeywords
{
    py::object Preset = py::none();
    py::object Current = py::none(), Window = py::none(), Outside = py::none();
    py::object T = py::none(), Method = py::none(), Dt = py::none(), Tol = py::none();
    py::object V0 = py::none(), U0 = py::none(), Sweeps = py::none();
    py::dict Constants; // C, vr, vt, k, a, b, c, d, vpeak
    // --stimulus, one text or a list of them, and --seed of their noise.
    py::object Stimulus = py::none(), Seed = py::none();
    // 'book' (None): every cell as a preset runs; 'window': the window's.
    py::object Protocol = py::none();
    py::object Jobs = py::none();   // --jobs: how many currents run side by side
    py::object Bursts = py::none(); // --bursts: 'isi' or 'surprise'
};

// The command line of the keywords. A keyword that is no constant, or a
// value of the wrong kind, raises a TypeError naming Function.
QStringList ArgsOf(const TRunKeywords &Keywords, const char *Function);

// The keywords ArgsOf wrote as Args (the protocol apart, which no word
// holds): a pickled run's, to describe it again.
TRunKeywords KeywordsOf(const QStringList &Args);

// The protocol keyword into Run: a cell given by its constants runs as a
// preset does (the book's protocol) unless protocol='window' asks for the
// window's (which the tool's defaults are). A ValueError for another name.
void ApplyProtocol(TRunRequest &Run, py::handle Protocol);

// The protocols by name, for help.
inline constexpr const char *BookProtocolName = "book", *WindowProtocolName = "window";

// A number as the command line writes it: its shortest decimal form that
// reads back to the same double. A string is taken as it is written.
QString NumberArg(py::handle Value, const char *Name);

// The names of the constants a run takes as keywords, for messages and help.
QString ConstantNames();
