// The File menu's Picture size: the size Save picture draws at, one of the
// figure unit's places by name (a journal's column, a double column, a
// slide), a size typed, or the format's own (the window's chart; a PDF a
// double column), which quillet-trace draws without --size. A PDF takes a
// size in points, PNG and SVG in pixels.

#include "uQuillet.h"
#include "ui_uQuillet.h"

#include "FigureRequest.h"
#include "FigureSizes.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>

namespace {

// The menu's items: the format's own first, then the named sizes, then a
// size typed.
constexpr int OwnSize = 0;
constexpr int TypedSize = int(FigureSizes.size()) + 1;

} // namespace

void TfrmQuillet::LoadPictureSizeMenu()
{
    QMenu *menu = new QMenu(tr("Picture &size"), this);
    menu->setObjectName(QStringLiteral("mnuPictureSize"));
    ui->mnuFile->insertMenu(ui->mnuSaveData, menu);
    FPictureSizeItems = new QActionGroup(this);
    FPictureSizeItems->setExclusive(true);
    auto add = [&](const QString &Text, const char *Name, int Index) {
        QAction *a = menu->addAction(Text);
        a->setObjectName(QLatin1String(Name));
        a->setCheckable(true);
        a->setData(Index);
        FPictureSizeItems->addAction(a);
        return a;
    };
    const QSize screen = DefaultFigureSize(TFigureFormat::Png), page = DefaultFigureSize(TFigureFormat::Pdf);
    add(tr("&1  The window's chart: %1×%2 px (a PDF %3×%4 pt)")
            .arg(screen.width())
            .arg(screen.height())
            .arg(page.width())
            .arg(page.height()),
        "mnuPictureSizeWindow", OwnSize)
        ->setChecked(true);
    int index = 1;
    for (const TFigureSize &s : FigureSizes) {
        add(tr("&%1  %2: %3×%4 px (a PDF %5×%6 pt)")
                .arg(index + 1)
                .arg(QCoreApplication::translate("TFigureSize", s.Where))
                .arg(s.Pixels.width())
                .arg(s.Pixels.height())
                .arg(s.Points.width())
                .arg(s.Points.height()),
            qPrintable(QStringLiteral("mnuPictureSize_%1").arg(QLatin1String(s.Name))), index);
        ++index;
    }
    FPictureSizeTyped = add(QString(), "mnuPictureSizeTyped", TypedSize);
    ShowTypedPictureSize();
    connect(FPictureSizeItems, &QActionGroup::triggered, this, [this](QAction *a) {
        if (a->data().toInt() == TypedSize && !AskPictureSize())
            FPictureSizeItems->actions().at(FPictureSize)->setChecked(true); // cancelled: the size before
        else
            FPictureSize = a->data().toInt();
    });
}

void TfrmQuillet::ShowTypedPictureSize()
{
    FPictureSizeTyped->setText(FTypedPictureSize.isValid() ? tr("&%1  Typed: %2×%3 (px; a PDF pt)…")
                                                                 .arg(TypedSize + 1)
                                                                 .arg(FTypedPictureSize.width())
                                                                 .arg(FTypedPictureSize.height())
                                                           : tr("&%1  Typed…").arg(TypedSize + 1));
}

// A width and a height within quillet-trace's bounds of --size; false: cancelled.
bool TfrmQuillet::AskPictureSize()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("PictureSizeDialog"));
    dialog.setWindowTitle(tr("Picture size"));
    auto *form = new QFormLayout(&dialog);
    const QSize start = FTypedPictureSize.isValid() ? FTypedPictureSize : DefaultFigureSize(TFigureFormat::Png);
    auto spin = [&](const char *Name, int From, int To, int Value) {
        auto *s = new QSpinBox(&dialog);
        s->setObjectName(QLatin1String(Name));
        s->setRange(From, To);
        s->setValue(Value);
        return s;
    };
    QSpinBox *width = spin("sbPictureWidth", MinPlotWidth, MaxPlotSide, start.width());
    QSpinBox *height = spin("sbPictureHeight", MinPlotHeight, MaxPlotSide, start.height());
    form->addRow(tr("&Width:"), width);
    form->addRow(tr("&Height:"), height);
    auto *units = new QLabel(tr("Pixels in a PNG or SVG picture, points (1/72 inch) in a PDF."), &dialog);
    units->setWordWrap(true);
    form->addRow(units);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    width->setFocus();
    width->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    FTypedPictureSize = QSize(width->value(), height->value());
    ShowTypedPictureSize();
    return true;
}

std::optional<QSize> TfrmQuillet::PictureSize(TFigureFormat Format) const
{
    if (FPictureSize == OwnSize)
        return std::nullopt; // quillet-trace's own, without --size
    if (FPictureSize == TypedSize)
        return FTypedPictureSize;
    return FigureSizeIn(FigureSizes[std::size_t(FPictureSize - 1)], Format);
}
