#include "Bindings.h"

#include "Docs.h"
#include "Excitability.h"
#include "PhaseFacts.h"
#include "RunDescription.h"
#include "RunKeywords.h"
#include "RunPool.h"
#include "RunResult.h"
#include "Runs.h"
#include "StatColumns.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The f-I curve's record: current_pA, then the columns of --fi, each eight
// bytes (a count as int64, a value as float64, NaN where it does not exist).
py::dtype FiType()
{
    py::list names, formats;
    names.append("current_pA");
    formats.append("f8");
    for (const TStatColumn *c : FiColumns()) {
        names.append(c->Name);
        formats.append(c->Whole ? "i8" : "f8");
    }
    py::dict d;
    d["names"] = names;
    d["formats"] = formats;
    return py::dtype::from_args(d);
}

void WriteFiRow(char *Row, double Current, const TFiringStats &Stats)
{
    std::memcpy(Row, &Current, 8);
    Row += 8;
    for (const TStatColumn *c : FiColumns()) {
        const std::optional<double> v = c->Value(Stats);
        if (c->Whole) {
            const std::int64_t n = std::int64_t(v.value_or(0));
            std::memcpy(Row, &n, 8);
        } else {
            const double x = v.value_or(NAN);
            std::memcpy(Row, &x, 8);
        }
        Row += 8;
    }
}

py::array Fi(const TRunKeywords &k, py::object Currents)
{
    const TRunRequest o = DescriptionOf(k, "fi");
    py::array_t<double, py::array::c_style | py::array::forcecast> currents;
    bool numbers = false;
    if (!py::isinstance<py::str>(Currents))
        try {
            currents = py::array_t<double, py::array::c_style | py::array::forcecast>(Currents);
            numbers = currents.ndim() == 1;
        } catch (py::error_already_set &) {
        }
    if (!numbers)
        throw py::type_error(Given("currents", Currents) + ": fi() expects currents as a sequence of numbers in pA");
    const std::size_t n = std::size_t(currents.shape(0));
    // Each current within the range of a run's current.
    const double *current = currents.data();
    const TParameter &range = ParameterOf(TParam::current);
    for (std::size_t i = 0; i < n; ++i)
        if (!range.Admits(current[i]))
            throw py::value_error(Given("currents", Currents) + ": each current expects " + range.RangeText()
                                  + " pA, not " + NumberText(current[i]));

    py::array curve(FiType(), std::vector<py::ssize_t>{py::ssize_t(n)});
    char *rows = static_cast<char *>(curve.mutable_data());
    const std::size_t size = std::size_t(curve.itemsize());
    const long sweeps = long(o.Sweeps.value_or(DefaultSweeps));
    std::optional<TDivergenceAt> diverged;
    bool interrupted = false;
    std::size_t done = 0;
    {
        // The currents side by side; the interpreter's signals are looked
        // at on this thread while it waits, and a run stops between sweeps.
        std::vector<std::optional<TDivergenceAt>> ended(n);
        TInOrder runs;
        runs.Work = [&](std::size_t i, const std::atomic<bool> &stop) {
            const TRunPlan plan = PlanOf(SetupOf(o, current[i]));
            TCellSweep run(plan.Setup);
            for (long sweep = 1; sweep <= sweeps && !stop; ++sweep)
                if (const std::optional<TDivergence> d = run.FinishSweep()) {
                    ended[i] = TDivergenceAt{*d, sweep};
                    return;
                }
            if (!stop)
                WriteFiRow(rows + i * size, current[i], FiringStats(run.Spikes(), plan.Setup, plan.Counted));
        };
        runs.Take = [&](std::size_t i) {
            done = i + 1;
            diverged = ended[i];
            return !diverged;
        };
        runs.Poll = [&] { return !(interrupted = InterruptAsked()); };
        py::gil_scoped_release unlocked;
        RunInOrder(n, o.JobsOrDefault(), runs);
    }
    if (interrupted)
        throw py::error_already_set();
    if (diverged)
        RaiseDivergence(*diverged, o.MethodOrDefault(),
                        " at " + NumberArg(py::float_(current[done - 1]), "currents").toStdString() + " pA", "rows",
                        curve[py::slice(0, py::ssize_t(done - 1), 1)]);
    return curve;
}

py::dict Rheobase(const TRunKeywords &k)
{
    const TRunRequest o = DescriptionOf(k, "rheobase");
    const TCellSetup setup = SetupOf(o, 0);
    TExcitability e;
    {
        py::gil_scoped_release unlocked;
        e = Excitability(setup);
    }
    py::dict d;
    for (const TExcitabilityColumn &c : ExcitabilityColumns()) {
        if (c.Text) {
            const std::string text = c.Text(e);
            d[c.Name] = text.empty() ? py::none() : py::object(py::str(text));
        } else if (const std::optional<double> x = c.Number(e)) {
            d[c.Name] =
                std::string_view(c.Name) == "class" ? py::object(py::int_(long(*x))) : py::object(py::float_(*x));
        } else {
            d[c.Name] = py::none();
        }
    }
    return d;
}

py::dict Phase(const TRunKeywords &k, py::object V)
{
    const TRunRequest o = DescriptionOf(k, "phase");
    const TCellSetup s = SetupOf(o, o.CurrentOrDefault());
    const TPhaseModel m{s.Constants, *s.Rule, s.Inside};
    std::vector<double> grid;
    if (V.is_none()) {
        const double lo = s.Constants.vr - 30, hi = s.Constants.vpeak;
        for (int i = 0; i <= 500; ++i)
            grid.push_back(lo + (hi - lo) * i / 500);
    } else {
        const char *what = "potentials in mV, a sequence of numbers";
        if (py::isinstance<py::str>(V) || !py::isinstance<py::iterable>(V))
            throw py::type_error(Given("v", V) + ": v expects " + what);
        for (py::handle x : V) {
            if (py::isinstance<py::str>(x))
                throw py::type_error(Given("v", V) + ": v expects " + what);
            try {
                grid.push_back(py::float_(py::reinterpret_borrow<py::object>(x)).cast<double>());
            } catch (py::error_already_set &) {
                throw py::type_error(Given("v", V) + ": v expects " + what);
            }
        }
    }

    std::vector<double> vn;
    for (double v : grid)
        vn.push_back(VNullcline(m, v));
    // The u-nullcline in two pieces where U(v) jumps: its value at the jump,
    // a gap, then its limit just above.
    std::vector<double> uv, un;
    double jump = 0;
    const bool breaks = UNullclineBreaks(m, jump);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (breaks && i > 0 && grid[i - 1] <= jump && grid[i] > jump) {
            uv.insert(uv.end(), {jump, jump, jump});
            un.insert(un.end(), {UNullcline(m, jump), NAN, UNullclineAbove(m, jump)});
        }
        uv.push_back(grid[i]);
        un.push_back(UNullcline(m, grid[i]));
    }

    py::list equilibria;
    for (const TEquilibrium &e : Equilibria(m)) {
        py::dict q;
        q["v"] = e.v;
        q["u"] = e.u;
        q["stable"] = e.Stable;
        q["re"] = py::make_tuple(e.Re1, e.Re2);
        equilibria.append(q);
    }
    py::dict d;
    d["v_nullcline"] = py::make_tuple(py::array(py::cast(grid)), py::array(py::cast(vn)));
    d["u_nullcline"] = py::make_tuple(py::array(py::cast(uv)), py::array(py::cast(un)));
    d["equilibria"] = equilibria;
    d["current"] = s.Inside;
    return d;
}

py::dict PresetsDict()
{
    py::dict all;
    for (const TPreset &p : Presets) {
        py::dict d, constants;
        d["description"] = p.Description;
        for (const TConstantRule &c : ConstantRules)
            if (c.CellField)
                constants[c.Name] = p.Constants.*c.CellField;
        constants["vpeak"] = p.Constants.vpeak;
        d["constants"] = constants;
        d["rule"] = p.Rule->Name;
        d["rule_text"] = p.Rule->Text;
        d["T"] = p.T;
        d["current"] = p.Current;
        d["figure"] = p.Figure;
        d["book_currents"] = p.BookCurrents;
        if (p.BurstAfter.empty()) {
            d["burst"] = py::none();
        } else {
            py::dict b;
            b["step_pA"] = p.BurstCurrent;
            b["step_ms"] = p.BurstMs;
            b["currents"] = p.BurstAfter;
            b["T"] = p.BurstT;
            d["burst"] = b;
        }
        all[p.Name] = d;
    }
    return all;
}

} // namespace

void BindStudy(py::module_ &m)
{
    m.def(
        "fi",
        [](py::object preset, py::object currents, py::object window, py::object outside, py::object T,
           py::object method, py::object dt, py::object tol, py::object v0, py::object u0, py::object sweeps,
           py::object protocol, py::object jobs, py::object bursts, py::kwargs constants) {
            TRunKeywords k{preset, py::none(), window, outside,   T,          method,     dt,      tol,
                           v0,     u0,         sweeps, constants, py::none(), py::none(), protocol};
            k.Jobs = jobs;
            k.Bursts = bursts;
            return Fi(k, currents);
        },
        py::arg("preset") = py::none(), py::kw_only(), py::arg("currents"), py::arg("window") = py::none(),
        py::arg("outside") = py::none(), py::arg("T") = py::none(), py::arg("method") = py::none(),
        py::arg("dt") = py::none(), py::arg("tol") = py::none(), py::arg("v0") = py::none(), py::arg("u0") = py::none(),
        py::arg("sweeps") = 1, py::arg("protocol") = py::none(), py::arg("jobs") = py::none(),
        py::arg("bursts") = py::none(), FiDoc().c_str());
    m.def(
        "rheobase",
        [](py::object preset, py::object window, py::object outside, py::object T, py::object method, py::object dt,
           py::object tol, py::object v0, py::object u0, py::object protocol, py::kwargs constants) {
            return Rheobase({preset, py::none(), window, outside, T, method, dt, tol, v0, u0, py::none(), constants,
                             py::none(), py::none(), protocol});
        },
        py::arg("preset") = py::none(), py::kw_only(), py::arg("window") = py::none(), py::arg("outside") = py::none(),
        py::arg("T") = py::none(), py::arg("method") = py::none(), py::arg("dt") = py::none(),
        py::arg("tol") = py::none(), py::arg("v0") = py::none(), py::arg("u0") = py::none(),
        py::arg("protocol") = py::none(), RheobaseDoc().c_str());
    m.def(
        "phase",
        [](py::object preset, py::object current, py::object v, py::kwargs constants) {
            TRunKeywords k;
            k.Preset = preset;
            k.Current = current;
            k.Constants = constants;
            return Phase(k, v);
        },
        py::arg("preset") = py::none(), py::kw_only(), py::arg("current") = py::none(), py::arg("v") = py::none(),
        PhaseDoc().c_str());
    m.def("presets", &PresetsDict, PresetsDoc().c_str());
}
