#include "TraceCommand.h"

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
    if (o.Fi)
        a << QStringLiteral("--fi")
          << QString::fromStdString(CommandNumber(o.Fi->Lo) + ":" + CommandNumber(o.Fi->Hi) + ":"
                                    + CommandNumber(o.Fi->Step));
    if (o.Rheobase)
        a << QStringLiteral("--rheobase");
    if (!o.PlotFile.isEmpty()) {
        a << QStringLiteral("--plot") << o.PlotFile;
        if (o.PlotSize)
            a << QStringLiteral("--size") << QStringLiteral("%1x%2").arg(o.PlotSize->width()).arg(o.PlotSize->height());
        if (o.Phase)
            a << QStringLiteral("--phase");
        if (!o.Panels.isEmpty())
            a << QStringLiteral("--panels") << o.Panels.join(QLatin1Char(','));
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
