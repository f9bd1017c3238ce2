// What a run says when it stops short: a divergence, an output that could
// not be written. One line each, in the tool's words; the caller shows it.

#include "Runs.h"

#include <charconv>
#include <cstring>

namespace {

const char *Variable(const TDivergence &d)
{
    if (d.V && d.U)
        return "both the membrane potential v and the recovery variable u";
    return d.V ? "the membrane potential v" : "the recovery variable u";
}

const char *PrecisionOf(TMethod Method)
{
    return Method == TMethod::Window ? "single" : "double";
}

// A number in printf's %g form with Digits significant digits, with a
// point whatever the locale (the tool's picture moves it to the user's).
std::string General(double Value, int Digits)
{
    char text[40];
    const auto r = std::to_chars(text, text + sizeof text, Value, std::chars_format::general, Digits);
    return std::string(text, r.ptr);
}

} // namespace

std::string DivergenceText(const TDivergence &d, long Sweep, TMethod Method, const std::string &Where)
{
    if (d.Endless)
        return "the model has no solution past sweep " + std::to_string(Sweep) + ", t = " + General(d.DataCnt, 17)
            + " ms" + Where
            + ": the reset lands on or above the cutoff, so the cell would fire without end at that instant.";
    return "the model diverged" + Where + " in sweep " + std::to_string(Sweep) + " at t = " + General(d.DataCnt, 6)
        + " ms: " + Variable(d) + " left the range of " + PrecisionOf(Method) + " precision.";
}

std::string DivergenceMessage(const TDivergence &d, long Sweep, TMethod Method, const std::string &Where)
{
    const std::string written = " Everything before it is written; ";
    if (d.Endless)
        return DivergenceText(d, Sweep, Method, Where) + written + "choose a smaller current or other constants.";
    return DivergenceText(d, Sweep, Method, Where) + written + "choose other constants (a larger C, or b nearer 0)"
        + (Method == TMethod::Exact ? "" : ", a smaller --dt or --method exact") + " to stay finite.";
}

std::string WriteFailedText(const TTextOutput &Out)
{
    if (Out.Name().empty())
        return "cannot write the output: " + SystemReasonText(Out.Error()) + ". Nothing more is written.";
    return "cannot write " + Out.Name() + ": " + SystemReasonText(Out.Error())
        + ". The folder's files are left as they were.";
}

std::string SystemReasonText(int Errno)
{
    // strerror's text starts with a capital; in the middle of a message it is
    // a clause like any other. A capital of Latin-1 (two bytes of UTF-8, as
    // "Ü") is made small too.
    std::string text = std::strerror(Errno);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = char(text[0] - 'A' + 'a');
    else if (text.size() > 1 && (unsigned char)text[0] == 0xc3 && (unsigned char)text[1] >= 0x80
             && (unsigned char)text[1] <= 0x9e && (unsigned char)text[1] != 0x97)
        text[1] = char(text[1] + 0x20);
    return text;
}
