#include "TraceOptions.h"

#include <QCommandLineParser>

#include <charconv>
#include <cmath>

namespace {

// A number option and the range the Constants panel (or the window) allows.
struct TNumberRule
{
    const char *Name;
    double Lo, Hi;
    bool Whole;
    const char *What; // for --help
    std::optional<float> TTraceOptions::*Field;
};

constexpr TNumberRule Rules[] = {
    {"C", 1, 200, false, "membrane capacitance", &TTraceOptions::C},
    {"vr", -120, -1, false, "resting potential, mV", &TTraceOptions::vr},
    {"vt", -80, -1, false, "threshold potential, mV", &TTraceOptions::vt},
    {"k", 0.01, 2, false, "gain of the quadratic term", &TTraceOptions::k},
    {"a", 0.01, 0.3, false, "recovery rate, 1/ms", &TTraceOptions::a},
    {"b", -10, 10, false, "coupling of u to v", &TTraceOptions::b},
    {"c", -100, -1, false, "after-spike reset potential, mV", &TTraceOptions::c},
    {"d", 1, 200, false, "after-spike increment of u, pA", &TTraceOptions::d},
    {"T", 10, 1000, true, "sweep length, ms", &TTraceOptions::T},
    {"current", 0, 100, false, "input current inside the window, pA", &TTraceOptions::Current},
    {"sweeps", 1, 100000, true, "number of sweeps to run", &TTraceOptions::Sweeps},
};

QString Describe(const TNumberRule &r)
{
    return QStringLiteral("%1 from %2 to %3")
        .arg(r.Whole ? QStringLiteral("a whole number") : QStringLiteral("a number"))
        .arg(r.Lo)
        .arg(r.Hi);
}

// Parses the whole text as a float, as the model will hold it.
std::optional<float> ToFloat(const QString &Text)
{
    const QByteArray bytes = Text.trimmed().toLatin1();
    const char *first = bytes.constData();
    const char *last = first + bytes.size();
    if (first != last && *first == '+')
        ++first;
    float value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ToWhole(const QString &Text)
{
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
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
    for (const TNumberRule &r : Rules)
        text += QStringLiteral("  --%1 N%2%3 (%4)\n")
                    .arg(QLatin1String(r.Name))
                    .arg(QString(qMax(0, 10 - int(qstrlen(r.Name))), QLatin1Char(' ')))
                    .arg(QLatin1String(r.What))
                    .arg(Describe(r));
    text += QStringLiteral(
        "  --window LO:HI  sweep positions where the current flows, strictly between LO and HI\n"
        "                  (whole numbers, 1 <= LO <= HI <= 1000; default 1:1000)\n"
        "  --spikes        print 'sweep N:' and the spike times of each sweep instead of CSV\n"
        "  --help          show this text\n\n"
        "Defaults: C 100, vr -60, vt -40, k 0.7, a 0.03, b -2, c -50, d 100, T 1000,\n"
        "current 90, window 1:1000, one sweep.\n"
        "Exit codes: 0 done, 2 bad input, 3 the model diverged (every good row is written).\n");
    return text;
}

std::optional<TTraceOptions> ParseTraceOptions(const QStringList &Args, QString &Error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const TNumberRule &r : Rules)
        parser.addOption(QCommandLineOption(QLatin1String(r.Name), QString(), QStringLiteral("N")));
    parser.addOption(QCommandLineOption(QStringLiteral("window"), QString(), QStringLiteral("LO:HI")));
    parser.addOption(QCommandLineOption(QStringLiteral("spikes")));
    parser.addOption(QCommandLineOption(QStringLiteral("help")));

    if (!parser.parse(QStringList{QStringLiteral("quillet-trace")} + Args)) {
        Error = parser.errorText() + QStringLiteral(" See --help.");
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        Error = QStringLiteral("Unexpected argument '%1': every value follows its option, "
                               "as in --T 500. See --help.")
                    .arg(parser.positionalArguments().first());
        return std::nullopt;
    }

    TTraceOptions o;
    o.Help = parser.isSet(QStringLiteral("help"));
    o.Spikes = parser.isSet(QStringLiteral("spikes"));

    for (const TNumberRule &r : Rules) {
        const QString name = QLatin1String(r.Name);
        if (!parser.isSet(name))
            continue;
        const QString text = parser.values(name).constLast();
        const std::optional<float> value = ToFloat(text);
        if (!value || *value < float(r.Lo) || *value > float(r.Hi)
            || (r.Whole && *value != std::floor(*value))) {
            Error = QStringLiteral("--%1 expects %2, not '%3'.").arg(name, Describe(r), text);
            return std::nullopt;
        }
        o.*r.Field = *value;
    }

    if (parser.isSet(QStringLiteral("window"))) {
        const QString text = parser.values(QStringLiteral("window")).constLast();
        const QStringList parts = text.split(QLatin1Char(':'));
        const std::optional<int> lo = parts.size() == 2 ? ToWhole(parts[0]) : std::nullopt;
        const std::optional<int> hi = parts.size() == 2 ? ToWhole(parts[1]) : std::nullopt;
        if (!lo || !hi || *lo < 1 || *lo > *hi || *hi > 1000) {
            Error = QStringLiteral("--window expects LO:HI, whole numbers with "
                                   "1 <= LO <= HI <= 1000, not '%1'.")
                        .arg(text);
            return std::nullopt;
        }
        o.WindowLo = *lo;
        o.WindowHi = *hi;
    }
    return o;
}
