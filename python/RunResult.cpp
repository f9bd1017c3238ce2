/*
 * Runs a cell's sweeps for Python and presents their rows, spikes and statistics as objects of the
 * module. A call goes through PlannedRun (keywords to plan), CheckRowsFit (memory) and RunSweeps,
 * which works without the GIL; an interrupt or a divergence is raised only once the GIL is held
 * again. The rows live in one shared set of columns, each sweep being a slice given by First and
 * Count, and the numpy arrays are read-only views that keep those columns alive. Pickling stores
 * the words, arrays, rows and spikes, and rebuilds the plan and the statistics from them. BindRun
 * has to come first, as it sets the exception type and the main thread's identity that the rest
 * relies on.
 */
#include "RunResult.h"

#include "Bindings.h"

#include "ArrayStimulus.h"
#include "Docs.h"
#include "RunDescription.h"
#include "RunKeywords.h"
#include "Runs.h"
#include "StatColumns.h"
#include "StopCheck.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Quillet's Divergence, a RuntimeError (made once, at the module's import).
py::handle DivergenceType;

// Wraps memory the rows own in a numpy array without copying. The capsule holds one share of the
// rows and drops it when the array dies. A column must not grow once a view on it exists, since a
// reallocation would leave the view pointing at freed memory.
template <typename X>
py::array View(const std::shared_ptr<TRunRows> &Rows, py::dtype Type, const X *Data, std::size_t Count)
{
    // The view holds the rows, not the result: a sweep's arrays outlive
    // the run object that made them.
    py::capsule owner(new std::shared_ptr<TRunRows>(Rows),
                      [](void *p) { delete static_cast<std::shared_ptr<TRunRows> *>(p); });
    // data() of an empty vector may be null, which numpy takes as a request to allocate its own
    // memory; a static element gives the empty array a real address.
    static const X none{};
    py::array a(Type, {Count}, {sizeof(X)}, Count ? Data : &none, owner);
    // Other arrays and the run itself read the same memory, so a write through one array would
    // change them all.
    py::detail::array_proxy(a.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
    return a;
}

const char *MethodName(TMethod Method)
{
    return Method == TMethod::Exact ? "exact" : Method == TMethod::Euler ? "euler" : "window";
}

// The properties of one sweep, on Sweep and (for its last sweep) on Run.
template <typename C, typename F> void SweepProperties(py::class_<C, std::shared_ptr<C>> &Class, F SweepOf)
{
    // The getters outlive this call, so they capture by value; only this helper, used just below,
    // captures by reference.
    auto column = [&](const char *Name, std::vector<double> TRunRows::*Column, const char *Doc) {
        Class.def_property_readonly(
            Name,
            [=](const C &c) {
                const TSweepView s = SweepOf(c);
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

// Needs at least one sweep, as size() - 1 would wrap round on none. RunSweeps adds a sweep's entry
// before its first step, so a run that began has one.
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

// Spikes are summed over all sweeps, but the row count is what is still stored: with keep='last'
// it covers the last sweep alone.
std::string Repr(const TRunResult &r)
{
    const TCellSetup &s = r.Plan.Setup;
    const TRunRows &rows = *r.Rows;
    std::size_t spikes = 0;
    for (const TRunRows::TSweepRows &w : rows.Sweeps)
        spikes += w.SpikeTimes.size();
    QStringList stimuli;
    for (const TStimulus &x : s.Stimuli)
        stimuli << QString::fromStdString(StimulusText(x));
    // NumberArg gives the shortest form, so 70.0 pA shows as "70 pA"; likewise 10 steps per ms
    // show below as "0.1 ms".
    const QString current = s.Stimuli.empty() ? NumberArg(py::float_(s.Inside), "current") + QStringLiteral(" pA")
                                              : stimuli.join(QStringLiteral(", plus "));
    return QStringLiteral("<quillet.Run %1, %2, %3 %4 ms: %5 sweep%6, %7 rows, %8 spike%9>")
        .arg(QLatin1String(r.Options.Preset ? r.Options.Preset->Name : "custom"), current,
             QLatin1String(MethodName(s.Method)), NumberArg(py::float_(1.0 / s.StepsPerMs), "dt"))
        .arg(rows.Sweeps.size())
        .arg(QLatin1String(rows.Sweeps.size() == 1 ? "" : "s"))
        .arg(rows.T.size())
        .arg(spikes)
        .arg(QLatin1String(spikes == 1 ? "" : "s"))
        .toStdString();
}

// The order matters: the plan gives the sizes CheckRowsFit needs, and that check must come before
// RunSweeps reserves the memory.
std::shared_ptr<TRunResult> Run(const TRunKeywords &k, py::handle Keep)
{
    std::shared_ptr<TRunResult> r = PlannedRun(k, Keep);
    CheckRowsFit(*r);
    std::optional<TDivergenceAt> diverged;
    bool interrupted = false;
    {
        // Lets other Python threads run during the sweeps. Code in this block may touch no Python
        // object unless it takes the GIL itself, as InterruptAsked does. The block's end takes the
        // GIL back, which both throws below need.
        py::gil_scoped_release unlocked;
        diverged = RunSweeps(*r, interrupted);
    }
    // PyErr_CheckSignals has left the handler's exception pending in this thread;
    // error_already_set picks it up.
    if (interrupted)
        throw py::error_already_set();
    // The partly filled run travels with the exception, so the rows before the divergence stay
    // within reach.
    if (diverged)
        RaiseDivergence(*diverged, r->Plan.Setup.Method, {}, "rows", py::cast(r));
    return r;
}

// The run's stimulus as it was given: its texts, then its arrays (t, I);
// None for the step of its current.
py::object StimulusOf(const TRunResult &r)
{
    py::list items;
    for (int i = 0; i + 1 < r.Args.size(); ++i)
        if (r.Args[i] == QLatin1String("--stimulus"))
            items.append(r.Args[i + 1].toStdString());
    for (const TStimulus &t : r.Tables)
        items.append(TableArrays(t));
    if (py::len(items) == 0)
        return py::none();
    return items;
}

// Options and plan of what a run was asked (its command line, protocol
// and arrays), as Run made them: for a pickled run's return.
void Replan(TRunResult &r)
{
    TRunKeywords k = KeywordsOf(r.Args);
    // The words don't hold the protocol, so it is read from Options here, before the next line
    // replaces them.
    k.Protocol = py::str(r.Options.Book() ? BookProtocolName : WindowProtocolName);
    r.Options = DescriptionOf(k, "run");
    // The words hold only the stimulus texts. The arrays follow them in the same order as in
    // PlannedRun, so both build the plan from the same list.
    for (const TStimulus &t : r.Tables)
        r.Options.Stimuli.push_back(t);
    r.Plan = PlanOf(SetupOf(r.Options, r.Options.CurrentOrDefault()));
}

// The raw memory of the values in the machine's own byte order, which keeps each double exact.
template <typename X> py::bytes Bytes(const std::vector<X> &v)
{
    return py::bytes(reinterpret_cast<const char *>(v.data()), v.size() * sizeof(X));
}

// Reverses Bytes. The values are copied rather than cast in place, since a string's buffer need
// not be aligned for X. Bytes that don't fill a whole X are dropped: 20 bytes give two doubles.
template <typename X> std::vector<X> FromBytes(py::handle b)
{
    const std::string s = b.cast<std::string>();
    std::vector<X> v(s.size() / sizeof(X));
    if (!v.empty())
        std::memcpy(v.data(), s.data(), v.size() * sizeof(X));
    return v;
}

// A run's state for pickle: what was asked, the rows and each sweep's
// spikes (the statistics follow from them). Versioned by its first item.
py::tuple StateOf(const TRunResult &r)
{
    std::vector<std::string> args;
    for (const QString &a : r.Args)
        args.push_back(a.toStdString());
    py::list tables, sweeps;
    for (const TStimulus &t : r.Tables)
        tables.append(TableArrays(t));
    for (const TRunRows::TSweepRows &w : r.Rows->Sweeps) {
        std::vector<double> spikes;
        // Each spike becomes three doubles in a row, which FromState reads back in the same order.
        // N survives the trip exactly up to 2^53.
        for (const TSpike &x : w.Spikes)
            spikes.insert(spikes.end(), {double(x.N), x.T, x.PeakU});
        // Only whether statistics exist is stored, not their values. A sweep cut short by a
        // divergence has none and must not gain any when it is loaded.
        sweeps.append(py::make_tuple(w.First, w.Count, w.StartV, w.StartU, Bytes(spikes), w.Stats.has_value()));
    }
    const TRunRows &rows = *r.Rows;
    // Eleven items, which FromState reads by position. A change to their number, order or meaning
    // needs another first item, so that an older state is refused and not misread.
    return py::make_tuple(1, args, r.Options.Book(), tables, r.KeepLast, Bytes(rows.T), Bytes(rows.I), Bytes(rows.V),
                          Bytes(rows.U), Bytes(rows.Spike), sweeps);
}

// Builds in the order the parts depend on each other: words, protocol and arrays first, then
// Replan, which reads all three, and the sweeps last, because their statistics need the new plan.
std::shared_ptr<TRunResult> FromState(const py::tuple &State)
{
    if (py::len(State) != 11 || State[0].cast<int>() != 1)
        throw py::value_error("not the state of a quillet.Run of this version");
    auto r = std::make_shared<TRunResult>();
    for (const std::string &a : State[1].cast<std::vector<std::string>>())
        r->Args << QString::fromStdString(a);
    r->Options.BookProtocol = State[2].cast<bool>();
    // SplitStimulus is the same step that took the array in at first. at(0) throws if the item
    // yields no table.
    for (py::handle t : State[3])
        r->Tables.push_back(SplitStimulus(t).Tables.at(0));
    r->KeepLast = State[4].cast<bool>();
    Replan(*r);
    TRunRows &rows = *r->Rows;
    rows.T = FromBytes<double>(State[5]);
    rows.I = FromBytes<double>(State[6]);
    rows.V = FromBytes<double>(State[7]);
    rows.U = FromBytes<double>(State[8]);
    rows.Spike = FromBytes<std::uint8_t>(State[9]);
    for (py::handle item : State[10]) {
        const py::tuple w = py::reinterpret_borrow<py::tuple>(item);
        TRunRows::TSweepRows &s = rows.Sweeps.emplace_back();
        s.First = w[0].cast<std::size_t>();
        s.Count = w[1].cast<std::size_t>();
        s.StartV = w[2].cast<double>();
        s.StartU = w[3].cast<double>();
        const std::vector<double> spikes = FromBytes<double>(w[4]);
        // Reads whole groups of three and ignores an incomplete one at the end: six values give
        // two spikes, at i = 0 and i = 3.
        for (std::size_t i = 0; i + 2 < spikes.size(); i += 3) {
            s.Spikes.push_back({long(spikes[i]), spikes[i + 1], spikes[i + 2]});
            s.SpikeTimes.push_back(spikes[i + 1]);
        }
        if (s.First + s.Count > rows.T.size())
            throw py::value_error("not the state of a quillet.Run: its rows are cut short");
        // Computed afresh from the spikes and the plan, with the same call as in RunSweeps.
        if (w[5].cast<bool>())
            s.Stats = FiringStats(s.Spikes, r->Plan.Setup, r->Plan.Counted);
    }
    return r;
}

// Numbers are compared with ==, without tolerance. KeepLast is not compared by itself: for a
// single sweep 'all' and 'last' store the same rows and are equal, while for several the stored
// rows differ. Statistics count only by their presence, since they follow from the spikes and the
// plan.
bool SameRun(const TRunResult &a, const TRunResult &b)
{
    auto same = [](const TRunRows::TSweepRows &x, const TRunRows::TSweepRows &y) {
        return x.First == y.First && x.Count == y.Count && x.SpikeTimes == y.SpikeTimes
            && x.Stats.has_value() == y.Stats.has_value();
    };
    const TRunRows &x = *a.Rows, &y = *b.Rows;
    // The numbers of tables are compared here, so the loop below can index both lists with one
    // counter.
    if (a.Args != b.Args || a.Options.Book() != b.Options.Book() || a.Tables.size() != b.Tables.size() || x.T != y.T
        || x.I != y.I || x.V != y.V || x.U != y.U || x.Spike != y.Spike
        || !std::equal(x.Sweeps.begin(), x.Sweeps.end(), y.Sweeps.begin(), y.Sweeps.end(), same))
        return false;
    for (std::size_t i = 0; i < a.Tables.size(); ++i)
        if (*a.Tables[i].Table != *b.Tables[i].Table)
            return false;
    return true;
}

// The bytes a run may still take: the least of what Linux counts as
// available (else the free physical pages), what the process's control
// group still allows, and its address-space limit (ulimit -v).
double FreeBytes()
{
    double free = double(sysconf(_SC_AVPHYS_PAGES)) * double(sysconf(_SC_PAGESIZE));
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    double kb = 0;
    // Each pass reads a line's name and number; ignore() then skips the rest of the line, such as
    // the unit, so that the next read starts on a name.
    while (meminfo >> key >> kb) {
        if (key == "MemAvailable:") {
            // The file counts in units of 1024 bytes: 8000000 there means 8192000000 bytes.
            free = kb * 1024;
            break;
        }
        meminfo.ignore(256, '\n');
    }
    std::ifstream cgroup("/proc/self/cgroup");
    for (std::string line; std::getline(cgroup, line);)
        if (line.rfind("0::", 0) == 0) { // cgroup v2: its limit ("max": none) and its use
            // Dropping the three characters "0::" leaves the group's path: "0::/user.slice" gives
            // "/sys/fs/cgroup/user.slice".
            const std::string folder = "/sys/fs/cgroup" + line.substr(3);
            std::ifstream max(folder + "/memory.max"), used(folder + "/memory.current");
            double limit = 0, current = 0;
            // The word "max" doesn't parse as a number, so the read fails and a group without a
            // limit leaves the figure as it was.
            if (max >> limit && used >> current)
                free = std::min(free, limit - current);
        }
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY)
        free = std::min(free, double(space.rlim_cur));
    return free;
}

// Python's interrupt asked from inside a sweep: only the main thread
// handles signals, so other threads never take the GIL for it.
unsigned long MainThread = 0;

bool MainThreadInterrupted()
{
    return PyThread_get_thread_ident() == MainThread && InterruptAsked();
}

} // namespace

py::array RowsView(const std::shared_ptr<TRunRows> &Rows, const double *Data, std::size_t Count)
{
    return View(Rows, py::dtype::of<double>(), Data, Count);
}

// The flags are stored one byte each, as 0 or 1, which is numpy's own layout for bool, so they
// need no conversion.
py::array FlagsView(const std::shared_ptr<TRunRows> &Rows, const std::uint8_t *Data, std::size_t Count)
{
    return View(Rows, py::dtype("bool"), Data, Count);
}

// Turns the keywords into a run ready to step, with its rows still empty. It calls into Python
// throughout, so the caller must hold the GIL; a bad keyword leaves it as a Python exception.
std::shared_ptr<TRunResult> PlannedRun(const TRunKeywords &k, py::handle Keep)
{
    auto r = std::make_shared<TRunResult>();
    TRunKeywords texts = k;
    // Arrays can't be written as command-line words, so they are parted from the texts here. Only
    // the copy's Stimulus is replaced, and the caller's keywords stay as they were.
    TStimulusKeyword stimulus = SplitStimulus(k.Stimulus);
    texts.Stimulus = stimulus.Texts;
    r->Options = DescriptionOf(texts, "run");
    r->Args = ArgsOf(texts, "run"); // what was asked, as the tool's command line (pickle, equality)
    r->Tables = std::move(stimulus.Tables);
    for (const TStimulus &t : r->Tables)
        r->Options.Stimuli.push_back(t);
    if (!Keep.is_none()) {
        // A value that is not a str takes the same path as an unknown name and gets the same
        // ValueError.
        const std::string keep = py::isinstance<py::str>(Keep) ? Keep.cast<std::string>() : std::string();
        if (keep != "all" && keep != "last")
            throw py::value_error("keep expects 'all' (every sweep's rows) or 'last' (the last sweep's rows; every "
                                  "sweep's spikes and statistics)");
        r->KeepLast = keep == "last";
    }
    // Comes last because the plan is made from the complete list of stimuli, arrays included.
    r->Plan = PlanOf(SetupOf(r->Options, r->Options.CurrentOrDefault()));
    return r;
}

// Raises MemoryError before anything is reserved if the rows can't fit. It works in doubles, so a
// huge T or number of sweeps can't overflow the product.
void CheckRowsFit(const TRunResult &r)
{
    const double sweeps = r.Options.Sweeps.value_or(DefaultSweeps);
    // The extra one is for the row at time 0: 1000 ms at 10 steps per ms make 10001 rows.
    const double perSweep = double(r.Plan.Setup.T) * r.Plan.Setup.StepsPerMs + 1;
    // Four doubles and a flag, 33 bytes a row. 10001 rows take 330033 bytes, and 100 such sweeps
    // about 33 MB with keep='all'.
    const double rowBytes = 4 * sizeof(double) + sizeof(std::uint8_t);
    const double bytes = perSweep * (r.KeepLast ? 1 : sweeps) * rowBytes;
    const double free = FreeBytes();
    if (bytes > free) {
        // The need is rounded up and the free memory down, so the message can't show two equal
        // figures: 100.2 against 100.1 MB reads as 101 and 100.
        const QString text = QStringLiteral("the run's rows would take %1 MB, and at most %2 MB are free for them; ")
                                 .arg(std::ceil(bytes / 1e6), 0, 'f', 0)
                                 .arg(std::floor(free / 1e6), 0, 'f', 0)
            + (r.KeepLast || sweeps <= 1 ? QStringLiteral("a shorter T or a larger dt takes less")
                                         : QStringLiteral("keep='last' keeps the last sweep's rows only"));
        PyErr_SetString(PyExc_MemoryError, text.toStdString().c_str());
        throw py::error_already_set();
    }
}

// May be called with or without the GIL, since it takes it for itself. A nonzero result means a
// signal handler raised, and that exception stays pending for the caller to throw. Outside
// Python's main thread the check does nothing and gives 0.
bool InterruptAsked()
{
    const py::gil_scoped_acquire held;
    return PyErr_CheckSignals() != 0;
}

// Fills Result's rows sweep by sweep. It returns the divergence and the number of its sweep, or
// nothing; since nothing also covers a run stopped between sweeps, the caller must look at
// Interrupted first. It touches Python only through InterruptAsked, so it can run without the GIL.
std::optional<TDivergenceAt> RunSweeps(TRunResult &Result, bool &Interrupted)
{
    const TRunPlan &plan = Result.Plan;
    TRunRows &rows = *Result.Rows;
    const long sweeps = long(Result.Options.Sweeps.value_or(DefaultSweeps));
    // Both factors are widened before they are multiplied, so the product is not formed in a
    // narrower type. Reserving this many rows spares the columns repeated copying as they grow.
    const std::size_t perSweep = std::size_t(plan.Setup.T) * std::size_t(plan.Setup.StepsPerMs) + 1;
    const std::size_t kept = Result.KeepLast ? 1 : std::size_t(sweeps);
    for (std::vector<double> *column : {&rows.T, &rows.I, &rows.V, &rows.U})
        column->reserve(perSweep * kept);
    rows.Spike.reserve(perSweep * kept);

    // One object steps through all the sweeps: after the step marked SweepEnd, the next call to
    // Step begins the following sweep.
    TCellSweep run(plan.Setup);
    for (long sweep = 1; sweep <= sweeps; ++sweep) {
        // The single = is meant: the answer is stored for the caller and tested at once. The first
        // sweep starts without asking, so even an interrupted run has an entry for LastSweep.
        if (sweep > 1 && (Interrupted = InterruptAsked()))
            break;
        // With keep='last' the previous sweep's rows make way for the next one's. clear() keeps
        // the capacity, so the space reserved for one sweep serves them all. The older entry keeps
        // its spikes and statistics, but its Count becomes 0 so that its slice doesn't show the
        // new rows.
        if (Result.KeepLast && !rows.Sweeps.empty()) {
            for (std::vector<double> *column : {&rows.T, &rows.I, &rows.V, &rows.U})
                column->clear();
            rows.Spike.clear();
            rows.Sweeps.back().Count = 0;
        }
        TRunRows::TSweepRows &s = rows.Sweeps.emplace_back();
        s.First = rows.T.size();
        std::optional<TDivergence> diverged;
        for (bool first = true;; first = false) {
            const TCellStep r = run.Step();
            // Taken before the checks below, so the start values are set even if the very first
            // step diverges.
            if (first) {
                s.StartV = r.LastV;
                s.StartU = r.LastU;
            }
            // Neither the diverging step nor the one that marks the sweep's end is stored as a
            // row.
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
        s.Count = rows.T.size() - s.First;
        s.Spikes = run.Spikes();
        // The times are copied out of the spike records because a numpy view needs them side by
        // side as plain doubles.
        for (const TSpike &spike : s.Spikes)
            s.SpikeTimes.push_back(spike.T);
        // Returns only after Count and the spikes are set, so the part of the sweep before the
        // divergence can be read; its Stats stay empty.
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
        // A missing value becomes None, a whole one an int and the rest floats: a count held as
        // 12.0 comes out as 12.
        if (!v)
            d[c->Name] = py::none();
        else if (c->Whole)
            d[c->Name] = long(*v);
        else
            d[c->Name] = *v;
    }
    return d;
}

// Never returns normally. Kept is the plural noun for what was saved: "rows" makes the message say
// "The rows before it are this exception's result".
void RaiseDivergence(const TDivergenceAt &At, TMethod Method, const std::string &Where, const char *Kept,
                     py::object Result)
{
    const std::string message = DivergenceText(At.Divergence, At.Sweep, Method, Where) + " The " + Kept
        + " before it are this exception's result; choose other constants (a larger C, or b nearer 0), a smaller "
          "dt, method='euler' or method='exact' to stay finite.";
    // The exception object is made here, and not left to Python, so that result can be attached
    // before it is raised.
    py::object e = py::reinterpret_borrow<py::object>(DivergenceType)(message);
    e.attr("result") = Result;
    PyErr_SetObject(DivergenceType.ptr(), e.ptr());
    throw py::error_already_set();
}

// Registers the classes, the exception and run() on the module. It is called at import, with the
// GIL held.
void BindRun(py::module_ &m)
{
    // Leaked on purpose: the type lives as long as the interpreter.
    DivergenceType = PyErr_NewExceptionWithDoc("quillet.Divergence", DivergenceDoc, PyExc_RuntimeError, nullptr);
    m.attr("Divergence") = DivergenceType;

    py::class_<TSweepView, std::shared_ptr<TSweepView>> sweep(m, "Sweep", SweepDoc);
    sweep.def_property_readonly(
        "number", [](const TSweepView &s) { return s.Index + 1; }, "The sweep's number, from 1.");
    SweepProperties(sweep, [](const TSweepView &s) { return s; });
    sweep.def("__repr__", [](const TSweepView &s) {
        return "<quillet.Sweep " + std::to_string(s.Index + 1) + ": " + std::to_string(s.Sweep().Count) + " rows, "
            + std::to_string(s.Sweep().SpikeTimes.size()) + " spikes>";
    });

    py::class_<TRunResult, std::shared_ptr<TRunResult>> run(m, "Run", RunClassDoc);
    SweepProperties(run, LastSweep);
    run.def_property_readonly(
        "sweeps",
        [](const TRunResult &r) {
            py::list l;
            // Each Sweep holds the shared rows and an index, not the run, so it can outlive the
            // run. The objects are made anew on each access, so two reads of sweeps give different
            // Sweep objects over the same data.
            for (std::size_t i = 0; i < r.Rows->Sweeps.size(); ++i)
                l.append(std::make_shared<TSweepView>(TSweepView{r.Rows, i}));
            return l;
        },
        "Every sweep of the run, in order (a list of Sweep); the run's own t, v, u, I, spikes and stats are the "
        "last one's.");
    run.def_property_readonly(
        "preset",
        [](const TRunResult &r) -> py::object {
            if (!r.Options.Preset)
                return py::none();
            return py::str(r.Options.Preset->Name);
        },
        "The preset's name, or None.");
    run.def_property_readonly(
        "current",
        [](const TRunResult &r) -> py::object {
            // Any stimulus replaces the step of current, so Inside would then not describe the
            // input.
            if (!r.Plan.Setup.Stimuli.empty())
                return py::none();
            return py::float_(r.Plan.Setup.Inside);
        },
        "The current inside the window, pA; None where a stimulus took its place.");
    run.def_property_readonly("stimulus", &StimulusOf,
                              "The stimulus as it was given, a list of its texts and its (t, I) arrays; None for the "
                              "step of current.");
    run.def_property_readonly(
        "protocol", [](const TRunResult &r) { return r.Options.Book() ? BookProtocolName : WindowProtocolName; },
        "'book' (a preset's protocol, which every cell runs by default) or 'window' (the window's own).");
    run.def_property_readonly(
        "keep", [](const TRunResult &r) { return r.KeepLast ? "last" : "all"; },
        "'all': every sweep's rows are kept; 'last': the last sweep's only.");
    run.def_property_readonly(
        "outside", [](const TRunResult &r) { return r.Plan.Setup.Outside; }, "The current outside the window, pA.");
    run.def_property_readonly(
        "window", [](const TRunResult &r) { return py::make_tuple(r.Plan.Setup.WindowLo, r.Plan.Setup.WindowHi); },
        "(lo, hi): the current flows strictly between lo and hi ms.");
    run.def_property_readonly(
        "T", [](const TRunResult &r) { return r.Plan.Setup.T; }, "The sweep length, ms.");
    run.def_property_readonly(
        "method", [](const TRunResult &r) { return MethodName(r.Plan.Setup.Method); }, "'exact', 'window' or 'euler'.");
    run.def_property_readonly(
        "dt", [](const TRunResult &r) { return 1.0 / r.Plan.Setup.StepsPerMs; },
        "The step (the accurate method: the rows' spacing), ms.");
    run.def_property_readonly(
        "v0", [](const TRunResult &r) { return r.Plan.Setup.V0; }, "v at the start, mV.");
    run.def_property_readonly(
        "u0", [](const TRunResult &r) { return r.Plan.Setup.U0; }, "u at the start, pA.");
    run.def_property_readonly(
        "constants", [](const TRunResult &r) { return ConstantsOf(r.Plan.Setup); },
        "The constants the run used, by name (C, vr, vt, k, a, b, c, d, vpeak).");
    run.def_property_readonly(
        "rule", [](const TRunResult &r) { return r.Plan.Setup.Rule->Text; },
        "The cell's rules for the cutoff, the reset and the recovery, as a person reads them.");
    run.def_property_readonly("_rule", [](const TRunResult &r) {
        // The cell's rule as its fields, for writing it in another
        // simulator's terms (quillet.to_brian2).
        const TCellRule &k = *r.Plan.Setup.Rule;
        py::dict d;
        d["name"] = k.Name;
        d["cutoff_slope"] = k.CutoffSlope;
        d["reset_slope"] = k.ResetSlope;
        d["reset_u_too"] = k.ResetUToo;
        d["u_max"] = k.UMax;
        d["switch_b"] = k.SwitchB;
        d["b_switch_v"] = k.BSwitchV;
        d["b_above"] = k.BAbove;
        d["recovery_v"] = k.RecoveryV;
        d["cubic"] = k.Cubic;
        d["vb"] = k.Vb;
        return d;
    });
    run.def("__repr__", Repr);
    run.def("__eq__", [](const TRunResult &a, py::object b) -> py::object {
        // NotImplemented lets Python ask the other operand and then fall back on identity, so
        // comparing a run with 3 gives False and no error.
        if (!py::isinstance<TRunResult>(b))
            return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        return py::bool_(SameRun(a, b.cast<const TRunResult &>()));
    });
    // Runs are equal by content, and no hash here matches that, so a run can't be a dict key or a
    // member of a set.
    run.attr("__hash__") = py::none();
    run.def(py::pickle([](const TRunResult &r) { return StateOf(r); },
                       [](const py::tuple &state) { return FromState(state); }));

    // Ctrl-C inside a sweep, within CheckEveryMs: the sweeps poll Python's
    // signals from Python's main thread, the one that handles them.
    MainThread = py::module_::import("threading").attr("main_thread")().attr("ident").cast<unsigned long>();
    // Installed after MainThread is set, because the check compares the calling thread with it.
    SetStopCheck(&MainThreadInterrupted);
    // Turns a TStopped that leaves a bound function into Python's exception. Anything else escapes
    // from the rethrow and goes on to the next translator.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const TStopped &) {
            if (!PyErr_Occurred()) // the handler's KeyboardInterrupt is pending
                PyErr_SetNone(PyExc_KeyboardInterrupt);
        }
    });

    m.def(
        "run",
        [](py::object preset, py::object current, py::object window, py::object outside, py::object T,
           py::object method, py::object dt, py::object tol, py::object v0, py::object u0, py::object sweeps,
           py::object stimulus, py::object seed, py::object protocol, py::object keep, py::object bursts,
           py::kwargs constants) {
            // The values are matched to TRunKeywords' fields by position, and nearly all have the
            // same type, so reordering the fields would swap keywords without a compile error.
            // Bursts lies beyond Jobs, which run() doesn't take, and is therefore set by name.
            TRunKeywords k{preset, current, window, outside,   T,        method, dt,      tol,
                           v0,     u0,      sweeps, constants, stimulus, seed,   protocol};
            k.Bursts = bursts;
            return Run(k, keep);
        },
        py::arg("preset") = py::none(), py::kw_only(), py::arg("current") = py::none(), py::arg("window") = py::none(),
        py::arg("outside") = py::none(), py::arg("T") = py::none(), py::arg("method") = py::none(),
        py::arg("dt") = py::none(), py::arg("tol") = py::none(), py::arg("v0") = py::none(), py::arg("u0") = py::none(),
        py::arg("sweeps") = 1, py::arg("stimulus") = py::none(), py::arg("seed") = py::none(),
        py::arg("protocol") = py::none(), py::arg("keep") = "all", py::arg("bursts") = py::none(), RunDoc().c_str());
}
