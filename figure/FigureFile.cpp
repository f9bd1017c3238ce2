#include "FigureFile.h"

#include "FigureOfRun.h"
#include "FigureSizes.h"
#include "FileNames.h"
#include "WholeFile.h"

#include <QBuffer>

std::optional<QByteArray> PlotBytes(const TRunRequest &Run, const TFigureRequest &Figure, const TPlotData &Data,
                                    const QByteArray &Path, QString &Error)
{
    const TFigureFormat format = Figure.Format;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString why;
    const QSize size = Figure.Size.value_or(DefaultFigureSize(format));
    if (!WriteFigure(FigureFor(Run, Figure, Data), format, size, Figure.Scale, Figure.FontPt, buffer, why)
        || bytes.isEmpty()) {
        Error = QStringLiteral("cannot make the picture %1: %2. No file is written.")
                    .arg(QuotedName(Path), why.isEmpty() ? QStringLiteral("the writer made no data") : why);
        return std::nullopt;
    }
    return bytes;
}

bool WritePlot(const TRunRequest &Run, const TFigureRequest &Figure, const TPlotData &Data,
               const TPictureTarget &Target, QString &Error)
{
    // Made in memory first, so that a failure is known before any file is
    // touched; then written whole or not at all.
    const std::optional<QByteArray> bytes = PlotBytes(Run, Figure, Data, Target.Path, Error);
    return bytes && WriteWhole(Target, *bytes, Error);
}
