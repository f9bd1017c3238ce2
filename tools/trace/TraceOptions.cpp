#include "TraceOptions.h"

#include "ConstantsTable.h"

#include <QCommandLineParser>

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
    rules.push_back({"current", 0, 100, false, "input current inside the window, pA", &o.Current});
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
        "CSV rows sweep,t_ms,I_pA,v_mV,u_pA,spike (or, with --spikes, the spike times).\n"
        "The run starts as the program does: at rest (v = -60 mV, u = 0), then Start.\n\n"
        "Options:\n");
    TTraceOptions none;
    for (const TNumberRule &r : Rules(none))
        text += QStringLiteral("  --%1 N%2%3 (%4)\n")
                    .arg(QString::fromStdString(r.Name))
                    .arg(QString(qMax(0, 10 - int(r.Name.size())), QLatin1Char(' ')))
                    .arg(QString::fromStdString(r.What))
                    .arg(Describe(r));
    text += QStringLiteral(
        "  --window LO:HI  sweep positions where the current flows, strictly between LO and HI\n"
        "                  (whole numbers, 1 <= LO <= HI <= 1000; default 1:1000)\n"
        "  --spikes        print 'sweep N:' and the spike times of each sweep instead of CSV\n"
        "  --help          show this text\n\n");
    QStringList defaults;
    for (const TConstantRule &c : ConstantRules)
        defaults << QStringLiteral("%1 %2").arg(QLatin1String(c.Name)).arg(double(c.Value(c.DefaultPos)), 0, 'g', 15);
    text += QStringLiteral("Defaults: %1,\ncurrent 90, window 1:1000, one sweep.\n").arg(defaults.join(QStringLiteral(", ")));
    text += QStringLiteral(
        "Numbers are written with a decimal point whatever the locale; each float in\n"
        "its shortest form that reads back to the same single-precision value.\n"
        "Exit codes: 0 done; 2 bad input (nothing is run); 3 the model diverged (the\n"
        "rows or spike times before it are written); 4 the output could not be\n"
        "written (a full disk, a closed output).\n");
    return text;
}

std::optional<TTraceOptions> ParseTraceOptions(const QStringList &Args, QString &Error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    TTraceOptions o;
    const std::vector<TNumberRule> rules = Rules(o);
    for (const TNumberRule &r : rules)
        parser.addOption(QCommandLineOption(QString::fromStdString(r.Name), QString(), QStringLiteral("N")));
    parser.addOption(QCommandLineOption(QStringLiteral("window"), QString(), QStringLiteral("LO:HI")));
    parser.addOption(QCommandLineOption(QStringLiteral("spikes")));
    parser.addOption(QCommandLineOption(QStringLiteral("help")));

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

    o.Help = parser.isSet(QStringLiteral("help"));
    o.Spikes = parser.isSet(QStringLiteral("spikes"));

    for (const TNumberRule &r : rules) {
        const QString name = QString::fromStdString(r.Name);
        if (!parser.isSet(name))
            continue;
        const QString text = parser.value(name);
        const std::optional<double> value = ToNumber(text);
        if (!value || *value < r.Lo || *value > r.Hi || (r.Whole && *value != std::floor(*value))) {
            Error = QStringLiteral("--%1 expects %2, not %3.").arg(name, Describe(r), Quoted(text));
            return std::nullopt;
        }
        *r.Field = float(*value);
    }

    if (parser.isSet(QStringLiteral("window"))) {
        const QString text = parser.value(QStringLiteral("window"));
        const QStringList parts = text.split(QLatin1Char(':'));
        const std::optional<int> lo = parts.size() == 2 ? ToWhole(parts[0]) : std::nullopt;
        const std::optional<int> hi = parts.size() == 2 ? ToWhole(parts[1]) : std::nullopt;
        if (!lo || !hi || *lo < 1 || *lo > *hi || *hi > 1000) {
            Error = QStringLiteral("--window expects LO:HI, whole numbers with "
                                   "1 <= LO <= HI <= 1000, not %1.")
                        .arg(Quoted(text));
            return std::nullopt;
        }
        o.WindowLo = *lo;
        o.WindowHi = *hi;
    }
    return o;
}
