#include "RunRequest.h"

#include "RunPool.h"

#include <cmath>

int TRunRequest::JobsOrDefault() const
{
    return Jobs ? int(*Jobs) : MachineJobs();
}

// --jobs: how a run is computed, not what (its results are the same for
// any number), so not a parameter of the cell; its default is the machine's.
const TParameter &JobsParameter()
{
    static const TParameter jobs{
        .Name = "jobs", .Help = JobsWhat, .Unit = "", .Lo = 1, .Hi = MaxJobs, .Whole = true, .Default = std::nan("")};
    return jobs;
}

TCellSetup SetupOf(const TRunRequest &o, double Current)
{
    const TPreset *p = o.Preset;
    std::array<double, ConstantCount> k;
    for (std::size_t i = 0; i < ConstantRules.size(); ++i) {
        k[i] = p ? p->Constant(i) : double(ConstantRules[i].Value(ConstantRules[i].DefaultPos));
        if (o.Constants[i])
            k[i] = *o.Constants[i];
    }
    TCellSetup s;
    for (std::size_t i = 0; i < ConstantRules.size(); ++i)
        if (ConstantRules[i].CellField)
            s.Constants.*ConstantRules[i].CellField = k[i];
    s.Constants.vpeak = o.vpeak.value_or(p ? p->Constants.vpeak : double(DefaultCutoff));
    s.T = int(k[ConstantCount - 1]);
    if (p)
        s.Rule = p->Rule;
    s.Method = o.MethodOrDefault();
    s.StepsPerMs = o.StepsPerMs.value_or(s.Method == TMethod::Exact ? DefaultExactStepsPerMs : DefaultStepsPerMs);
    s.Tolerance = o.Tolerance;
    // A preset's current flows from the sweep's start with 0 pA outside, as
    // in the book's figures; the window's own protocol has 1 pA outside.
    const bool book = o.Book();
    s.WindowLo = o.WindowLo.value_or(book ? 0 : DefaultWindowLo);
    s.WindowHi = o.WindowHi.value_or(book ? s.T : DefaultWindowHi());
    s.Inside = Current;
    s.Outside = o.Outside.value_or(book ? 0 : DefaultOutside);
    // The book starts a cell at its rest; the program at its default rest.
    s.V0 = o.V0.value_or(book ? s.Constants.vr : DefaultV0);
    s.U0 = o.U0.value_or(0 * s.V0); // a negative zero below 0 mV, as the program's
    s.Stimuli = o.Stimuli;
    s.Bursts = o.Bursts;
    s.Seed = o.Seed;
    return s;
}

TRunRequest RequestOf(const TCellSetup &s, const TPreset *Preset)
{
    TRunRequest o;
    o.Preset = Preset;
    const TCellSetup d = SetupOf(o, s.Inside); // what the request gives unless told otherwise
    auto differs = [](double a, double b) { return a != b || std::signbit(a) != std::signbit(b); };
    for (std::size_t i = 0; i < ConstantRules.size(); ++i) {
        const TConstantRule &r = ConstantRules[i];
        if (!r.CellField)
            o.Constants[i] = s.T;
        else if (differs(s.Constants.*r.CellField, d.Constants.*r.CellField))
            o.Constants[i] = s.Constants.*r.CellField;
    }
    if (differs(s.Constants.vpeak, d.Constants.vpeak))
        o.vpeak = s.Constants.vpeak;
    o.Current = s.Inside;
    if (differs(s.Outside, d.Outside))
        o.Outside = s.Outside;
    o.WindowLo = s.WindowLo;
    o.WindowHi = s.WindowHi;
    // The start follows vr, and u's follows v's.
    if (differs(s.V0, SetupOf(o, s.Inside).V0))
        o.V0 = s.V0;
    if (differs(s.U0, SetupOf(o, s.Inside).U0))
        o.U0 = s.U0;
    o.Method = s.Method;
    o.StepsPerMs = s.StepsPerMs;
    o.Tolerance = s.Tolerance;
    o.Stimuli = s.Stimuli;
    o.Seed = s.Seed;
    return o;
}

TRunPlan PlanOf(const TCellSetup &s)
{
    TRunPlan plan{s, s.Inside, std::nullopt, CurrentWindow(s)};
    if (s.Stimuli.empty() && s.WindowLo == 0 && s.Inside < 0 && s.Outside >= 0 && s.WindowHi < s.T) {
        plan.Current = s.Outside;
        plan.StepPA = s.Inside;
        plan.Counted = {double(s.WindowHi), double(s.T) + 1};
    }
    return plan;
}

std::vector<TRunPlan> Plans(const TRunRequest &o, const std::vector<double> &Currents, bool BookBurst)
{
    std::vector<TRunPlan> plans;
    if (Currents.empty())
        plans.push_back(PlanOf(SetupOf(o, o.CurrentOrDefault())));
    for (double current : Currents)
        plans.push_back(PlanOf(SetupOf(o, current)));
    if (BookBurst && o.Preset) {
        const TPreset &p = *o.Preset;
        for (double after : p.BurstAfter) {
            TCellSetup s = SetupOf(o, p.BurstCurrent);
            s.WindowLo = 0;
            s.WindowHi = p.BurstMs;
            s.Outside = after;
            s.T = p.BurstT;
            plans.push_back(PlanOf(s));
        }
    }
    return plans;
}
