#include "TraceOptions.h"

#include "ConstantsTable.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A number option and the range it accepts: the Constants panel's ranges
// (from its table), and the tool's own current and sweep count.
struct TNumberRule
{
    std::string Name;
    double Lo, Hi;
    bool Whole;
    std::string What; // for --help
    std::optional<float> *Field;
};

std::vector<TNumberRule> Rules(TTraceOptions &o)
{
    std::vector<TNumberRule> rules;
    for (std::size_t i = 0; i < ConstantRules.size(); ++i) {
        const TConstantRule &c = ConstantRules[i];
        rules.push_back({c.Name, c.Lo(), c.Hi(), c.Whole, c.What, &o.Constants[i]});
    }
    rules.push_back({"vpeak", 0, 100, false, "spike cutoff, mV (default 35)", &o.vpeak});
    rules.push_back({"current", 0, 1000, false, "input current inside the window, pA", &o.Current});
    rules.push_back({"sweeps", 1, 100000, true, "number of sweeps to run", &o.Sweeps});
    return rules;
}

QString Describe(const TNumberRule &r)
{
    return QStringLiteral("%1 from %2 to %3")
        .arg(r.Whole ? QStringLiteral("a whole number") : QStringLiteral("a number"))
        .arg(r.Lo)
        .arg(r.Hi);
}

// The decimal exponent of a number's leading digit, as written (so
// "0.00012e-3" gives -7); only asked for texts that std::from_chars matched.
long LeadingExponent(std::string_view Text)
{
    long exponent = 0;
    bool seenPoint = false, seenDigit = false;
    std::size_t i = 0;
    for (; i < Text.size() && Text[i] != 'e' && Text[i] != 'E'; ++i) {
        const char ch = Text[i];
        if (ch == '.')
            seenPoint = true;
        else if (ch >= '0' && ch <= '9') {
            if (!seenDigit && ch != '0') {
                seenDigit = true;
                exponent = 0;
            }
            if (seenDigit && !seenPoint)
                ++exponent;
            else if (!seenDigit && seenPoint)
                --exponent;
        }
    }
    long written = 0;
    if (i < Text.size()) {
        std::string_view e = Text.substr(i + 1);
        const bool negative = !e.empty() && e.front() == '-';
        if (!e.empty() && (e.front() == '-' || e.front() == '+'))
            e.remove_prefix(1);
        for (char ch : e)
            written = std::min(written * 10 + (ch - '0'), 100000L);
        if (negative)
            written = -written;
    }
    return exponent - 1 + written;
}

// Reads the whole text as a decimal number, strictly: an optional sign (one
// only), digits with an optional point and exponent, nothing else. A value
// too small for a double reads as zero; one too large is refused.
std::optional<double> ToNumber(const QString &Text)
{
    const QByteArray bytes = Text.toLatin1();
    std::string_view s(bytes.constData(), std::size_t(bytes.size()));
    if (Text.size() != bytes.size() || s.empty())
        return std::nullopt;
    if (s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || !(std::isdigit(uchar(s.front())) || s.front() == '.'
                       || (s.front() == '-' && bytes.front() != '+')))
        return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ptr != s.data() + s.size())
        return std::nullopt;
    if (ec == std::errc::result_out_of_range)
        return LeadingExponent(s) < 0 ? std::optional<double>(s.front() == '-' ? -0.0 : 0.0) : std::nullopt;
    if (ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ToWhole(const QString &Text)
{
    const std::optional<double> value = ToNumber(Text);
    if (!value || *value != std::floor(*value) || std::fabs(*value) > 1e9)
        return std::nullopt;
    return int(*value);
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
        "draws the last sweep (or the curve) as a figure.\n"
        "Every run starts as the program does: at rest (v = -60 mV, u = 0), then Start.\n\n"
        "The neuron:\n"
        "  --preset NAME   a published cell type's constants and current (see --list-presets);\n"
        "                  the options below override it\n");
    TTraceOptions none;
    for (const TNumberRule &r : Rules(none))
        text += QStringLiteral("  --%1 N%2%3 (%4)\n")
                    .arg(QString::fromStdString(r.Name))
                    .arg(QString(qMax(0, 10 - int(r.Name.size())), QLatin1Char(' ')))
                    .arg(QString::fromStdString(r.What))
                    .arg(Describe(r));
    text += QStringLiteral(
        "  --window LO:HI  sweep positions where the current flows, strictly between LO and HI\n"
        "                  (whole numbers, 1 <= LO <= HI <= 1000; default 1:1000)\n\n"
        "What to print (one of):\n"
        "  (none)          CSV rows: sweep,t_ms,I_pA,v_mV,u_pA,spike\n"
        "  --spikes        'sweep N:' and the spike times of each sweep\n"
        "  --stats         one CSV row per sweep: sweep,spikes,rate_hz,first_spike_ms,isi_mean_ms,isi_cv\n"
        "  --fi LO:HI:STEP an f-I curve: for each current from LO to HI pA in steps of STEP\n"
        "                  (within 0..1000, at most 1000 currents) the sweeps run from the start,\n"
        "                  and the last sweep's row: current_pA,spikes,rate_hz,first_spike_ms\n\n"
        "The statistics count the spikes while the current flows (sweep positions strictly\n"
        "between LO and HI, that is HI - LO - 1 ms):\n"
        "  spikes          the number of those spikes\n"
        "  rate_hz         spikes per second of that time: 1000 * spikes / (HI - LO - 1)\n"
        "  first_spike_ms  the sweep position of the first of them\n"
        "  isi_mean_ms     the mean interval between consecutive ones\n"
        "  isi_cv          the intervals' standard deviation divided by their mean\n"
        "A field is empty where its value does not exist (no spike; fewer than two spikes).\n\n"
        "Pictures:\n"
        "  --plot FILE     also draw the last sweep (with --fi: the curve) into FILE, PNG, SVG\n"
        "                  or PDF by its extension, titled with the cell, the current and the\n"
        "                  step; each spike is drawn to the cutoff; needs no display\n"
        "  --size WxH      the picture's size in pixels, for PDF in points (default 553x316);\n"
        "                  text and lines grow with it\n"
        "  --scale F       the PNG's pixel density, 0.5 to 4 (2 for a high-density screen)\n"
        "  --panels LIST   the time view's panels, some of v,u,I (default v,I), stacked in\n"
        "                  that order over one time axis\n"
        "  --currents LIST 1 to 8 currents in pA separated by commas, or 'book' for the\n"
        "                  preset's published ones: each runs from rest, with one panel of v\n"
        "                  each (and a block of --spikes, a current_pA column of --stats)\n"
        "  --phase         the phase plane (v against u) with the v- and u-nullclines and the\n"
        "                  equilibria at the current (filled: stable, open: unstable)\n"
        "  --no-resets     the phase plane without the dashed reset lines\n"
        "  With --fi the picture shows the initial rate (first interval) and the steady-state\n"
        "  rate (last interval) against the current, and the first current that fires.\n\n"
        "Other:\n"
        "  --list-presets  the cell types --preset offers, with their constants\n"
        "  --version       the program's version\n"
        "  --help          show this text\n\n");
    QStringList defaults;
    for (const TConstantRule &c : ConstantRules)
        defaults << QStringLiteral("%1 %2").arg(QLatin1String(c.Name)).arg(double(c.Value(c.DefaultPos)), 0, 'g', 15);
    text += QStringLiteral("Defaults: %1,\nvpeak 35, current 90, window 1:1000, one sweep.\n").arg(defaults.join(QStringLiteral(", ")));
    text += QStringLiteral(
        "Numbers are written with a decimal point whatever the locale; each float in\n"
        "its shortest form that reads back to the same single-precision value.\n"
        "A run of more than about a second shows its progress on stderr when that is a terminal.\n"
        "Exit codes: 0 done; 2 bad input (nothing is run, no file written); 3 the model\n"
        "diverged (the rows or spike times before it are written); 4 the output or the\n"
        "picture could not be written (a full disk, a closed output).\n");
    return text;
}

QString PresetTable()
{
    QString text = QStringLiteral("Cell types of the simple model with a fixed spike cutoff (Izhikevich, Dynamical\n"
                                  "Systems in Neuroscience, 2007, chapter 8):\n\n");
    QString header = QStringLiteral("%1").arg(QStringLiteral("preset"), -7);
    for (const TConstantRule &c : ConstantRules)
        header += QStringLiteral("%1").arg(QLatin1String(c.Name), 7);
    header += QStringLiteral("%1%2").arg(QStringLiteral("vpeak"), 7).arg(QStringLiteral("I_pA"), 7);
    text += header + QLatin1Char('\n');
    for (const TPreset &p : Presets) {
        QString row = QStringLiteral("%1").arg(QLatin1String(p.Name), -7);
        for (float v : p.Constants)
            row += QStringLiteral("%1").arg(double(v), 7, 'g', 6);
        row += QStringLiteral("%1%2").arg(double(p.vpeak), 7, 'g', 6).arg(double(p.Current), 7, 'g', 6);
        text += row + QLatin1Char('\n');
    }
    text += QLatin1Char('\n');
    for (const TPreset &p : Presets)
        text += QStringLiteral("%1  %2\n").arg(QLatin1String(p.Name), -3).arg(QLatin1String(p.Description));
    text += QStringLiteral("\nNot offered, as their published forms change the model's rules:\n");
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
        } else {
            const QStringList parts = text.split(QLatin1Char(','));
            for (const QString &part : parts) {
                const std::optional<double> v = ToNumber(part);
                if (!v || *v < 0 || *v > 1000 || parts.size() > 8)
                    return QStringLiteral("--currents expects 1 to 8 currents in pA from 0 to 1000, separated by commas "
                                          "(or 'book' with --preset), not %1.")
                        .arg(Quoted(text));
                o.Currents.push_back(float(*v));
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

} // namespace

std::optional<TTraceOptions> ParseTraceOptions(const QStringList &Args, QString &Error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    TTraceOptions o;
    const std::vector<TNumberRule> rules = Rules(o);
    for (const TNumberRule &r : rules)
        parser.addOption(QCommandLineOption(QString::fromStdString(r.Name), QString(), QStringLiteral("N")));
    for (const char *name : {"window", "preset", "fi", "plot", "size"})
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("VALUE")));
    for (const char *name : {"spikes", "stats", "phase", "list-presets", "version", "help"})
        parser.addOption(QCommandLineOption(QLatin1String(name)));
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
        *r.Field = float(*v);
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
        if (!lo || !hi || *lo < 1 || *lo > *hi || *hi > 1000)
            return refuse(QStringLiteral("--window expects LO:HI, whole numbers with "
                                         "1 <= LO <= HI <= 1000, not %1.")
                              .arg(Quoted(text)));
        o.WindowLo = *lo;
        o.WindowHi = *hi;
    }

    if (isSet("fi")) {
        const QString text = value("fi");
        const std::optional<std::vector<double>> n = Numbers(text, 3);
        const bool ok = n && (*n)[0] >= 0 && (*n)[0] <= (*n)[1] && (*n)[1] <= 1000 && (*n)[2] > 0;
        const double points = ok ? std::floor(((*n)[1] - (*n)[0]) / (*n)[2] + 1e-9) + 1 : 0;
        if (!ok || points > 1000)
            return refuse(QStringLiteral("--fi expects LO:HI:STEP in pA with 0 <= LO <= HI <= 1000, STEP > 0 "
                                         "and at most 1000 currents, not %1.")
                              .arg(Quoted(text)));
        o.Fi = TFiRange{(*n)[0], (*n)[1], (*n)[2], int(points)};
    }

    if (isSet("plot")) {
        o.PlotFile = value("plot");
        const QString suffix = QFileInfo(o.PlotFile).suffix().toLower();
        if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf"))
            return refuse(QStringLiteral("--plot expects a file name ending in .png, .svg or .pdf, not %1.").arg(Quoted(o.PlotFile)));
        const QFileInfo folder(QFileInfo(o.PlotFile).absolutePath());
        if (!folder.isDir() || !folder.isWritable())
            return refuse(QStringLiteral("--plot cannot write into the folder %1: it does not exist or is not writable.")
                              .arg(Quoted(folder.filePath())));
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
    if (int(o.Spikes) + int(o.Stats) + int(o.Fi.has_value()) > 1)
        return refuse(QStringLiteral("--spikes, --stats and --fi each choose what to print; give one of them."));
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
