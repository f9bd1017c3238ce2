#pragma once

#include "RunRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the command line names a method, and the method of a name.
const char *MethodWord(TMethod Method);
std::optional<TMethod> MethodNamed(std::string_view Name);

// Why a run with stimuli takes no other current, in the command line's
// words: the tool refuses such a command with it, the window its f-I curve.
inline constexpr const char *StimulusAlone =
    "--stimulus sets the whole current; give it without --current, --window, --outside, --currents and --fi.";

// A number in its shortest form that reads back to the same double.
std::string CommandNumber(double Value);

// The words of quillet-trace's command line that make Request's run: its
// preset, constants and cutoff, its current and window (or its stimuli and
// their seed), the start, the sweep count, the method, its step and
// tolerance, its list of currents or its f-I curve. What Request leaves
// unset stays out, so the tool reads the words back as the same run. The
// window's "Copy command" writes it (with the picture's words beside the
// figure request, figure/FigureCommand.h), and so does the tool's
// TraceArguments (with its outputs).
std::vector<std::string> RunArguments(const TRunRequest &Request);

// Words as a POSIX shell reads them back, one each: a word of ASCII letters,
// digits and -_./:,=+@% as it is, any other in single quotes.
std::string ShellCommand(const std::vector<std::string> &Words);
