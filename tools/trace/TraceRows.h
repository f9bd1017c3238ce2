#pragma once

#include "SweepEngine.h"
#include "TraceOutput.h"

#include <vector>

// quillet-trace's two kinds of output, one line at a time.

// The CSV header, and one row of a tick: sweep,t_ms,I_pA,v_mV,u_pA,spike.
inline void WriteCsvHeader(TTraceOutput &Out)
{
    Out.Text("sweep,t_ms,I_pA,v_mV,u_pA,spike\n");
}

inline void WriteCsvRow(TTraceOutput &Out, long Sweep, const TStepResult &Tick, const TNeuronModel &Model)
{
    Out.Number(Sweep).Char(',').Number(Tick.DataCnt).Char(',').Number(Tick.I).Char(',');
    Out.Number(Model.LastV).Char(',').Number(Model.LastU);
    Out.Text(Tick.Spiked ? ",1\n" : ",0\n");
}

// "sweep N:" and the spike times of that sweep.
inline void WriteSpikeLine(TTraceOutput &Out, long Sweep, const std::vector<double> &Spikes)
{
    Out.Text("sweep ").Number(Sweep).Char(':');
    for (double t : Spikes)
        Out.Char(' ').Number(t);
    Out.Char('\n');
}
