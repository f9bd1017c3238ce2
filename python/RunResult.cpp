/*
 * Runs the sweeps of one call and shows their rows to Python as read-only numpy arrays. Run takes
 * the keywords through arguments, options and plan, then RunSweeps fills the shared row buffers
 * with the GIL released. Python gets the result only after that, so the arrays can point straight
 * into the buffers, each holding a share of them. A divergence leaves as an exception that carries
 * the rows so far. BindRun has to come first, as it makes that exception's type.
 */
#include "RunResult.h"

#include "Bindings.h"

#include "Docs.h"
#include "RunKeywords.h"
#include "StatColumns.h"
#include "TraceRun.h"

namespace {

// Quillet's Divergence, a RuntimeError (made once, at the module's import).
py::handle DivergenceType;

// Passing an owner as the array's base is what makes pybind11 point at Data; without one it would
// copy. Data must lie in memory that Rows owns, and must not move afterwards.
template <typename X>
py::array View(const std::shared_ptr<TRunRows> &Rows, py::dtype Type, const X *Data, std::size_t Count)
{
    // The view holds the rows, not the result: a sweep's arrays outlive
    // the run object that made them.
    py::capsule owner(new std::shared_ptr<TRunRows>(Rows),
                      [](void *p) { delete static_cast<std::shared_ptr<TRunRows> *>(p); });
    // An empty vector's data() may be null, and for a null pointer numpy would allocate memory of
    // its own. This element stands in as an address; with a length of 0 it is not read.
    static const X none{};
    py::array a(Type, {Count}, {sizeof(X)}, Count ? Data : &none, owner);
    // pybind11 marks an array over a capsule as writeable. The flag is cleared because the views
    // of a run share one buffer, and a write through one would change the others.
    py::detail::array_proxy(a.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
    return a;
}

// Whatever is neither Exact nor Euler reads as "window", so a further TMethod value needs a branch
// of its own here.
const char *MethodName(TMethod Method)
{
    return Method == TMethod::Exact ? "exact" : Method == TMethod::Euler ? "euler" : "window";
}

// The properties of one sweep, on Sweep and (for its last sweep) on Run.
template <typename C, typename F> void SweepProperties(py::class_<C, std::shared_ptr<C>> &Class, F SweepOf)
{
    // The member pointer picks the column, so one getter serves four. The getter lives on in the
    // Python type after this function returns, hence its captures by copy.
    auto column = [&](const char *Name, std::vector<double> TRunRows::*Column, const char *Doc) {
        Class.def_property_readonly(
            Name,
            [=](const C &c) {
                const TSweepView s = SweepOf(c);
                // The columns hold the sweeps end to end: with 1001 rows a sweep, the second
                // sweep's view starts at element 1001.
                return RowsView(s.Rows, ((*s.Rows).*Column).data() + s.Sweep().First, s.Sweep().Count);
            },
            Doc);
    };
    column("t", &TRunRows::T, "Each row's time from the sweep's start, ms (float64): n * dt.");
    column("I", &TRunRows::I, "The input current at each row's time, pA (float64).");
    column("v", &TRunRows::V, "The membrane potential at each row's time, mV (float64); after a spike, its reset.");
    column("u", &TRunRows::U, "The recovery variable at each row's time, pA (float64).");
    Class.def_property_readonly(
        "spike",
        [=](const C &c) {
            const TSweepView s = SweepOf(c);
            return FlagsView(s.Rows, s.Rows->Spike.data() + s.Sweep().First, s.Sweep().Count);
        },
        "True at each row with a spike since the previous row (bool): the CSV's spike column.");
    Class.def_property_readonly(
        "spikes",
        [=](const C &c) {
            const TSweepView s = SweepOf(c);
            // The spike times have a vector for each sweep, so no First offset applies. Holding
            // Rows is still enough, as it owns the sweeps and their vectors.
            return RowsView(s.Rows, s.Sweep().SpikeTimes.data(), s.Sweep().SpikeTimes.size());
        },
        "The spike times, ms from the sweep's start (float64), as --spikes prints them: the steps' times, or "
        "with the accurate method the neuron's own instants.");
    Class.def_property_readonly(
        "stats",
        [=](const C &c) -> py::object {
            const TSweepView s = SweepOf(c);
            if (!s.Sweep().Stats)
                return py::none();
            return StatsDict(*s.Sweep().Stats);
        },
        "The firing statistics as --stats prints them, a dict by column name: counts as int, other values as "
        "float, None where a value does not exist; None for a sweep a divergence cut short.");
}

// Needs at least one sweep, since size() - 1 would wrap round on an empty list. RunSweeps adds a
// sweep's entry before its first step, so a run that diverges at once still has one.
TSweepView LastSweep(const TRunResult &r)
{
    return {r.Rows, r.Rows->Sweeps.size() - 1};
}

py::dict ConstantsOf(const TCellSetup &s)
{
    py::dict d;
    for (const TConstantRule &c : ConstantRules)
        if (c.CellField)
            d[c.Name] = s.Constants.*c.CellField;
    d["vpeak"] = s.Constants.vpeak;
    return d;
}

std::string Repr(const TRunResult &r)
{
    const TCellSetup &s = r.Plan.Setup;
    const TRunRows &rows = *r.Rows;
    std::size_t spikes = 0;
    for (const TRunRows::TSweepRows &w : rows.Sweeps)
        spikes += w.SpikeTimes.size();
    // The first arg() fills %1 to %4 in one pass, so a % in a name is not taken for a marker; each
    // later one fills the lowest number left. Two sweeps of 10001 rows read "2 sweeps, 20002
    // rows".
    return QStringLiteral("<quillet.Run %1, %2 pA, %3 %4 ms: %5 sweep%6, %7 rows, %8 spike%9>")
        .arg(QLatin1String(r.Options.Preset ? r.Options.Preset->Name : "custom"),
             NumberArg(py::float_(s.Inside), "current"), QLatin1String(MethodName(s.Method)),
             NumberArg(py::float_(1.0 / s.StepsPerMs), "dt"))
        .arg(rows.Sweeps.size())
        .arg(QLatin1String(rows.Sweeps.size() == 1 ? "" : "s"))
        .arg(rows.T.size())
        .arg(spikes)
        .arg(QLatin1String(spikes == 1 ? "" : "s"))
        .toStdString();
}

std::shared_ptr<TRunResult> Run(const TRunKeywords &k)
{
    // Shared from the start, because the same object is either returned or handed to the
    // Divergence exception as its result.
    auto r = std::make_shared<TRunResult>();
    r->Args = ArgsOf(k, "run");
    r->Options = OptionsOf(r->Args);
    r->Plan = PlanOf(SetupOf(r->Options, r->Options.CurrentOrDefault()));
    std::optional<TDivergenceAt> diverged;
    bool interrupted = false;
    {
        // The inner block ends the release before the checks below: throwing error_already_set and
        // making Python objects both need the GIL. Inside it, Python is touched only through
        // InterruptAsked, which takes the GIL back for the moment.
        py::gil_scoped_release unlocked;
        diverged = RunSweeps(*r, interrupted);
    }
    // The KeyboardInterrupt is already pending, and this picks it up. The rows of the finished
    // sweeps are dropped with r.
    if (interrupted)
        throw py::error_already_set();
    if (diverged)
        RaiseDivergence(*diverged, r->Plan.Setup.Method, QString(), "rows", py::cast(r));
    return r;
}

} // namespace

py::array RowsView(const std::shared_ptr<TRunRows> &Rows, const double *Data, std::size_t Count)
{
    return View(Rows, py::dtype::of<double>(), Data, Count);
}

py::array FlagsView(const std::shared_ptr<TRunRows> &Rows, const std::uint8_t *Data, std::size_t Count)
{
    // The type is named because uint8_t by itself would give an array of numbers. Both take one
    // byte, so the bytes serve unchanged.
    return View(Rows, py::dtype("bool"), Data, Count);
}

bool InterruptAsked()
{
    const py::gil_scoped_acquire held;
    // Python runs signal handlers in its main thread only, so a run called from another thread
    // gets 0 here and goes on.
    return PyErr_CheckSignals() != 0;
}

// Interrupted is written only from the second sweep on, so the caller must set it to false first.
// Each sweep fills the columns, then its TSweepRows entry.
std::optional<TDivergenceAt> RunSweeps(TRunResult &Result, bool &Interrupted)
{
    const TRunPlan &plan = Result.Plan;
    TRunRows &rows = *Result.Rows;
    const long sweeps = long(Result.Options.Sweeps.value_or(DefaultSweeps));
    // One row for each step and one more for the starting time: T = 1000 ms at 10 steps per ms
    // gives 10001. The factors are widened before they are multiplied.
    const std::size_t perSweep = std::size_t(plan.Setup.T) * std::size_t(plan.Setup.StepsPerMs) + 1;
    for (std::vector<double> *column : {&rows.T, &rows.I, &rows.V, &rows.U})
        column->reserve(perSweep * std::size_t(sweeps));
    rows.Spike.reserve(perSweep * std::size_t(sweeps));

    // One stepper serves all the sweeps; made inside the loop, it would start each of them afresh
    // from the setup.
    TCellSweep run(plan.Setup);
    for (long sweep = 1; sweep <= sweeps; ++sweep) {
        // The assignment is meant: it stores the answer and tests it. A Ctrl-C during a sweep is
        // thus noticed before the next one, and a run of one sweep does not ask.
        if (sweep > 1 && (Interrupted = InterruptAsked()))
            break;
        // The reference holds until the next emplace_back, so it must not be kept beyond this
        // sweep.
        TRunRows::TSweepRows &s = rows.Sweeps.emplace_back();
        s.First = rows.T.size();
        std::optional<TDivergence> diverged;
        for (bool first = true;; first = false) {
            const TCellStep r = run.Step();
            // Taken before the divergence test, so the starting state is known even when the very
            // first step diverges.
            if (first) {
                s.StartV = r.LastV;
                s.StartU = r.LastU;
            }
            // Tested before anything is pushed: a diverging step leaves no row, and the five
            // columns stay equally long.
            if (r.Divergence) {
                diverged = r.Divergence;
                break;
            }
            if (r.SweepEnd)
                break;
            rows.T.push_back(run.Time(r.N));
            rows.I.push_back(r.I);
            rows.V.push_back(r.V);
            rows.U.push_back(r.U);
            rows.Spike.push_back(r.Spiked);
        }
        // Both ways out of the loop come through here, so a sweep cut short also gets its count
        // and spikes.
        s.Count = rows.T.size() - s.First;
        s.Spikes = run.Spikes();
        // A view needs plain doubles side by side, so the times are copied out of the TSpike
        // records.
        for (const TSpike &spike : s.Spikes)
            s.SpikeTimes.push_back(spike.T);
        // Leaves before the statistics are set, which is how a cut-short sweep comes to have none.
        // Later sweeps are not run.
        if (diverged)
            return TDivergenceAt{*diverged, sweep};
        s.Stats = FiringStats(s.Spikes, plan.Setup, plan.Counted);
    }
    return std::nullopt;
}

py::dict StatsDict(const TFiringStats &Stats)
{
    py::dict d;
    for (const TStatColumn *c : SweepColumns()) {
        const std::optional<double> v = c->Value(Stats);
        // The missing value is tested first, since an empty optional must not be read. A count of
        // 12.0 becomes the int 12.
        if (!v)
            d[c->Name] = py::none();
        else if (c->Whole)
            d[c->Name] = long(*v);
        else
            d[c->Name] = *v;
    }
    return d;
}

void RaiseDivergence(const TDivergenceAt &At, TMethod Method, const QString &Where, const char *Kept,
                     py::object Result)
{
    // arg() applies to the second text alone, as the call binds tighter than +. A % in the
    // divergence text is therefore left as it is.
    const QString message = DivergenceText(At.Divergence, At.Sweep, Method, Where)
                            + QStringLiteral(" The %1 before it are this exception's result; choose other constants "
                                             "(a larger C, or b nearer 0), a smaller dt, method='euler' or "
                                             "method='exact' to stay finite.")
                                  .arg(QLatin1String(Kept));
    // The exception is built as an object first so that it can be given its result;
    // error_already_set then carries it through C++ to Python. The caller must hold the GIL.
    py::object e = py::reinterpret_borrow<py::object>(DivergenceType)(message.toStdString());
    e.attr("result") = Result;
    PyErr_SetObject(DivergenceType.ptr(), e.ptr());
    throw py::error_already_set();
}

void BindRun(py::module_ &m)
{
    // Leaked on purpose: the type lives as long as the interpreter.
    DivergenceType = PyErr_NewExceptionWithDoc("quillet.Divergence", DivergenceDoc, PyExc_RuntimeError, nullptr);
    m.attr("Divergence") = DivergenceType;

    py::class_<TSweepView, std::shared_ptr<TSweepView>> sweep(m, "Sweep", SweepDoc);
    sweep.def_property_readonly("number", [](const TSweepView &s) { return s.Index + 1; },
                                "The sweep's number, from 1.");
    SweepProperties(sweep, [](const TSweepView &s) { return s; });
    sweep.def("__repr__", [](const TSweepView &s) {
        return "<quillet.Sweep " + std::to_string(s.Index + 1) + ": " + std::to_string(s.Sweep().Count) + " rows, "
               + std::to_string(s.Sweep().SpikeTimes.size()) + " spikes>";
    });

    py::class_<TRunResult, std::shared_ptr<TRunResult>> run(m, "Run", RunClassDoc);
    // Run gets the same properties as Sweep by way of LastSweep, so a change in SweepProperties
    // shows on both classes.
    SweepProperties(run, LastSweep);
    run.def_property_readonly(
        "sweeps",
        [](const TRunResult &r) {
            py::list l;
            // Each access builds a new list of new Sweep objects over the same rows. A Sweep
            // shares ownership of the rows, so it may outlive the run.
            for (std::size_t i = 0; i < r.Rows->Sweeps.size(); ++i)
                l.append(std::make_shared<TSweepView>(TSweepView{r.Rows, i}));
            return l;
        },
        "Every sweep of the run, in order (a list of Sweep); the run's own t, v, u, I, spikes and stats are the "
        "last one's.");
    run.def_property_readonly("preset", [](const TRunResult &r) -> py::object {
        if (!r.Options.Preset)
            return py::none();
        return py::str(r.Options.Preset->Name);
    }, "The preset's name, or None.");
    run.def_property_readonly("current", [](const TRunResult &r) { return r.Plan.Setup.Inside; },
                              "The current inside the window, pA.");
    run.def_property_readonly("outside", [](const TRunResult &r) { return r.Plan.Setup.Outside; },
                              "The current outside the window, pA.");
    run.def_property_readonly("window", [](const TRunResult &r) {
        return py::make_tuple(r.Plan.Setup.WindowLo, r.Plan.Setup.WindowHi);
    }, "(lo, hi): the current flows strictly between lo and hi ms.");
    run.def_property_readonly("T", [](const TRunResult &r) { return r.Plan.Setup.T; }, "The sweep length, ms.");
    run.def_property_readonly("method", [](const TRunResult &r) { return MethodName(r.Plan.Setup.Method); },
                              "'exact', 'window' or 'euler'.");
    // The setup keeps steps per ms, not the step: 10 gives a dt of 0.1.
    run.def_property_readonly("dt", [](const TRunResult &r) { return 1.0 / r.Plan.Setup.StepsPerMs; },
                              "The step (the accurate method: the rows' spacing), ms.");
    run.def_property_readonly("v0", [](const TRunResult &r) { return r.Plan.Setup.V0; }, "v at the start, mV.");
    run.def_property_readonly("u0", [](const TRunResult &r) { return r.Plan.Setup.U0; }, "u at the start, pA.");
    run.def_property_readonly("constants", [](const TRunResult &r) { return ConstantsOf(r.Plan.Setup); },
                              "The constants the run used, by name (C, vr, vt, k, a, b, c, d, vpeak).");
    run.def_property_readonly("rule", [](const TRunResult &r) { return r.Plan.Setup.Rule->Text; },
                              "The cell's rules for the cutoff, the reset and the recovery, as a person reads them.");
    run.def("__repr__", Repr);

    // Keywords not named here fall into constants, where ArgsOf refuses unknown ones. sweeps
    // defaults to 1, so a plain call sends --sweeps 1, while an explicit None leaves the option
    // out.
    m.def(
        "run",
        [](py::object preset, py::object current, py::object window, py::object outside, py::object T,
           py::object method, py::object dt, py::object tol, py::object v0, py::object u0, py::object sweeps,
           py::object stimulus, py::object seed, py::kwargs constants) {
            // Filled by position in the order of TRunKeywords, where Constants stands before
            // Stimulus and Seed. Nearly all fields are py::object, so two swapped ones would still
            // compile.
            return Run({preset, current, window, outside, T, method, dt, tol, v0, u0, sweeps, constants, stimulus,
                        seed});
        },
        py::arg("preset") = py::none(), py::kw_only(), py::arg("current") = py::none(), py::arg("window") = py::none(),
        py::arg("outside") = py::none(), py::arg("T") = py::none(), py::arg("method") = py::none(),
        py::arg("dt") = py::none(), py::arg("tol") = py::none(), py::arg("v0") = py::none(),
        py::arg("u0") = py::none(), py::arg("sweeps") = 1, py::arg("stimulus") = py::none(),
        py::arg("seed") = py::none(), RunDoc().c_str());
}
