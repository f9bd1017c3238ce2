#include "TraceOptionRules.h"

#include "RunPool.h"

#include <cmath>

std::vector<TNumberRule> Rules(TTraceOptions &o)
{
    std::vector<TNumberRule> rules;
    for (std::size_t i = 0; i < ConstantRules.size(); ++i)
        rules.push_back({&ConstantParameter(i), &o.Constants[i]});
    rules.push_back({&ParameterOf(TParam::vpeak), &o.vpeak});
    rules.push_back({&ParameterOf(TParam::current), &o.Current});
    rules.push_back({&ParameterOf(TParam::outside), &o.Outside});
    rules.push_back({&ParameterOf(TParam::v0), &o.V0});
    rules.push_back({&ParameterOf(TParam::u0), &o.U0});
    rules.push_back({&ParameterOf(TParam::sweeps), &o.Sweeps});
    rules.push_back({&ParameterOf(TParam::seed), &o.SeedOption});
    rules.push_back({&JobsParameter(), &o.Jobs});
    return rules;
}

QString Name(const TNumberRule &r)
{
    return QString::fromUtf8(r.Parameter->Name.data(), qsizetype(r.Parameter->Name.size()));
}

QString Describe(const TNumberRule &r)
{
    return QString::fromStdString(r.Parameter->RangeText());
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
