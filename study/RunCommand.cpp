#include "RunCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr struct
{
    TMethod Method;
    const char *Word;
} Methods[] = {{TMethod::Exact, "exact"}, {TMethod::Window, "window"}, {TMethod::Euler, "euler"}};

} // namespace

std::string CommandNumber(double Value)
{
#ifndef __EMSCRIPTEN__
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, Value);
    return std::string(text, r.ptr);
#else
    // Emscripten's C++ library has no to_chars of a double (and the page
    // writes no command line): the fewest digits that read back.
    char text[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, Value);
        if (std::strtod(text, nullptr) == Value)
            break;
    }
    return text;
#endif
}

const char *MethodWord(TMethod Method)
{
    for (const auto &m : Methods)
        if (m.Method == Method)
            return m.Word;
    return "";
}

std::optional<TMethod> MethodNamed(std::string_view Name)
{
    for (const auto &m : Methods)
        if (Name == m.Word)
            return m.Method;
    return std::nullopt;
}

std::vector<std::string> RunArguments(const TRunRequest &o)
{
    std::vector<std::string> a;
    auto number = [&](std::string_view Name, const std::optional<double> &Value) {
        if (Value) {
            a.push_back("--" + std::string(Name));
            a.push_back(CommandNumber(*Value));
        }
    };
    auto named = [&](TParam P, const std::optional<double> &Value) { number(ParameterOf(P).Name, Value); };
    if (o.Preset) {
        a.push_back("--preset");
        a.push_back(o.Preset->Name);
    }
    for (std::size_t i = 0; i < ConstantRules.size(); ++i)
        number(ConstantRules[i].Name, o.Constants[i]);
    named(TParam::vpeak, o.vpeak);
    if (o.Stimuli.empty()) {
        named(TParam::current, o.Current);
        if (o.WindowLo && o.WindowHi) {
            a.push_back("--window");
            a.push_back(std::to_string(*o.WindowLo) + ":" + std::to_string(*o.WindowHi));
        }
        named(TParam::outside, o.Outside);
    }
    for (const TStimulus &s : o.Stimuli) {
        a.push_back("--stimulus");
        a.push_back(s.Text);
    }
    const bool noise =
        std::any_of(o.Stimuli.begin(), o.Stimuli.end(), [](const TStimulus &s) { return s.Kind == TStimulus::Noise; });
    if (noise && o.Seed != DefaultSeed) {
        a.push_back("--" + std::string(ParameterOf(TParam::seed).Name));
        a.push_back(std::to_string(o.Seed));
    }
    named(TParam::v0, o.V0);
    named(TParam::u0, o.U0);
    named(TParam::sweeps, o.Sweeps);
    if (o.Method) {
        a.push_back("--method");
        a.push_back(MethodWord(*o.Method));
    }
    if (o.StepsPerMs) {
        a.push_back("--dt");
        a.push_back(CommandNumber(1.0 / *o.StepsPerMs));
    }
    if (o.Tolerance != DefaultTolerance) {
        a.push_back("--tol");
        a.push_back(CommandNumber(o.Tolerance));
    }
    if (o.BookBurst) {
        a.push_back("--currents");
        a.push_back("book");
    } else if (!o.Currents.empty()) {
        std::string currents;
        for (double c : o.Currents)
            currents += (currents.empty() ? "" : ",") + CommandNumber(c);
        a.push_back("--currents");
        a.push_back(currents);
    }
    if (o.Fi) {
        a.push_back("--fi");
        a.push_back(CommandNumber(o.Fi->Lo) + ":" + CommandNumber(o.Fi->Hi) + ":" + CommandNumber(o.Fi->Step));
    }
    return a;
}

std::string ShellCommand(const std::vector<std::string> &Words)
{
    std::string command;
    for (const std::string &w : Words) {
        const bool plain = !w.empty() && std::all_of(w.begin(), w.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || (c != '\0' && std::strchr("-_./:,=+@%", c) != nullptr);
        });
        if (!command.empty())
            command += ' ';
        if (plain) {
            command += w;
            continue;
        }
        command += '\'';
        for (char c : w)
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += '\'';
    }
    return command;
}
