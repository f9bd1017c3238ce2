#include "TraceFigureOptions.h"

#include "TraceOptionRules.h"

#include "FigureSizes.h"
#include "FileNames.h"
#include "NumberText.h"

#include <QFileInfo>
#include <QStringList>

std::optional<QString> ParseFigureOptions(const QCommandLineParser &Parser, TTraceOptions &o)
{
    auto isSet = [&](const char *name) { return Parser.isSet(QLatin1String(name)); };
    auto value = [&](const char *name) { return Parser.value(QLatin1String(name)); };
    const bool plot = !o.PlotFile.isEmpty();
    const bool phase = o.Figure.View == TFigureKind::Phase;

    if (isSet("currents")) {
        const QString text = value("currents");
        if (text == QLatin1String("book")) {
            if (!o.Preset || o.Preset->BookCurrents.empty()) {
                QStringList names;
                for (const TPreset &p : Presets)
                    if (!p.BookCurrents.empty())
                        names << QLatin1String(p.Name);
                return QStringLiteral("--currents book takes the published currents of a preset; give --preset with "
                                      "one of %1 as well.")
                    .arg(names.join(QStringLiteral(", ")));
            }
            o.Currents = o.Preset->BookCurrents;
            o.BookBurst = !o.Preset->BurstAfter.empty();
        } else {
            const QStringList parts = text.split(QLatin1Char(','));
            for (const QString &part : parts) {
                const std::optional<double> v = ToNumber(part);
                if (!v || !ParameterOf(TParam::current).Admits(*v) || parts.size() > MaxCurrents)
                    return QStringLiteral(
                               "--currents expects 1 to %1 currents in pA from %2 to %3, separated by commas "
                               "(or 'book' with --preset), not %4.")
                        .arg(MaxCurrents)
                        .arg(-MaxCurrent)
                        .arg(MaxCurrent)
                        .arg(Quoted(text));
                o.Currents.push_back(*v);
            }
        }
        if (o.Current)
            return QStringLiteral("--currents and --current both set the current; give one of them.");
        if (o.Fi)
            return QStringLiteral("--currents has no meaning with --fi, which runs its own currents.");
        if (phase)
            return QStringLiteral("--currents draws a time panel per current; the phase view draws one current.");
    }

    if (isSet("panels")) {
        const QString text = value("panels");
        const QStringList parts = text.split(QLatin1Char(','));
        for (const QString &part : parts)
            if (!PanelNamed(part.toStdString()) || parts.count(part) > 1)
                return QStringLiteral("--panels expects some of v, u and I, each once, separated by commas, not %1.")
                    .arg(Quoted(text));
        for (const QString &part : parts) // drawn from the top in PanelOrder
            o.Figure.Panels.Add(*PanelNamed(part.toStdString()));
        if (!plot)
            return QStringLiteral("--panels chooses the panels of --plot; give --plot FILE as well.");
        if (phase || o.Fi)
            return QStringLiteral(
                "--panels chooses the time view's panels; --phase and --fi draw pictures of their own.");
        if (!o.Currents.empty())
            return QStringLiteral("--panels has no meaning with --currents, which draws v for each current.");
    }

    if (isSet("scale")) {
        const QString text = value("scale");
        const std::optional<double> v = ToNumber(text);
        if (!v || *v < MinPlotScale || *v > MaxPlotScale)
            return QStringLiteral("--scale expects the PNG's pixel density, a number from %1 to %2, not %3.")
                .arg(MinPlotScale)
                .arg(MaxPlotScale)
                .arg(Quoted(text));
        o.Figure.Scale = *v;
        const QSize size = o.Figure.Size.value_or(DefaultFigureSize(TFigureFormat::Png));
        if (size.width() * *v > MaxPlotPixels || size.height() * *v > MaxPlotPixels)
            return QStringLiteral(
                       "--scale %1 with --size %2x%3 asks for more than %4 pixels a side; choose a smaller one.")
                .arg(text)
                .arg(size.width())
                .arg(size.height())
                .arg(MaxPlotPixels);
        if (!plot || QFileInfo(o.PlotFile).suffix().toLower() != QLatin1String("png"))
            return QStringLiteral("--scale sets the pixel density of a PNG picture; give --plot FILE.png as well.");
    }

    if (isSet("title")) {
        const QString text = value("title");
        o.Figure.Title = text == QLatin1String("none") ? QString() : text;
        if (!plot)
            return QStringLiteral("--title names the picture of --plot; give --plot FILE as well.");
    }

    if (isSet("font-size")) {
        const QString text = value("font-size");
        const std::optional<double> v = ToNumber(text);
        if (!v || *v < MinFontPt || *v > MaxFontPt)
            return QStringLiteral("--font-size expects the text's size in points, a number from %1 to %2, not %3.")
                .arg(MinFontPt)
                .arg(MaxFontPt)
                .arg(Quoted(text));
        o.Figure.FontPt = *v;
        if (!plot)
            return QStringLiteral("--font-size sizes the text of --plot; give --plot FILE as well.");
    }

    if (isSet("no-resets")) {
        o.Figure.Resets = false;
        if (!phase)
            return QStringLiteral("--no-resets leaves the reset lines out of the phase view; give --phase as well.");
    }
    return std::nullopt;
}
