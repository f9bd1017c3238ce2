#pragma once

#include "RunRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the command line names a method, and the method of a name.
const char *MethodWord(TMethod Method);
std::optional<TMethod> MethodNamed(std::string_view Name);

// The words of quillet-trace's command line that make Request's run: its
// preset, constants and cutoff, its current and window (or its stimuli and
// their seed), the start, the sweep count, the method, its step and
// tolerance. What Request leaves unset stays out, so the tool reads the
// words back as the same run. The tool writes a run's command with it, and
// so does the window's "Copy command" (through the tool's TraceArguments,
// which adds the outputs and the picture).
// A number in its shortest form that reads back to the same double.
std::string CommandNumber(double Value);

std::vector<std::string> RunArguments(const TRunRequest &Request);

// Words as a POSIX shell reads them back, one each: a word of ASCII letters,
// digits and -_./:,=+@% as it is, any other in single quotes.
std::string ShellCommand(const std::vector<std::string> &Words);
