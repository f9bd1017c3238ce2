#pragma once

// The columns of --stats and --fi as the tool's one table names them, so
// that a test reads a field by its name and a header from the table.

#include "StatColumns.h"

#include <QByteArray>
#include <QList>

#include <map>
#include <string>
#include <vector>

// Lead, then the names of Columns, joined by commas.
inline QByteArray Header(const QByteArray &Lead, const std::vector<const TStatColumn *> &Columns)
{
    QByteArray header = Lead;
    for (const TStatColumn *c : Columns)
        header += ',' + QByteArray(c->Name);
    return header;
}

// "sweep,spikes,...": the header of --stats.
inline QByteArray SweepHeader()
{
    return Header("sweep", SweepColumns());
}

// "current_pA,spikes,...": the header of --fi.
inline QByteArray FiHeader()
{
    return Header("current_pA", FiColumns());
}

// A row of --stats or --fi (after its header's first column) read by the
// columns' names; Lead names that first column.
inline std::map<std::string, QByteArray> Fields(const QByteArray &Row, const std::vector<const TStatColumn *> &Columns,
                                                const char *Lead)
{
    std::map<std::string, QByteArray> named;
    const QList<QByteArray> f = Row.split(',');
    if (f.size() != qsizetype(Columns.size()) + 1)
        return named; // not a row of these columns: every lookup fails
    named[Lead] = f[0];
    for (std::size_t i = 0; i < Columns.size(); ++i)
        named[Columns[i]->Name] = f[qsizetype(i) + 1];
    return named;
}

// The row Values names, every other column empty: how the tool writes a
// field that does not exist.
inline QByteArray RowOf(const QByteArray &Lead, const std::vector<const TStatColumn *> &Columns,
                        const std::map<std::string, QByteArray> &Values)
{
    QByteArray row = Lead;
    for (const TStatColumn *c : Columns) {
        const auto v = Values.find(c->Name);
        row += ',' + (v == Values.end() ? QByteArray() : v->second);
    }
    return row;
}
