#include "TraceOptions.h"

#include "TraceFiRange.h"
#include "TraceFigureOptions.h"
#include "TraceOptionRules.h"

#include "ConstantsTable.h"
#include "Excitability.h"
#include "FigureSizes.h"
#include "FileNames.h"
#include "NumberText.h"
#include "RunCommand.h"
#include "RunPool.h"
#include "StatColumns.h"
#include "StimulusFile.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The options the parser knows, each number option's from its rule.
void Declare(QCommandLineParser &parser, const std::vector<TNumberRule> &rules)
{
    for (const TNumberRule &r : rules)
        parser.addOption(QCommandLineOption(Name(r), QString(), QStringLiteral("N")));
    for (const char *name :
         {"window", "preset", "fi", "plot", "size", "dt", "method", "tol", "stimulus", "out-dir", "bursts"})
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("VALUE")));
    for (const char *name : {"csv", "spikes", "spike-lines", "stats", "phase", "rheobase", "list-presets"})
        parser.addOption(QCommandLineOption(QLatin1String(name)));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("V"), QStringLiteral("version")}));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    for (const char *name : {"panels", "currents", "scale", "title", "font-size"})
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("VALUE")));
    parser.addOption(QCommandLineOption(QStringLiteral("no-resets")));
}

// Parses the command line: an option Qt's parser refuses, one given twice
// (--stimulus apart) or a stray argument is a message.
std::optional<QString> Read(QCommandLineParser &parser, const QStringList &Args)
{
    if (!parser.parse(QStringList{QStringLiteral("quillet-trace")} + Args))
        return parser.errorText().replace(QLatin1Char('\n'), QStringLiteral("\\n")) + QStringLiteral(" See --help.");
    // One entry per occurrence; sorted, a repeated option stands beside
    // itself, so a long command line of repeated --stimulus parses in
    // n log n time, not n squared.
    QStringList given = parser.optionNames();
    given.sort();
    for (qsizetype i = 1; i < given.size(); ++i)
        if (given[i] == given[i - 1] && given[i] != QLatin1String("stimulus"))
            return QStringLiteral("--%1 is given more than once; give each option once. See --help.").arg(given[i]);
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("Unexpected argument %1: every value follows its option, "
                              "as in --T 500. See --help.")
            .arg(Quoted(parser.positionalArguments().first()));
    return std::nullopt;
}

// The flags: what to print, the views, help, version and the presets.
void ReadFlags(const QCommandLineParser &parser, TTraceOptions &o)
{
    auto isSet = [&](const char *name) { return parser.isSet(QLatin1String(name)); };
    o.Help = isSet("help");
    o.Version = isSet("version");
    o.ListPresets = isSet("list-presets");
    o.Spikes = isSet("spikes");
    o.SpikeLines = isSet("spike-lines");
    o.Stats = isSet("stats");
    o.Rheobase = isSet("rheobase");
    if (isSet("phase"))
        o.Figure.View = TFigureKind::Phase;
}

// The number options, each checked against its parameter's range.
std::optional<QString> ReadNumbers(const QCommandLineParser &parser, const std::vector<TNumberRule> &rules)
{
    for (const TNumberRule &r : rules) {
        const QString name = Name(r);
        if (!parser.isSet(name))
            continue;
        const QString text = parser.value(name);
        const std::optional<double> v = ToNumber(text);
        if (!v || !r.Parameter->Admits(*v))
            return QStringLiteral("--%1 expects %2, not %3.").arg(name, Describe(r), Quoted(text));
        *r.Field = *v;
    }

    return std::nullopt;
}

// The run: the step, the method and its tolerance, the preset, the window.
std::optional<QString> ReadRun(const QCommandLineParser &parser, TTraceOptions &o)
{
    [[maybe_unused]] auto isSet = [&](const char *name) { return parser.isSet(QLatin1String(name)); };
    [[maybe_unused]] auto value = [&](const char *name) { return parser.value(QLatin1String(name)); };
    if (isSet("dt")) {
        const QString text = value("dt");
        const std::optional<double> dt = ToNumber(text);
        if (dt)
            o.StepsPerMs = StepsPerMsOf(*dt);
        if (!o.StepsPerMs)
            return QStringLiteral("--dt expects a step in ms that divides 1 ms: %1, not %2.")
                .arg(QString::fromStdString(StepList()), Quoted(text));
    }
    if (isSet("method")) {
        const QString text = value("method");
        o.Method = MethodNamed(text.toStdString());
        if (!o.Method)
            return QStringLiteral("--method expects exact, window or euler, not %1.").arg(Quoted(text));
    }
    if (isSet("bursts")) {
        const QString text = value("bursts");
        if (text == QLatin1String("isi"))
            o.Bursts = TBurstRule::IsiThreshold;
        else if (text == QLatin1String("surprise"))
            o.Bursts = TBurstRule::PoissonSurprise;
        else
            return QStringLiteral("--bursts expects isi or surprise, not %1.").arg(Quoted(text));
    }
    if (isSet("tol")) {
        const QString text = value("tol");
        const std::optional<double> tol = ToNumber(text);
        if (!tol || !(*tol >= MinTolerance && *tol <= MaxTolerance))
            return QStringLiteral("--tol expects the accurate method's tolerance, a number from %1, not %2.")
                .arg(QLatin1String(ToleranceRange.data(), qsizetype(ToleranceRange.size())), Quoted(text));
        o.Tolerance = *tol;
    }

    if (isSet("preset")) {
        const QString text = value("preset");
        o.Preset = FindPreset(text.toStdString());
        if (!o.Preset) {
            QStringList names;
            for (const TPreset &p : Presets)
                names << QLatin1String(p.Name);
            return QStringLiteral("--preset expects one of %1, not %2. See --list-presets.")
                .arg(names.join(QStringLiteral(", ")), Quoted(text));
        }
    }

    if (isSet("window")) {
        const QString text = value("window");
        const QStringList parts = text.split(QLatin1Char(':'));
        const std::optional<int> lo = parts.size() == 2 ? ToWhole(parts[0]) : std::nullopt;
        const std::optional<int> hi = parts.size() == 2 ? ToWhole(parts[1]) : std::nullopt;
        if (!lo || !hi || *lo < 0 || *lo > *hi || *hi > MaxSweepLength)
            return QStringLiteral("--window expects LO:HI, whole numbers with "
                                  "0 <= LO <= HI <= %1, not %2.")
                .arg(MaxSweepLength)
                .arg(Quoted(text));
        o.WindowLo = *lo;
        o.WindowHi = *hi;
    }

    return std::nullopt;
}

// What is printed or drawn: the f-I curve, the picture and its size.
std::optional<QString> ReadOutputs(const QCommandLineParser &parser, TTraceOptions &o)
{
    [[maybe_unused]] auto isSet = [&](const char *name) { return parser.isSet(QLatin1String(name)); };
    [[maybe_unused]] auto value = [&](const char *name) { return parser.value(QLatin1String(name)); };
    if (isSet("fi")) {
        const QString text = value("fi");
        const std::optional<TFiRange> fi = FiRange(text);
        if (!fi)
            return QStringLiteral("--fi expects %1, not %2.")
                .arg(QString::fromStdString(FiRangeExpected()), Quoted(text));
        o.Fi = fi;
    }

    if (isSet("plot")) {
        o.PlotFile = value("plot");
        const QString suffix = QFileInfo(o.PlotFile).suffix().toLower();
        if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf"))
            return QStringLiteral("--plot expects a file name ending in .png, .svg or .pdf, not %1.")
                .arg(Quoted(o.PlotFile));
        o.Figure.Format = FigureFormatOf(o.PlotFile).value_or(TFigureFormat::Png);
    }
    if (isSet("size")) {
        const QString text = value("size");
        if (const std::optional<TFigureSize> named = FigureSizeNamed(text)) {
            o.Figure.Size = FigureSizeIn(*named, FigureFormatOf(o.PlotFile).value_or(TFigureFormat::Png));
        } else {
            const QStringList parts = text.split(QLatin1Char('x'));
            const std::optional<int> w = parts.size() == 2 ? ToWhole(parts[0]) : std::nullopt;
            const std::optional<int> h = parts.size() == 2 ? ToWhole(parts[1]) : std::nullopt;
            if (!w || !h || *w < MinPlotWidth || *w > MaxPlotSide || *h < MinPlotHeight || *h > MaxPlotSide) {
                QStringList names;
                for (const TFigureSize &s : FigureSizes)
                    names << QLatin1String(s.Name);
                return QStringLiteral("--size expects WxH in pixels, %1 <= W <= %3 and %2 <= H <= %3, or "
                                      "one of %4, not %5.")
                    .arg(MinPlotWidth)
                    .arg(MinPlotHeight)
                    .arg(MaxPlotSide)
                    .arg(names.join(QStringLiteral(", ")), Quoted(text));
            }
            o.Figure.Size = QSize(*w, *h);
        }
    }

    return std::nullopt;
}

// Options that exclude each other or need another, and the stimuli (read
// here, after the outputs, so that a message names the first fault).
std::optional<QString> CheckCombinations(const QCommandLineParser &parser, TTraceOptions &o)
{
    [[maybe_unused]] auto isSet = [&](const char *name) { return parser.isSet(QLatin1String(name)); };
    [[maybe_unused]] auto value = [&](const char *name) { return parser.value(QLatin1String(name)); };
    if (isSet("out-dir")) {
        o.OutDir = value("out-dir");
        if (o.OutDir.isEmpty())
            return QStringLiteral("--out-dir expects a folder, not an empty name.");
        if (!(isSet("csv") || o.Spikes || o.Stats) || o.SpikeLines || o.Fi || o.Rheobase)
            return QStringLiteral("--out-dir writes some of --csv (rows.csv), --spikes (spikes.csv) and --stats "
                                  "(stats.csv) from one run; give one or more of those, and no other output.");
    } else if (int(isSet("csv")) + int(o.Spikes) + int(o.SpikeLines) + int(o.Stats) + int(o.Fi.has_value())
                   + int(o.Rheobase)
               > 1) {
        return QStringLiteral("--csv, --spikes, --spike-lines, --stats, --fi and --rheobase each choose what "
                              "to print; give one of them, or several with --out-dir.");
    }
    if (o.Rheobase && (o.Current || !o.PlotFile.isEmpty() || isSet("currents")))
        return QStringLiteral("--rheobase searches the current itself and draws nothing; give it without "
                              "--current, --currents and --plot.");
    for (const QString &text : parser.values(QStringLiteral("stimulus"))) {
        std::string why;
        const std::optional<TStimulus> stimulus = ParseStimulus(EncodeArgument(text).toStdString(), why);
        if (!stimulus)
            return QStringLiteral("--stimulus %1: %2.").arg(Quoted(text), QString::fromStdString(why));
        o.Stimuli.push_back(*stimulus);
    }
    if (!o.Stimuli.empty() && (o.Current || o.Outside || isSet("window") || isSet("currents") || o.Fi))
        return QString::fromLatin1(StimulusAlone);
    if (o.SeedOption && o.Stimuli.empty())
        return QStringLiteral("--seed seeds the noise of --stimulus noise:...; give --stimulus as well.");
    o.Seed = o.SeedOption ? std::uint64_t(*o.SeedOption) : DefaultSeed;
    if (isSet("tol") && o.MethodOrDefault() != TMethod::Exact)
        return QStringLiteral("--tol sets the tolerance of the accurate method; give --method exact (or "
                              "--preset) as well.");
    // A picture alone prints nothing; without one, the rows are the default.
    o.Csv = isSet("csv") || (!o.Spikes && !o.SpikeLines && !o.Stats && !o.Fi && !o.Rheobase && o.PlotFile.isEmpty());
    if (o.Fi && o.Current)
        return QStringLiteral("--current has no meaning with --fi, which runs its own currents.");
    if (isSet("size") && o.PlotFile.isEmpty())
        return QStringLiteral("--size sizes the picture of --plot; give --plot FILE as well.");
    const bool phase = o.Figure.View == TFigureKind::Phase;
    if (phase && o.PlotFile.isEmpty())
        return QStringLiteral("--phase draws the picture of --plot in the phase view; give --plot FILE as well.");
    if (phase && o.Fi)
        return QStringLiteral("--phase has no meaning with --fi, whose picture is the f-I curve.");
    return std::nullopt;
}

} // namespace

std::optional<TTraceOptions> ParseTraceOptions(const QStringList &Args, QString &Error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    TTraceOptions o;
    const std::vector<TNumberRule> rules = Rules(o);
    Declare(parser, rules);
    std::optional<QString> error = Read(parser, Args);
    if (!error) {
        ReadFlags(parser, o);
        error = ReadNumbers(parser, rules);
    }
    if (!error)
        error = ReadRun(parser, o);
    if (!error)
        error = ReadOutputs(parser, o);
    if (!error)
        error = ParseFigureOptions(parser, o);
    if (!error)
        error = CheckCombinations(parser, o);
    if (error) {
        Error = *error;
        return std::nullopt;
    }
    if (o.Fi)
        o.Figure.View = TFigureKind::Fi; // its picture is the curve
    return o;
}
