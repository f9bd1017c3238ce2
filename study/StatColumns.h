#pragma once

#include "FiringStats.h"

#include <optional>
#include <string>
#include <vector>

// A column of the firing statistics: its name (with its unit), what it
// means, and its value for a sweep. The header, the rows and the help text
// of every statistics output read this one table.
struct TStatColumn
{
    const char *Name;
    const char *Help;
    std::optional<double> (*Value)(const TFiringStats &);
    bool Whole = false; // a count (or a yes/no as 1 or 0), never empty
};

// The columns of one row per sweep, after its sweep number.
const std::vector<const TStatColumn *> &SweepColumns();
// The columns of an f-I curve's row, after its current.
const std::vector<const TStatColumn *> &FiColumns();
// Every column once, in the order the help text lists them.
const std::vector<TStatColumn> &AllStatColumns();

// "a,b,c": the names of Columns joined by commas.
std::string ColumnNames(const std::vector<const TStatColumn *> &Columns);
