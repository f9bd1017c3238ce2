#pragma once

#include "CellSweep.h"
#include "FiringStats.h"
#include "StatColumns.h"
#include "TextOutput.h"

#include <optional>
#include <vector>

// A run's kinds of rows, one line at a time, as quillet-trace prints them
// and the window saves them.

// An optional number as a CSV field: empty when it does not exist.
inline TTextOutput &Field(TTextOutput &Out, const std::optional<double> &Value)
{
    if (Value)
        Out.Number(*Value);
    return Out;
}

// The CSV header, and one row of a step: sweep,t_ms,I_pA,v_mV,u_pA,spike.
// The window's method writes its single-precision values as singles.
inline void WriteCsvHeader(TTextOutput &Out)
{
    Out.Text("sweep,t_ms,I_pA,v_mV,u_pA,spike\n");
}

inline void WriteCsvRow(TTextOutput &Out, long Sweep, const TCellStep &Step, const TCellSetup &Setup)
{
    Out.Number(Sweep).Char(',').Number(double(Step.N) / Setup.StepsPerMs).Char(',');
    if (Setup.Method == TMethod::Window)
        Out.Number(float(Step.I)).Char(',').Number(float(Step.V)).Char(',').Number(float(Step.U));
    else
        Out.Number(Step.I).Char(',').Number(Step.V).Char(',').Number(Step.U);
    Out.Text(Step.Spiked ? ",1\n" : ",0\n");
}

inline void WriteCsvRow(TTextOutput &Out, long Sweep, const TCellStep &Step, const TCellSweep &Run)
{
    WriteCsvRow(Out, Sweep, Step, Run.Setup());
}

// "sweep N:" and the spike times of that sweep: the steps' times, or the
// accurate method's instants, each in its shortest decimal form.
inline void WriteSpikeLine(TTextOutput &Out, long Sweep, const std::vector<TSpike> &Spikes)
{
    Out.Text("sweep ").Number(Sweep).Char(':');
    for (const TSpike &s : Spikes)
        Out.Char(' ').Number(s.T);
    Out.Char('\n');
}

// The statistics' Columns, then the end of the row.
inline void WriteStatsRow(TTextOutput &Out, const TFiringStats &Stats, const std::vector<const TStatColumn *> &Columns)
{
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        Field(Out, Columns[i]->Value(Stats));
        Out.Char(i + 1 < Columns.size() ? ',' : '\n');
    }
}
