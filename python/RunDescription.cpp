#include "RunDescription.h"

#include "ArrayStimulus.h"
#include "Parameters.h"
#include "Presets.h"
#include "RunCommand.h"

#include <cmath>
#include <string_view>

// Named, not anonymous: the module is built in unity groups, where another
// file's helpers of the same name would clash.
namespace description {

std::string Str(std::string_view Text)
{
    return std::string(Text);
}

std::string TypeName(py::handle Value)
{
    return py::str(py::type::handle_of(Value).attr("__name__")).cast<std::string>();
}

[[noreturn]] void Refuse(const char *Name, py::handle Value, const std::string &Why)
{
    throw py::value_error(Given(Name, Value) + ": " + Why);
}

// A number, or a TypeError naming the keyword: a text is not one, however
// it reads, nor True (an int to Python, but no count or current of a run);
// an integer beyond any double is a ValueError.
double ToDouble(py::handle Value, const char *Name, const char *What = "a number")
{
    if (!py::isinstance<py::str>(Value) && !py::isinstance<py::bytes>(Value) && !PyBool_Check(Value.ptr()))
        try {
            return py::float_(py::reinterpret_borrow<py::object>(Value)).cast<double>();
        } catch (py::error_already_set &e) {
            if (e.matches(PyExc_OverflowError) && PyLong_Check(Value.ptr())) {
                const std::string digits = py::str(Value).cast<std::string>();
                throw py::value_error(Given(Name, Value) + ": " + Name + " expects " + What + ", not an integer of "
                                      + std::to_string(digits.size() - (digits[0] == '-'))
                                      + " digits, beyond any double");
            }
        }
    throw py::type_error(Given(Name, Value) + ": " + Name + " expects " + What + ", not " + TypeName(Value));
}

std::string PresetNames()
{
    std::string names;
    for (const TPreset &p : Presets) {
        if (!names.empty())
            names += ", ";
        names += p.Name;
    }
    return names;
}

const TParameter *ConstantKeyword(const std::string &Name)
{
    const TParameter *p = FindParameter(Name);
    if (!p)
        return nullptr;
    for (std::size_t i = 0; i < ConstantRules.size(); ++i)
        if (&ConstantParameter(i) == p)
            return ConstantRules[i].CellField ? p : nullptr; // T is a keyword of its own
    return p == &ParameterOf(TParam::vpeak) ? p : nullptr;
}

std::optional<double> *ConstantField(TRunRequest &o, const TParameter *P)
{
    if (P == &ParameterOf(TParam::vpeak))
        return &o.vpeak;
    for (std::size_t i = 0; i < ConstantRules.size(); ++i)
        if (&ConstantParameter(i) == P)
            return &o.Constants[i];
    return nullptr;
}

void Window(TRunRequest &o, py::handle W)
{
    const bool pair = py::isinstance<py::sequence>(W) && !py::isinstance<py::str>(W) && py::len(W) == 2;
    if (!pair)
        throw py::type_error(Given("window", W)
                             + ": window expects (lo, hi), the current flowing strictly between "
                               "lo and hi ms");
    const py::sequence w = py::reinterpret_borrow<py::sequence>(W);
    const double lo = ToDouble(w[0], "window", "(lo, hi) in ms"), hi = ToDouble(w[1], "window", "(lo, hi) in ms");
    if (lo != std::floor(lo) || hi != std::floor(hi) || !std::isfinite(lo) || !std::isfinite(hi))
        Refuse("window", W, "the window's ends must be whole numbers of ms");
    if (lo < 0)
        Refuse("window", W, "the window's start must not be before 0 ms");
    if (lo > hi)
        Refuse("window", W, "the window's start must not be after its end");
    if (hi > MaxSweepLength)
        Refuse("window", W, "the window's end must not be after " + std::to_string(MaxSweepLength) + " ms");
    o.WindowLo = int(lo);
    o.WindowHi = int(hi);
}

void Method(TRunRequest &o, py::handle M)
{
    if (!py::isinstance<py::str>(M))
        throw py::type_error(Given("method", M) + ": method expects 'exact', 'window' or 'euler', not " + TypeName(M));
    o.Method = MethodNamed(M.cast<std::string>());
    if (!o.Method)
        Refuse("method", M, "method expects 'exact', 'window' or 'euler'");
}

void Bursts(TRunRequest &o, py::handle B)
{
    if (!py::isinstance<py::str>(B))
        throw py::type_error(Given("bursts", B) + ": bursts expects 'isi' or 'surprise', not " + TypeName(B));
    const std::string name = B.cast<std::string>();
    if (name == "isi")
        o.Bursts = TBurstRule::IsiThreshold;
    else if (name == "surprise")
        o.Bursts = TBurstRule::PoissonSurprise;
    else
        Refuse("bursts", B, "bursts expects 'isi' or 'surprise'");
}

void Stimuli(TRunRequest &o, py::handle Texts)
{
    if (Texts.is_none())
        return;
    const bool one = py::isinstance<py::str>(Texts);
    const py::object texts = py::reinterpret_borrow<py::object>(Texts);
    for (py::handle s : one ? py::list(py::make_tuple(texts)) : py::list(texts)) {
        if (!py::isinstance<py::str>(s))
            throw py::type_error(Given("stimulus", s)
                                 + ": stimulus expects texts such as 'noise:60:20:5', or "
                                   "numpy arrays (t, I), not "
                                 + TypeName(s));
        std::string why;
        const std::optional<TStimulus> stimulus = ParseStimulus(s.cast<std::string>(), why);
        if (!stimulus)
            Refuse("stimulus", s, why);
        o.Stimuli.push_back(*stimulus);
    }
}

} // namespace description

using namespace description;

std::string Given(const char *Name, py::handle Value)
{
    // A value too long to quote (an array, a huge integer) by its start.
    std::string repr = py::repr(Value).cast<std::string>();
    if (repr.size() > 40)
        repr = repr.substr(0, 32) + "...";
    return std::string(Name) + "=" + repr;
}

double NumberKeyword(py::handle Value, const TParameter &P)
{
    const std::string name = Str(P.Name);
    const double x = ToDouble(Value, name.c_str());
    if (!P.Admits(x)) {
        const std::string unit = P.Unit.empty() ? "" : ", " + Str(P.Unit);
        Refuse(name.c_str(), Value, name + " (" + Str(P.Help) + unit + ") expects " + P.RangeText());
    }
    return x;
}

TRunRequest DescriptionOf(const TRunKeywords &k, const char *Function)
{
    TRunRequest o;
    std::optional<double> seed; // as given
    if (!k.Preset.is_none()) {
        if (!py::isinstance<py::str>(k.Preset))
            throw py::type_error(std::string(Function) + "() expects the preset's name, as in 'RS'");
        o.Preset = FindPreset(k.Preset.cast<std::string>());
        if (!o.Preset)
            Refuse("preset", k.Preset, "preset expects one of " + PresetNames() + " (see presets())");
    }
    for (const auto &[key, value] : k.Constants) {
        const std::string name = py::str(key);
        const TParameter *p = ConstantKeyword(name);
        if (!p)
            throw py::type_error(std::string(Function) + "() got an unexpected keyword argument '" + name
                                 + "'; the constants are " + ConstantNames().toStdString());
        if (!value.is_none())
            *ConstantField(o, p) = NumberKeyword(value, *p);
    }
    auto number = [&](py::handle Value, TParam P, std::optional<double> &Field) {
        if (!Value.is_none())
            Field = NumberKeyword(Value, ParameterOf(P));
    };
    number(k.T, TParam::T, o.Constants[std::size_t(TParam::T)]);
    number(k.Current, TParam::current, o.Current);
    number(k.Outside, TParam::outside, o.Outside);
    number(k.V0, TParam::v0, o.V0);
    number(k.U0, TParam::u0, o.U0);
    number(k.Sweeps, TParam::sweeps, o.Sweeps);
    number(k.Seed, TParam::seed, seed);
    if (!k.Jobs.is_none()) {
        const TParameter &jobs = JobsParameter();
        o.Jobs = ToDouble(k.Jobs, "jobs");
        if (!jobs.Admits(*o.Jobs))
            Refuse("jobs", k.Jobs, "jobs (how many currents run side by side) expects " + jobs.RangeText());
    }
    if (!k.Window.is_none())
        Window(o, k.Window);
    if (!k.Method.is_none())
        Method(o, k.Method);
    if (!k.Bursts.is_none())
        Bursts(o, k.Bursts);
    if (!k.Dt.is_none()) {
        o.StepsPerMs = StepsPerMsOf(ToDouble(k.Dt, "dt"));
        if (!o.StepsPerMs)
            Refuse("dt", k.Dt, "dt expects a step in ms that divides 1 ms: " + StepList());
    }
    if (!k.Tol.is_none()) {
        const double tol = ToDouble(k.Tol, "tol");
        if (!(tol >= MinTolerance && tol <= MaxTolerance))
            Refuse("tol", k.Tol, "tol expects the accurate method's tolerance, a number from " + Str(ToleranceRange));
        o.Tolerance = tol;
    }
    if (!k.Bursts.is_none()) {
        if (!py::isinstance<py::str>(k.Bursts))
            throw py::type_error(Given("bursts", k.Bursts) + ": bursts expects 'isi' or 'surprise', not "
                                 + TypeName(k.Bursts));
        const std::string rule = k.Bursts.cast<std::string>();
        if (rule == "isi")
            o.Bursts = TBurstRule::IsiThreshold;
        else if (rule == "surprise")
            o.Bursts = TBurstRule::PoissonSurprise;
        else
            Refuse("bursts", k.Bursts, "bursts expects 'isi' or 'surprise'");
    }
    Stimuli(o, k.Stimulus);
    ApplyProtocol(o, k.Protocol);
    if (!k.Bursts.is_none()) {
        const std::string rule = py::isinstance<py::str>(k.Bursts) ? k.Bursts.cast<std::string>() : std::string();
        if (rule == "isi")
            o.Bursts = TBurstRule::IsiThreshold;
        else if (rule == "surprise")
            o.Bursts = TBurstRule::PoissonSurprise;
        else if (py::isinstance<py::str>(k.Bursts))
            Refuse("bursts", k.Bursts, "bursts expects 'isi' or 'surprise'");
        else
            throw py::type_error(Given("bursts", k.Bursts) + ": bursts expects 'isi' or 'surprise', not "
                                 + TypeName(k.Bursts));
    }

    // Keywords that exclude each other, or need another.
    if (!o.Stimuli.empty())
        for (const auto &[name, value] :
             {std::pair{"current", k.Current}, {"window", k.Window}, {"outside", k.Outside}})
            if (!value.is_none())
                Refuse(name, value,
                       "the stimulus sets the whole current; give stimulus without current, window and "
                       "outside");
    if (seed && k.Stimulus.is_none())
        Refuse("seed", k.Seed, "seed seeds the noise of a stimulus ('noise:...'); give stimulus as well");
    o.Seed = seed ? std::uint64_t(*seed) : DefaultSeed;
    if (!k.Tol.is_none() && o.MethodOrDefault() != TMethod::Exact)
        Refuse("tol", k.Tol,
               "tol sets the tolerance of the accurate method, which this run does not use; give "
               "method='exact' as well");
    return o;
}
