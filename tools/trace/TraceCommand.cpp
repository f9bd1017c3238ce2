#include "TraceCommand.h"

#include "FigureCommand.h"
#include "RunCommand.h"

QStringList TraceArguments(const TTraceOptions &o)
{
    QStringList a;
    for (const std::string &word : RunArguments(o))
        a << QString::fromStdString(word);
    if (o.Csv && !o.PlotFile.isEmpty())
        a << QStringLiteral("--csv"); // without a picture the rows are printed anyway
    if (o.Spikes)
        a << QStringLiteral("--spikes");
    if (o.Stats)
        a << QStringLiteral("--stats");
    if (o.Rheobase)
        a << QStringLiteral("--rheobase");
    if (!o.PlotFile.isEmpty()) {
        a << QStringLiteral("--plot") << o.PlotFile;
        for (const std::string &word : FigureArguments(o.Figure))
            a << QString::fromStdString(word);
    }
    return a;
}

QString ShellCommand(const QStringList &Words)
{
    std::vector<std::string> words;
    for (const QString &w : Words)
        words.push_back(w.toStdString());
    return QString::fromStdString(ShellCommand(words));
}
