#pragma once

#include "CellSweep.h"
#include "TraceOutput.h"

#include <optional>
#include <vector>

// quillet-trace's kinds of output, one line at a time.

// An optional number as a CSV field: empty when it does not exist.
inline TTraceOutput &Field(TTraceOutput &Out, const std::optional<double> &Value)
{
    if (Value)
        Out.Number(*Value);
    return Out;
}

// The CSV header, and one row of a step: sweep,t_ms,I_pA,v_mV,u_pA,spike.
// The window's method writes its single-precision values as singles.
inline void WriteCsvHeader(TTraceOutput &Out)
{
    Out.Text("sweep,t_ms,I_pA,v_mV,u_pA,spike\n");
}

inline void WriteCsvRow(TTraceOutput &Out, long Sweep, const TCellStep &Step, const TCellSetup &Setup)
{
    Out.Number(Sweep).Char(',').Number(double(Step.N) / Setup.StepsPerMs).Char(',');
    if (Setup.Method == TMethod::Window)
        Out.Number(float(Step.I)).Char(',').Number(float(Step.V)).Char(',').Number(float(Step.U));
    else
        Out.Number(Step.I).Char(',').Number(Step.V).Char(',').Number(Step.U);
    Out.Text(Step.Spiked ? ",1\n" : ",0\n");
}

inline void WriteCsvRow(TTraceOutput &Out, long Sweep, const TCellStep &Step, const TCellSweep &Run)
{
    WriteCsvRow(Out, Sweep, Step, Run.Setup());
}

// "sweep N:" and the spike times of that sweep: the steps' times, or the
// accurate method's instants, each in its shortest decimal form.
inline void WriteSpikeLine(TTraceOutput &Out, long Sweep, const std::vector<TSpike> &Spikes)
{
    Out.Text("sweep ").Number(Sweep).Char(':');
    for (const TSpike &s : Spikes)
        Out.Char(' ').Number(s.T);
    Out.Char('\n');
}
