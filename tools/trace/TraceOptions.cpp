#include "TraceOptions.h"

#include "ConstantsTable.h"
#include "NumberText.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A number option and the range it accepts: the Constants panel's ranges
// (from its table), and the tool's own currents, start and sweep count.
struct TNumberRule
{
    std::string Name;
    double Lo, Hi;
    bool Whole;
    std::string What; // for --help
    std::optional<double> *Field;
};

// The spike cutoff of a run that does not set it: the model's default.
float DefaultVpeak()
{
    TNeuronModel m;
    m.ResetConstants();
    return m.vpeak;
}

std::vector<TNumberRule> Rules(TTraceOptions &o)
{
    std::vector<TNumberRule> rules;
    for (std::size_t i = 0; i < ConstantRules.size(); ++i) {
        const TConstantRule &c = ConstantRules[i];
        rules.push_back({c.Name, c.Lo(), c.Hi(), c.Whole, c.What, &o.Constants[i]});
    }
    rules.push_back({"vpeak", 0, 100, false, QStringLiteral("spike cutoff, mV (default %1)").arg(DefaultVpeak()).toStdString(), &o.vpeak});
    rules.push_back({"current", -2000, 2000, false, "current inside the window, pA, < 0 hyperpolarises", &o.Current});
    rules.push_back({"outside", -2000, 2000, false, "input current outside the window, pA (default 1)", &o.Outside});
    rules.push_back({"v0", -200, 100, false, "membrane potential at the start, mV", &o.V0});
    rules.push_back({"u0", -2000, 2000, false, "recovery variable at the start, pA (default 0)", &o.U0});
    rules.push_back({"sweeps", 1, 100000, true, "number of sweeps to run", &o.Sweeps});
    return rules;
}

// The steps --dt accepts: 1 ms divided by a whole number, with at most two
// decimals, so every time is written exactly.
constexpr int StepDivisors[] = {1, 2, 4, 5, 10, 20, 25, 50, 100};

QString Describe(const TNumberRule &r)
{
    return QStringLiteral("%1 from %2 to %3")
        .arg(r.Whole ? QStringLiteral("a whole number") : QStringLiteral("a number"))
        .arg(r.Lo)
        .arg(r.Hi);
}

// Text from the command line as a message may quote it: on one line, with
// control characters written as escapes.
QString Quoted(const QString &Text)
{
    QString q;
    for (const QChar ch : Text) {
        if (ch == QLatin1Char('\n'))
            q += QStringLiteral("\\n");
        else if (ch == QLatin1Char('\t'))
            q += QStringLiteral("\\t");
        else if (ch == QLatin1Char('\r'))
            q += QStringLiteral("\\r");
        else if (ch.category() == QChar::Other_Control)
            q += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        else
            q += ch;
    }
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

} // namespace

QString TraceUsage()
{
    QString text = QStringLiteral(
        "Usage: quillet-trace [options]\n"
        "Runs Quillet's sweeps without a window and prints what the chart would draw:\n"
        "CSV rows sweep,t_ms,I_pA,v_mV,u_pA,spike, or with --spikes the spike times, with\n"
        "--stats the firing statistics of each sweep, with --fi an f-I curve; --plot\n"
        "draws the last sweep (or the curve) as a figure, and prints nothing unless one\n"
        "of these outputs is named.\n"
        "A run starts as the program does (v = -60 mV, u = 0), or with --preset at the\n"
        "cell's rest (v = vr, u = 0), as the book's listings do; then Start. Every later\n"
        "sweep starts as the window's does: v = 0, u at its start value.\n\n"
        "The neuron:\n"
        "  --preset NAME   one of the seven cell types of Izhikevich (2007), chapter 8, in its\n"
        "                  published form: constants, cutoff, rules, sweep length, start and\n"
        "                  current (see --list-presets); the options below override them\n");
    TTraceOptions none;
    for (const TNumberRule &r : Rules(none))
        text += QStringLiteral("  --%1 N%2%3 (%4)\n")
                    .arg(QString::fromStdString(r.Name))
                    .arg(QString(qMax(0, 10 - int(r.Name.size())), QLatin1Char(' ')))
                    .arg(QString::fromStdString(r.What))
                    .arg(Describe(r));
    text += QStringLiteral(
        "  --window LO:HI  where the current flows: at the steps whose time lies strictly between\n"
        "                  LO and HI ms (whole numbers, 0 <= LO <= HI <= 1000; default %1:%2);\n"
        "                  a window past T counts only the part inside the sweep\n\n"
        "The integration:\n"
        "  --method M      window (default): the window's step, v first, then u from the new\n"
        "                  v, in single precision, scaled by the step; at 1 ms it is the\n"
        "                  window's to the bit. euler: forward Euler as the book's listings,\n"
        "                  both updates from the state at the start of the step, in double\n"
        "                  precision\n"
        "  --dt MS         the step: 1 (default), 0.5, 0.25, 0.2, 0.1, 0.05, 0.04, 0.02 or 0.01 ms\n"
        "                  (the book's figures use 0.25 with euler). A row is written at every\n"
        "                  step; its t_ms is the step's time n * dt; the row applies the\n"
        "                  current of that time, steps, and records the result; a spike is\n"
        "                  reported at the row whose step crossed the cutoff\n\n"
        "What to print (one of):\n"
        "  --csv           CSV rows: sweep,t_ms,I_pA,v_mV,u_pA,spike (the default without --plot)\n"
        "  --spikes        'sweep N:' and the spike times of each sweep\n"
        "  --stats         one CSV row per sweep: sweep,spikes,rate_hz,latency_ms,first_isi_ms,\n"
        "                  last_isi_ms,rate_initial_hz,rate_steady_hz,isi_mean_ms,isi_cv,adaptation\n"
        "  --fi LO:HI:STEP\n"
        "                  an f-I curve: for each current LO + i * STEP up to HI pA (within\n"
        "                  -2000..2000, at most three decimals, at most 1000 currents) the sweeps\n"
        "                  run from the start, and the last sweep's row: current_pA,spikes,\n"
        "                  rate_hz,rate_initial_hz,rate_steady_hz,latency_ms,repetitive\n\n"
        "The statistics count the spikes while the current flows: at the steps strictly between\n"
        "LO and HI that lie inside the sweep (T may end it early), that is for\n"
        "HI - LO - dt ms when the window lies inside the sweep.\n"
        "  spikes            the number of those spikes\n"
        "  rate_hz           spikes per second of that time: 1000 * spikes / time\n"
        "  latency_ms        from the first step with the current (LO + dt) to the first spike\n"
        "  first_isi_ms      the first interval between consecutive spikes\n"
        "  last_isi_ms       the last one\n"
        "  rate_initial_hz   1000 / first_isi_ms (the book's initial f-I curve)\n"
        "  rate_steady_hz    1000 / last_isi_ms (the book's steady-state f-I curve)\n"
        "  isi_mean_ms       the mean interval\n"
        "  isi_cv            the intervals' sample standard deviation (n - 1) divided by their mean\n"
        "  adaptation        (last_isi_ms - first_isi_ms) / (last_isi_ms + first_isi_ms)\n"
        "  repetitive        (--fi) 1 where at least two spikes fall in the window, else 0\n"
        "  current_pA        (--fi) the current in its shortest decimal form, as given\n"
        "A field is empty where its value does not exist: no time with current, no spike,\n"
        "fewer than two spikes (an interval), fewer than three (isi_cv, adaptation).\n\n"
        "Pictures:\n"
        "  --plot FILE     draw the last sweep (with --fi: the curve) into FILE, PNG, SVG or\n"
        "                  PDF by its extension, titled with the cell, the current, the method\n"
        "                  and the step; each spike is drawn to the cell's cutoff; needs no\n"
        "                  display. Alone it prints nothing; with --csv, --spikes, --stats or\n"
        "                  --fi it prints those as well.\n"
        "                  FILE is replaced whole once the picture is complete, or left as\n"
        "                  it was; a symbolic link is followed to the file it names, as\n"
        "                  the shell's > does. A folder, a FIFO, a device, a read-only file\n"
        "                  or a missing or unwritable folder is refused before anything runs\n"
        "  --size WxH      the picture's size in pixels, for PDF in points (default %3x%4);\n"
        "                  text and lines grow with it\n"
        "  --scale F       the PNG's pixel density, 0.5 to 4 (2 for a high-density screen)\n"
        "  --panels LIST   the time view's panels, some of v,u,I (default v,I), stacked in\n"
        "                  that order over one time axis\n"
        "  --currents LIST\n"
        "                  1 to 8 currents in pA (-2000 to 2000) separated by commas, or\n"
        "                  'book' with --preset for the currents of the book's figure: each\n"
        "                  runs from the start, with one panel of v each (and a block of\n"
        "                  --spikes, a current_pA column of --stats). For TC and RTN 'book'\n"
        "                  adds the figure's burst mode: the hyperpolarising step for the\n"
        "                  first 120 ms, then each of its currents (--list-presets); their\n"
        "                  statistics count the spikes after the step\n"
        "  --phase         the phase plane (v against u) with the v- and u-nullclines of the\n"
        "                  cell's rules and the equilibria at the current (filled: stable,\n"
        "                  open: unstable)\n"
        "  --no-resets     the phase plane without the dashed reset lines\n"
        "With --fi the picture shows the initial rate (first interval) and the steady-state\n"
        "rate (last interval) of the last sweep against the current, and the first current\n"
        "that fires.\n\n"
        "Other:\n"
        "  --list-presets  the cell types --preset offers: constants, rules, figures, currents\n"
        "  -V, --version   the program's version\n"
        "  -h, --help      show this text\n\n")
        .arg(none.WindowLo).arg(none.WindowHi).arg(none.PlotSize.width()).arg(none.PlotSize.height());
    QStringList defaults;
    for (const TConstantRule &c : ConstantRules)
        defaults << QStringLiteral("%1 %2").arg(QLatin1String(c.Name)).arg(double(c.Value(c.DefaultPos)), 0, 'g', 15);
    text += QStringLiteral("Defaults: %1,\nvpeak %2, current %3, outside 1, window %4:%5, method window, dt 1, sweeps %6.\n")
                .arg(defaults.join(QStringLiteral(", ")))
                .arg(DefaultVpeak())
                .arg(DefaultCurrent)
                .arg(none.WindowLo)
                .arg(none.WindowHi)
                .arg(DefaultSweeps);
    text += QStringLiteral(
        "Numbers are written with a decimal point whatever the locale; each float in\n"
        "its shortest form that reads back to the same single-precision value (with\n"
        "euler, to the same double), each time in its shortest decimal form.\n"
        "A run of more than about a second shows its progress on stderr when that is a terminal.\n"
        "Exit codes: 0 done; 2 bad input (nothing is run, no file written); 3 the model\n"
        "diverged (the rows or spike times before it are written); 4 the output or the\n"
        "picture could not be written (a full disk, a closed output or error stream).\n"
        "Ctrl-C or SIGTERM leaves no temporary file and wipes the progress bar.\n");
    return text;
}

namespace {

// "60, 70, 85, 100": currents in their shortest form.
QString Listed(const std::vector<double> &Values)
{
    QStringList parts;
    for (double v : Values)
        parts << QString::number(v, 'g', 15);
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString PresetTable()
{
    QString text = QStringLiteral("The seven cell types of the simple model in Izhikevich, Dynamical Systems in\n"
                                  "Neuroscience (2007), chapter 8, in their published forms (T is the book's sweep\n"
                                  "length, I_pA the current --preset uses; each starts at v = vr, u = 0):\n\n");
    QString header = QStringLiteral("%1").arg(QStringLiteral("preset"), -7);
    for (const TConstantRule &c : ConstantRules)
        header += QStringLiteral("%1").arg(QLatin1String(c.Name), 7);
    header += QStringLiteral("%1%2").arg(QStringLiteral("vpeak"), 7).arg(QStringLiteral("I_pA"), 7);
    text += header + QLatin1Char('\n');
    for (const TPreset &p : Presets) {
        QString row = QStringLiteral("%1").arg(QLatin1String(p.Name), -7);
        for (double v : p.Constants)
            row += QStringLiteral("%1").arg(v, 7, 'g', 6);
        row += QStringLiteral("%1%2").arg(p.vpeak, 7, 'g', 6).arg(p.Current, 7, 'g', 6);
        text += row + QLatin1Char('\n');
    }
    for (const TPreset &p : Presets) {
        text += QStringLiteral("\n%1  %2\n").arg(QLatin1String(p.Name), -3).arg(QLatin1String(p.Description));
        text += QStringLiteral("     %1: %2 pA over %3 ms\n").arg(QLatin1String(p.Figure), Listed(p.BookCurrents)).arg(p.Constants.back());
        if (!p.Rule->Plain())
            text += QStringLiteral("     rules: %1\n").arg(QLatin1String(p.Rule->Text));
        if (!p.BurstAfter.empty())
            text += QStringLiteral("     burst mode: %1 pA for the first %2 ms, then %3 pA (--current %1 --window 0:%2 "
                                   "--outside %4 --T %5)\n")
                        .arg(p.BurstCurrent)
                        .arg(p.BurstMs)
                        .arg(Listed(p.BurstAfter))
                        .arg(p.BurstAfter[p.BurstAfter.size() / 2])
                        .arg(p.BurstT);
    }
    text += QStringLiteral("\nNot offered:\n");
    for (const char *why : PresetsLeftOut)
        text += QStringLiteral("  %1\n").arg(QLatin1String(why));
    return text;
}

namespace {

// Splits "A:B" or "A:B:C" into numbers; nullopt unless there are N of them.
std::optional<std::vector<double>> Numbers(const QString &Text, int N)
{
    const QStringList parts = Text.split(QLatin1Char(':'));
    if (parts.size() != N)
        return std::nullopt;
    std::vector<double> values;
    for (const QString &p : parts) {
        const std::optional<double> v = ToNumber(p);
        if (!v)
            return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

// A number as whole units of 10^-Decimals, for the fewest decimals up to
// three that hold it exactly.
std::optional<std::pair<long long, int>> Decimal(double Value)
{
    double scale = 1;
    for (int decimals = 0; decimals <= 3; ++decimals, scale *= 10) {
        const double units = std::nearbyint(Value * scale);
        if (std::fabs(Value * scale - units) <= 1e-9 * std::max(1.0, std::fabs(units)))
            return std::pair<long long, int>{(long long)units, decimals};
    }
    return std::nullopt;
}

// The figure's options: --currents, --panels, --scale, --no-resets. A
// message when one is bad or does not fit the others.
std::optional<QString> ParseFigureOptions(const QCommandLineParser &Parser, TTraceOptions &o)
{
    auto isSet = [&](const char *name) { return Parser.isSet(QLatin1String(name)); };
    auto value = [&](const char *name) { return Parser.value(QLatin1String(name)); };
    const bool plot = !o.PlotFile.isEmpty();

    if (isSet("currents")) {
        const QString text = value("currents");
        if (text == QLatin1String("book")) {
            if (!o.Preset || o.Preset->BookCurrents.empty()) {
                QStringList names;
                for (const TPreset &p : Presets)
                    if (!p.BookCurrents.empty())
                        names << QLatin1String(p.Name);
                return QStringLiteral("--currents book takes the published currents of a preset; give --preset with one of %1 as well.")
                    .arg(names.join(QStringLiteral(", ")));
            }
            o.Currents = o.Preset->BookCurrents;
            o.BookBurst = !o.Preset->BurstAfter.empty();
        } else {
            const QStringList parts = text.split(QLatin1Char(','));
            for (const QString &part : parts) {
                const std::optional<double> v = ToNumber(part);
                if (!v || *v < -2000 || *v > 2000 || parts.size() > 8)
                    return QStringLiteral("--currents expects 1 to 8 currents in pA from -2000 to 2000, separated by commas "
                                          "(or 'book' with --preset), not %1.")
                        .arg(Quoted(text));
                o.Currents.push_back(*v);
            }
        }
        if (o.Current)
            return QStringLiteral("--currents and --current both set the current; give one of them.");
        if (o.Fi)
            return QStringLiteral("--currents has no meaning with --fi, which runs its own currents.");
        if (o.Phase)
            return QStringLiteral("--currents draws a time panel per current; the phase view draws one current.");
    }

    if (isSet("panels")) {
        const QString text = value("panels");
        static const QStringList names{QStringLiteral("v"), QStringLiteral("u"), QStringLiteral("I")};
        const QStringList parts = text.split(QLatin1Char(','));
        for (const QString &part : parts)
            if (!names.contains(part) || parts.count(part) > 1)
                return QStringLiteral("--panels expects some of v, u and I, each once, separated by commas, not %1.")
                    .arg(Quoted(text));
        for (const QString &name : names) // drawn from the top in this order
            if (parts.contains(name))
                o.Panels << name;
        if (!plot)
            return QStringLiteral("--panels chooses the panels of --plot; give --plot FILE as well.");
        if (o.Phase || o.Fi)
            return QStringLiteral("--panels chooses the time view's panels; --phase and --fi draw pictures of their own.");
        if (!o.Currents.empty())
            return QStringLiteral("--panels has no meaning with --currents, which draws v for each current.");
    }

    if (isSet("scale")) {
        const QString text = value("scale");
        const std::optional<double> v = ToNumber(text);
        if (!v || *v < 0.5 || *v > 4)
            return QStringLiteral("--scale expects the PNG's pixel density, a number from 0.5 to 4, not %1.").arg(Quoted(text));
        o.PlotScale = *v;
        if (o.PlotSize.width() * *v > 8000 || o.PlotSize.height() * *v > 8000)
            return QStringLiteral("--scale %1 with --size %2x%3 asks for more than 8000 pixels a side; choose a smaller one.")
                .arg(text).arg(o.PlotSize.width()).arg(o.PlotSize.height());
        if (!plot || QFileInfo(o.PlotFile).suffix().toLower() != QLatin1String("png"))
            return QStringLiteral("--scale sets the pixel density of a PNG picture; give --plot FILE.png as well.");
    }

    if (isSet("no-resets")) {
        o.NoResets = true;
        if (!o.Phase)
            return QStringLiteral("--no-resets leaves the reset lines out of the phase view; give --phase as well.");
    }
    return std::nullopt;
}

std::optional<TFiRange> FiRange(const QString &Text)
{
    const std::optional<std::vector<double>> n = Numbers(Text, 3);
    if (!n || (*n)[0] < -2000 || (*n)[0] > (*n)[1] || (*n)[1] > 2000 || (*n)[2] <= 0)
        return std::nullopt;
    std::pair<long long, int> d[3];
    int decimals = 0;
    for (int i = 0; i < 3; ++i) {
        const auto x = Decimal((*n)[i]);
        if (!x)
            return std::nullopt;
        d[i] = *x;
        decimals = std::max(decimals, x->second);
    }
    long long units[3];
    for (int i = 0; i < 3; ++i) {
        units[i] = d[i].first;
        for (int j = d[i].second; j < decimals; ++j)
            units[i] *= 10;
    }
    if (units[2] <= 0)
        return std::nullopt;
    const long long points = (units[1] - units[0]) / units[2] + 1;
    if (points > 1000)
        return std::nullopt;
    return TFiRange{(*n)[0], (*n)[1], (*n)[2], int(points), units[0], units[2], decimals};
}

} // namespace

std::string TFiRange::CurrentText(int i) const
{
    const long long units = LoUnits + i * StepUnits;
    long long scale = 1;
    for (int j = 0; j < Decimals; ++j)
        scale *= 10;
    const unsigned long long whole = (unsigned long long)(units < 0 ? -units : units) / scale;
    unsigned long long fraction = (unsigned long long)(units < 0 ? -units : units) % scale;
    std::string text = std::to_string(whole);
    if (units < 0)
        text.insert(text.begin(), '-');
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, std::size_t(Decimals) - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += '.' + digits;
    }
    return text;
}

double TFiRange::Current(int i) const
{
    const std::string text = CurrentText(i);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<TTraceOptions> ParseTraceOptions(const QStringList &Args, QString &Error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    TTraceOptions o;
    const std::vector<TNumberRule> rules = Rules(o);
    for (const TNumberRule &r : rules)
        parser.addOption(QCommandLineOption(QString::fromStdString(r.Name), QString(), QStringLiteral("N")));
    for (const char *name : {"window", "preset", "fi", "plot", "size", "dt", "method"})
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("VALUE")));
    for (const char *name : {"csv", "spikes", "stats", "phase", "list-presets"})
        parser.addOption(QCommandLineOption(QLatin1String(name)));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("V"), QStringLiteral("version")}));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    for (const char *name : {"panels", "currents", "scale"})
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("VALUE")));
    parser.addOption(QCommandLineOption(QStringLiteral("no-resets")));

    if (!parser.parse(QStringList{QStringLiteral("quillet-trace")} + Args)) {
        Error = parser.errorText().replace(QLatin1Char('\n'), QStringLiteral("\\n"))
                + QStringLiteral(" See --help.");
        return std::nullopt;
    }
    const QStringList given = parser.optionNames(); // one entry per occurrence
    for (const QString &name : given)
        if (given.count(name) > 1) {
            Error = QStringLiteral("--%1 is given more than once; give each option once. See --help.").arg(name);
            return std::nullopt;
        }
    if (!parser.positionalArguments().isEmpty()) {
        Error = QStringLiteral("Unexpected argument %1: every value follows its option, "
                               "as in --T 500. See --help.")
                    .arg(Quoted(parser.positionalArguments().first()));
        return std::nullopt;
    }
    auto refuse = [&](const QString &Message) {
        Error = Message;
        return std::nullopt;
    };
    auto isSet = [&](const char *name) { return parser.isSet(QLatin1String(name)); };
    auto value = [&](const char *name) { return parser.value(QLatin1String(name)); };

    o.Help = isSet("help");
    o.Version = isSet("version");
    o.ListPresets = isSet("list-presets");
    o.Spikes = isSet("spikes");
    o.Stats = isSet("stats");
    o.Phase = isSet("phase");

    for (const TNumberRule &r : rules) {
        const QString name = QString::fromStdString(r.Name);
        if (!parser.isSet(name))
            continue;
        const QString text = parser.value(name);
        const std::optional<double> v = ToNumber(text);
        if (!v || *v < r.Lo || *v > r.Hi || (r.Whole && *v != std::floor(*v)))
            return refuse(QStringLiteral("--%1 expects %2, not %3.").arg(name, Describe(r), Quoted(text)));
        *r.Field = *v;
    }

    if (isSet("dt")) {
        const QString text = value("dt");
        const std::optional<double> dt = ToNumber(text);
        o.StepsPerMs = 0;
        if (dt && *dt > 0)
            for (int m : StepDivisors)
                if (std::fabs(*dt * m - 1) < 1e-12)
                    o.StepsPerMs = m;
        if (!o.StepsPerMs)
            return refuse(QStringLiteral("--dt expects a step in ms that divides 1 ms: 1, 0.5, 0.25, 0.2, 0.1, "
                                         "0.05, 0.04, 0.02 or 0.01, not %1.")
                              .arg(Quoted(text)));
    }
    if (isSet("method")) {
        const QString text = value("method");
        if (text != QLatin1String("window") && text != QLatin1String("euler"))
            return refuse(QStringLiteral("--method expects window or euler, not %1.").arg(Quoted(text)));
        o.Euler = text == QLatin1String("euler");
    }

    if (isSet("preset")) {
        const QString text = value("preset");
        o.Preset = FindPreset(text.toStdString());
        if (!o.Preset) {
            QStringList names;
            for (const TPreset &p : Presets)
                names << QLatin1String(p.Name);
            return refuse(QStringLiteral("--preset expects one of %1, not %2. See --list-presets.")
                              .arg(names.join(QStringLiteral(", ")), Quoted(text)));
        }
    }

    if (isSet("window")) {
        const QString text = value("window");
        const QStringList parts = text.split(QLatin1Char(':'));
        const std::optional<int> lo = parts.size() == 2 ? ToWhole(parts[0]) : std::nullopt;
        const std::optional<int> hi = parts.size() == 2 ? ToWhole(parts[1]) : std::nullopt;
        if (!lo || !hi || *lo < 0 || *lo > *hi || *hi > 1000)
            return refuse(QStringLiteral("--window expects LO:HI, whole numbers with "
                                         "0 <= LO <= HI <= 1000, not %1.")
                              .arg(Quoted(text)));
        o.WindowLo = *lo;
        o.WindowHi = *hi;
    }

    if (isSet("fi")) {
        const QString text = value("fi");
        const std::optional<TFiRange> fi = FiRange(text);
        if (!fi)
            return refuse(QStringLiteral("--fi expects LO:HI:STEP in pA with -2000 <= LO <= HI <= 2000, STEP > 0, "
                                         "at most three decimals and at most 1000 currents, not %1.")
                              .arg(Quoted(text)));
        o.Fi = fi;
    }

    if (isSet("plot")) {
        o.PlotFile = value("plot");
        const QString suffix = QFileInfo(o.PlotFile).suffix().toLower();
        if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf"))
            return refuse(QStringLiteral("--plot expects a file name ending in .png, .svg or .pdf, not %1.").arg(Quoted(o.PlotFile)));
    }
    if (isSet("size")) {
        const QString text = value("size");
        const QStringList parts = text.split(QLatin1Char('x'));
        const std::optional<int> w = parts.size() == 2 ? ToWhole(parts[0]) : std::nullopt;
        const std::optional<int> h = parts.size() == 2 ? ToWhole(parts[1]) : std::nullopt;
        if (!w || !h || *w < 200 || *w > 4000 || *h < 150 || *h > 4000)
            return refuse(QStringLiteral("--size expects WxH in pixels, 200 <= W <= 4000 and 150 <= H <= 4000, not %1.")
                              .arg(Quoted(text)));
        o.PlotSize = QSize(*w, *h);
    }

    if (const std::optional<QString> error = ParseFigureOptions(parser, o))
        return refuse(*error);

    // Options that exclude each other, or need another.
    if (int(isSet("csv")) + int(o.Spikes) + int(o.Stats) + int(o.Fi.has_value()) > 1)
        return refuse(QStringLiteral("--csv, --spikes, --stats and --fi each choose what to print; give one of them."));
    // A picture alone prints nothing; without one, the rows are the default.
    o.Csv = isSet("csv") || (!o.Spikes && !o.Stats && !o.Fi && o.PlotFile.isEmpty());
    if (o.Fi && o.Current)
        return refuse(QStringLiteral("--current has no meaning with --fi, which runs its own currents."));
    if (isSet("size") && o.PlotFile.isEmpty())
        return refuse(QStringLiteral("--size sizes the picture of --plot; give --plot FILE as well."));
    if (o.Phase && o.PlotFile.isEmpty())
        return refuse(QStringLiteral("--phase draws the picture of --plot in the phase view; give --plot FILE as well."));
    if (o.Phase && o.Fi)
        return refuse(QStringLiteral("--phase has no meaning with --fi, whose picture is the f-I curve."));
    return o;
}
