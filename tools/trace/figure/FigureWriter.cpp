#include "FigureWriter.h"

#include "FigurePainter.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

std::optional<TFigureFormat> FigureFormatOf(const QString &FileName)
{
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return TFigureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return TFigureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return TFigureFormat::Pdf;
    return std::nullopt;
}

namespace {

// QSvgGenerator and QPdfWriter do not report a failed write; the device
// does, by a new error string.
bool DeviceFailed(const QIODevice &Device, const QString &Before, QString &Error)
{
    if (Device.errorString() == Before)
        return false;
    Error = Device.errorString();
    return true;
}

} // namespace

bool WriteFigure(const TFigure &F, TFigureFormat Format, QSize Size, double Scale, QIODevice &Device, QString &Error)
{
    const QString before = Device.errorString();
    // A vector format: the figure painted straight onto its generator, then
    // whatever the generator met on Device.
    auto paintOn = [&](QPaintDevice &Generator, const QString &Name) {
        QPainter p;
        if (!p.begin(&Generator)) {
            Error = QStringLiteral("the %1 could not be started").arg(Name);
            return false;
        }
        PaintFigure(p, F, QSizeF(Size));
        p.end();
        return !DeviceFailed(Device, before, Error);
    };
    switch (Format) {
    case TFigureFormat::Png: {
        const QSize pixels(int(std::lround(Size.width() * Scale)), int(std::lround(Size.height() * Scale)));
        QImage image(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(Scale);
        const int dotsPerMeter = int(std::lround(96 / 0.0254 * Scale));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        {
            QPainter p(&image);
            PaintFigure(p, F, QSizeF(Size));
        }
        QImageWriter writer(&Device, "png");
        writer.setText(QStringLiteral("Title"), F.Title);
        if (!writer.write(image)) {
            Error = Device.errorString() != before ? Device.errorString() : writer.errorString();
            return false;
        }
        return !DeviceFailed(Device, before, Error);
    }
    case TFigureFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&Device);
        svg.setSize(Size);
        svg.setViewBox(QRect(QPoint(0, 0), Size));
        svg.setTitle(F.Title);
        svg.setDescription(QStringLiteral("Drawn by quillet-trace"));
        return paintOn(svg, QStringLiteral("SVG"));
    }
    case TFigureFormat::Pdf: {
        QPdfWriter pdf(&Device);
        pdf.setResolution(72); // one unit of the figure is one point
        pdf.setPageSize(QPageSize(QSizeF(Size), QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(F.Title);
        pdf.setCreator(QStringLiteral("quillet-trace"));
        return paintOn(pdf, QStringLiteral("PDF"));
    }
    }
    return false;
}
