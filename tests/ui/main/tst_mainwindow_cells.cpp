// The window's Cell menu: each cell type loads its constants exactly, its
// current's range and its sweep length, runs the accurate method a
// millisecond a tick and shows its firing after each sweep; the copied
// command runs the same sweep in quillet-trace; the plain model comes back
// as designed; the phase plane's nullclines follow the current; a file
// that cannot be written is said once while the sweep goes on.

#include "MainWindowFixture.h"
#include "MkRangeSlider.h"
#include "PhaseFacts.h"
#include "Presets.h"
#include "TestSuite.h"
#include "ValueSlider.h"
#include "uFiCurve.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace {

QString Labels(const TProgram &p)
{
    QStringList l;
    for (const char *n : {"lblC", "lblVr", "lblVt", "lblK", "lbla", "lblb", "lbl_c", "lbld", "lblT"})
        l << p.Label(n);
    return l.join('|');
}

void Choose(TProgram &p, const char *Item)
{
    p.Find<QAction>(Item)->trigger();
}

// Runs a sweep to its end: from Start, T + 2 ticks.
void RunSweep(TProgram &p)
{
    p.Click("btnStart");
    p.Tick(int(p.Model().T) + 2);
}

// Runs a shell command line in Folder; its standard output.
QByteArray Shell(const QString &Command, const QString &Folder)
{
    QProcess sh;
    sh.setWorkingDirectory(Folder);
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), Command});
    if (!sh.waitForFinished(60000) || sh.exitCode() != 0)
        qWarning("%s: %s", qPrintable(Command), sh.readAllStandardError().constData());
    return sh.readAllStandardOutput();
}

// Types Text into the field Field of the dialog that Open opens, as a
// person does (a click, select all, the keys, Return); the reason the
// dialog's line Error then shows (empty: taken), and Escape after it where
// ThenCancel. Without the dialog, the text is left untyped for the test to
// find.
QString TypeIntoDialog(const char *Field, const char *Error, const QString &Text, bool ThenCancel,
                       const std::function<void()> &Open)
{
    QString refusal;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        auto *edit = dialog ? dialog->findChild<QLineEdit *>(Field) : nullptr;
        if (!edit) {
            if (dialog)
                dialog->reject();
            return;
        }
        UserInput::Click(edit); // the focus where a person puts it
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, Text);
        QTest::keyClick(edit, Qt::Key_Return);
        refusal = dialog->findChild<QLabel *>(Error)->text();
        if (ThenCancel)
            QTest::keyClick(edit, Qt::Key_Escape);
    });
    Open();
    return refusal;
}

} // namespace

class TestMainWindowCells : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }
    void cells_data();
    void cells();
    void thePlainModelComesBack();
    void barsAndReset();
    void phasePlaneFollowsTheCurrent();
    void aFileThatCannotBeWritten();
    void savedDataWholeOrNotAtAll();
    void typedNamesStayAsTyped_data();
    void typedNamesStayAsTyped();
    void mouseCurrentOnTheCurrentAxis_data();
    void mouseCurrentOnTheCurrentAxis();
    void theMenuOpensOnTheCheckedCell();
    void pictureSizes_data();
    void pictureSizes();
    void tabReachesTheFiringLine();
    void aStimulusRunsAsTheToolRunsIt();
    void aConstantTyped();
    void aCellsPhasePlane();
};

void TestMainWindowCells::cells_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("burst");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QString>("slider"); // from, to, value
    QTest::addColumn<QString>("window"); // range slider: min, max, positions

    QTest::newRow("RS") << "mnuCellRS" << false << "C: 100|vr:-60|vt:-40|k: 0.7|a: 0.03|b: -2|c: -50|d: 100|T:520"
                        << "0 150 90"
                        << "0 520 0:520";
    QTest::newRow("IB") << "mnuCellIB" << false << "C: 150|vr:-75|vt:-45|k: 1.2|a: 0.01|b: 5|c: -56|d: 130|T:600"
                        << "0 600 500"
                        << "0 600 0:600";
    QTest::newRow("CH") << "mnuCellCH" << false << "C: 50|vr:-60|vt:-40|k: 1.5|a: 0.03|b: 1|c: -40|d: 150|T:210"
                        << "0 600 400"
                        << "0 210 0:210";
    QTest::newRow("LTS") << "mnuCellLTS" << false << "C: 100|vr:-56|vt:-42|k: 1|a: 0.03|b: 8|c: -53|d: 20|T:320"
                         << "0 300 200"
                         << "0 320 0:320";
    QTest::newRow("FS") << "mnuCellFS" << false << "C: 20|vr:-55|vt:-40|k: 1|a: 0.2|b: 0.025|c: -45|d: 0|T:100"
                        << "0 400 200"
                        << "0 100 0:100";
    QTest::newRow("TC") << "mnuCellTC" << false << "C: 200|vr:-60|vt:-50|k: 1.6|a: 0.01|b: 15|c: -60|d: 10|T:650"
                        << "-1500 300 100"
                        << "0 650 0:650";
    QTest::newRow("TC's burst mode") << "mnuCellTC" << true
                                     << "C: 200|vr:-60|vt:-50|k: 1.6|a: 0.01|b: 15|c: -60|d: 10|T:770"
                                     << "-1500 300 -1200"
                                     << "0 770 0:120";
    QTest::newRow("RTN") << "mnuCellRTN" << false << "C: 40|vr:-65|vt:-45|k: 0.25|a: 0.015|b: 10|c: -55|d: 50|T:650"
                         << "-400 200 70"
                         << "0 650 0:650";
    QTest::newRow("RTN's burst mode") << "mnuCellRTN" << true
                                      << "C: 40|vr:-65|vt:-45|k: 0.25|a: 0.015|b: 10|c: -55|d: 50|T:840"
                                      << "-400 200 -350"
                                      << "0 840 0:120";
}

// A cell as the menu loads it, a sweep of it, its firing in words, and the
// copied command, run by quillet-trace, with the same spike instants.
void TestMainWindowCells::cells()
{
    QFETCH(QString, item);
    QFETCH(bool, burst);
    QFETCH(QString, labels);
    QFETCH(QString, slider);
    QFETCH(QString, window);

    TProgram p;
    const QSize plainSize = p.Window.size();
    Choose(p, qPrintable(item));
    if (burst)
        Choose(p, "mnuBurstMode");
    const QString name = item.mid(7);
    QCOMPARE(p.Window.windowTitle(), QStringLiteral("Quillet (%1 Bit) - %2").arg(sizeof(void *) * 8).arg(name));
    QCOMPARE(Labels(p), labels);
    const TValueSlider *s = p.Find<TValueSlider>("slidCurrentIn");
    QCOMPARE(QStringLiteral("%1 %2 %3").arg(s->ValueFrom()).arg(s->ValueTo()).arg(s->Value()), slider);
    const TmkRangeSlider *rng = p.Find<TmkRangeSlider>("rngInput");
    QCOMPARE(
        QStringLiteral("%1 %2 %3:%4").arg(rng->Min()).arg(rng->Max()).arg(rng->MinPosition()).arg(rng->MaxPosition()),
        window);
    QCOMPARE(p.Chart().Scale2Y().RangeLow(), double(s->ValueFrom()));
    QCOMPARE(p.Chart().Scale2Y().RangeHigh(), double(s->ValueTo()));
    // The firing's line below the chart, the window as much taller.
    const QLabel *firing = p.Find<QLabel>("lblFiring");
    QVERIFY(firing->isVisible());
    QCOMPARE(p.Window.width(), plainSize.width());
    QCOMPARE(p.Window.height(), plainSize.height() + p.Window.statusBar()->height());
    QVERIFY(!p.Find<QAction>("mnuCopyCommand")->isEnabled()); // nothing to keep yet

    // A sweep: four rows a tick, the accurate method's.
    p.Click("btnStart");
    p.Tick(2);
    QCOMPARE(p.Window.Lab().DataCnt(), 2.0);
    QCOMPARE(p.Chart().LayerItemCount(2), 2 * (1 + 4));
    p.Tick(int(p.Model().T));
    QVERIFY(p.Window.LastSweep());
    const TLabRecord &last = *p.Window.LastSweep();
    QCOMPARE(last.Rows.size(), std::size_t(4 * p.Model().T + 1));
    QVERIFY(!last.Changed);
    QVERIFY(firing->text().startsWith(QStringLiteral("Last sweep: %1 spike").arg(last.Stats.Spikes)));
    QCOMPARE(firing->text().contains(QLatin1String("counted after the step")), burst);
    if (last.Stats.Bursts > 0)
        QVERIFY(firing->text().contains(QStringLiteral("; %1 burst").arg(last.Stats.Bursts)));
    QVERIFY(p.Timer());

    // The command on the clipboard, run in a shell, fires at the same instants.
    Choose(p, "mnuCopyCommand");
    const QString command = QGuiApplication::clipboard()->text();
    QVERIFY2(command.contains(QStringLiteral("--preset %1 ").arg(name)), qPrintable(command));
    QTemporaryDir folder;
    const QList<QByteArray> rows = Shell(command + QStringLiteral(" --spikes"), folder.path()).trimmed().split('\n');
    QCOMPARE(rows.value(0), QByteArray("sweep,current_pA,step_pA,t_ms"));
    QCOMPARE(rows.size() - 1, int(last.Spikes.size()));
    for (std::size_t i = 0; i < last.Spikes.size(); ++i)
        QCOMPARE(rows[int(i) + 1].split(',').last().toDouble(), last.Spikes[i].T);
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("quillet-%1%2.png").arg(name, burst ? "-burst" : ""))));

    // The firing line gives --stats' numbers of the same sweep, times to a
    // hundredth of a millisecond.
    const QList<QByteArray> stats = Shell(command + QStringLiteral(" --stats"), folder.path()).trimmed().split('\n');
    const QList<QByteArray> head = stats.value(0).split(','), row = stats.value(1).split(',');
    auto column = [&](const char *Name) { return row.value(head.indexOf(Name)); };
    auto ms = [](const QByteArray &v) { return QString::number(v.toDouble(), 'f', 2); };
    if (!column("first_isi_ms").isEmpty())
        QVERIFY2(firing->text().contains(QStringLiteral("first interval %1 ms").arg(ms(column("first_isi_ms")))),
                 qPrintable(firing->text()));
    if (!column("adaptation").isEmpty())
        QVERIFY2(
            firing->text().contains(
                QStringLiteral(", last %1 ms, adaptation %2").arg(ms(column("last_isi_ms")), ms(column("adaptation")))),
            qPrintable(firing->text()));
}

// After a cell, the plain model is the window as it started: the same
// constants, current, window, size and caption, the chart not yet drawn,
// Start to press; and its sweeps are the designed ones.
void TestMainWindowCells::thePlainModelComesBack()
{
    QString labels, state, title;
    QSize size;
    {
        TProgram fresh;
        labels = Labels(fresh);
        size = fresh.Window.size();
        state = RunState(fresh);
        title = fresh.Window.windowTitle();
    }

    TProgram p;
    Choose(p, "mnuCellCH");
    p.Find<QScrollBar>("sbC")->setValue(77);
    RunSweep(p);
    p.Tick(30);
    Choose(p, "mnuPlainModel");
    QCOMPARE(p.Window.windowTitle(), title);
    QCOMPARE(Labels(p), labels);
    QCOMPARE(p.Window.size(), size);
    QCOMPARE(RunState(p), state);
    QVERIFY(p.Chart().SuppressPaint());
    QVERIFY(!p.Window.statusBar()->isVisible());
    const TValueSlider *s = p.Find<TValueSlider>("slidCurrentIn");
    QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(s->ValueFrom()).arg(s->ValueTo()).arg(s->Value()).arg(s->StepSize()),
             QStringLiteral("0 100 90 0.25"));
    const TmkRangeSlider *rng = p.Find<TmkRangeSlider>("rngInput");
    QCOMPARE(
        QStringLiteral("%1 %2 %3 %4").arg(rng->Min()).arg(rng->Max()).arg(rng->MinPosition()).arg(rng->MaxPosition()),
        QStringLiteral("1 1000 1 1000"));
    QCOMPARE(p.Chart().Scale1Y().RangeLow(), -70.0);
    QCOMPARE(p.Chart().Scale2Y().RangeHigh(), 100.0);
    QCOMPARE(p.Chart().CrossHair1().PosX(), 1.0);

    // The designed first sweep from rest, then the next from v = 0.
    p.Click("btnStart");
    std::vector<long> spikes;
    for (int sweep = 0; sweep < 2; ++sweep) {
        p.Tick(1002);
        for (const TSpike &x : p.Window.LastSweep()->Spikes)
            spikes.push_back(x.N);
    }
    QCOMPARE(spikes, (std::vector<long>{60,  148, 236, 325, 411, 497, 586, 675, 764, 853, 941, 1,
                                        105, 193, 279, 363, 452, 539, 624, 708, 797, 883, 970}));
}

// A moved bar writes its own value and the cell keeps its rule; Reset
// brings back the cell's values exactly, without stopping the sweep.
void TestMainWindowCells::barsAndReset()
{
    TProgram p;
    Choose(p, "mnuCellFS");
    const TCellConstants book = p.Window.CellConstants();
    QCOMPARE(book.b, 0.025);
    QCOMPARE(book.d, 0.0);
    p.Click("btnStart");
    p.Tick(10);
    QScrollBar *d = p.Bar("sbD");
    p.OpenStatus();
    QVERIFY(UserInput::TabTo(d));
    UserInput::Key(d, Qt::Key_Right); // from 1, where 0 stands
    QCOMPARE(p.Label("lbld"), QStringLiteral("d: 2"));
    QCOMPARE(p.Window.CellConstants().d, 2.0);
    QCOMPARE(p.Window.CellConstants().b, 0.025);
    QCOMPARE(p.Window.Cell(), FindPreset("FS"));
    p.Tick(int(p.Model().T));
    QVERIFY(p.Window.LastSweep()->Changed);
    QCOMPARE(p.Window.LastSweep()->Setup.Constants.d, 2.0);
    QCOMPARE(p.Window.LastSweep()->Setup.Rule, &FsRule);

    p.Click("btnReset");
    QVERIFY(p.Window.CellConstants() == book);
    QCOMPARE(p.Label("lbld"), QStringLiteral("d: 0"));
    QVERIFY(p.Timer());
}

// The phase plane shows the nullclines and equilibria of the constants and
// current on screen, as the study computes them, and no current window.
void TestMainWindowCells::phasePlaneFollowsTheCurrent()
{
    TProgram p;
    for (const char *cell : {"mnuPlainModel", "mnuCellFS"}) {
        Choose(p, cell);
        p.ClickReadout("nlPhase");
        QCOMPARE(p.Chart().CrossHair1().Mode(), TCrossHairMode::chOff);
        TValueSlider *slider = p.Find<TValueSlider>("slidCurrentIn");
        for (int step = 0; step < 3; ++step) {
            TPhaseModel m;
            if (p.Window.Cell()) {
                m.K = p.Window.Cell()->Constants;
                m.Rule = *p.Window.Cell()->Rule;
            }
            m.I = slider->Value();
            const std::vector<TEquilibrium> eq = Equilibria(m);
            std::vector<QPointF> shown;
            for (const TChartGuide &g : p.Chart().Guides(4))
                if (g.Kind != TChartGuide::Line)
                    shown.push_back(g.Points.front());
            QCOMPARE(shown.size(), eq.size());
            for (std::size_t i = 0; i < eq.size(); ++i)
                QCOMPARE(shown[i], QPointF(eq[i].v, eq[i].u));
            QVERIFY(UserInput::TabTo(slider));
            UserInput::Key(slider, Qt::Key_Home); // 0 pA: the rest state shows
            if (step == 1)
                UserInput::Key(slider, Qt::Key_PageUp);
        }
        p.ClickReadout("nlPhase");
        QCOMPARE(p.Chart().CrossHair1().Mode(), TCrossHairMode::chVert);
    }
}

// A picture to a folder that does not exist, or of a kind not drawn: one
// message box says so, nothing is written, and the sweep goes on.
void TestMainWindowCells::aFileThatCannotBeWritten()
{
    TProgram p;
    Choose(p, "mnuCellCH");
    RunSweep(p);
    QTemporaryDir folder;
    for (const QString &file :
         {folder.filePath(QStringLiteral("none/ch.png")), folder.filePath(QStringLiteral("ch.gif"))}) {
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        Choose(p, "mnuSavePicture");
        QMessageBox *box = p.Window.findChild<QMessageBox *>(QStringLiteral("FileMessage"));
        QVERIFY(box && box->isVisible());
        QVERIFY2(box->text().startsWith(QLatin1String("The picture was not saved: ")), qPrintable(box->text()));
        QCOMPARE(p.Window.findChildren<QMessageBox *>().size(), 1);
        box->hide();
    }
    QVERIFY(QDir(folder.path()).isEmpty());
    QVERIFY(p.Timer());
    const double at = p.Window.Lab().DataCnt();
    p.Tick();
    QCOMPARE(p.Window.Lab().DataCnt(), at + 1);
}

// Save data writes the sweep's rows whole, through the writer every output
// uses: on a disk that takes no more (a file size limit, as a full disk
// fails) the file already there stays, one box says why, and no temporary
// file is left; then it is replaced, with the rows the tool prints.
void TestMainWindowCells::savedDataWholeOrNotAtAll()
{
    TProgram p;
    Choose(p, "mnuCellCH");
    RunSweep(p);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("ch.csv"));
    const QByteArray before("an earlier sweep's rows\n");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(before) == before.size());
    }
    // The name chosen, and the file's replacement confirmed (as Yes would).
    auto save = [&] {
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                dialog->setOption(QFileDialog::DontConfirmOverwrite);
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        Choose(p, "mnuSaveData");
    };
    auto content = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    rlimit was{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &was) == 0);
    const rlimit small{4096, was.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    save();
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = p.Window.findChild<QMessageBox *>(QStringLiteral("FileMessage"))) && box->isVisible());
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &was) == 0);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY2(box->text().startsWith(QLatin1String("The data were not saved: cannot write the data"))
                 && box->text().contains(QLatin1String("file too large")),
             qPrintable(box->text()));
    QCOMPARE(content(), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"ch.csv"});
    box->hide();

    save();
    QTRY_VERIFY2(content() != before, qPrintable(box->isVisible() ? box->text() : QStringLiteral("no message")));
    const QByteArray rows = content();
    QVERIFY2(rows.startsWith("sweep,t_ms,I_pA,v_mV,u_pA,spike\n1,0,"), rows.left(80).constData());
    QCOMPARE(rows.count('\n'), qsizetype(p.Window.LastSweep()->Rows.size()) + 1);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"ch.csv"});
}

// A name typed into the save dialog is shown as typed: markup in it (or in
// a folder's name) stays text in the message box, and a name with double
// quotes, which the dialog would read as a list of other names, is refused
// rather than saved under one of them.
void TestMainWindowCells::typedNamesStayAsTyped_data()
{
    QTest::addColumn<QString>("typed"); // into the dialog's name field, in the test's folder
    QTest::addColumn<QString>("said");

    QTest::newRow("markup in a missing folder's name") << "<b>bold</b>/<font color=red>x</font>.png"
                                                       << "<b>bold</b>/<font color=red>x</font>.png";
    QTest::newRow("quotes") << "my \"best\" run.png"
                            << "holds a double quote";
    QTest::newRow("a quoted list") << "\"a.png\" \"b.png\""
                                   << "holds a double quote";
}

void TestMainWindowCells::typedNamesStayAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, said);

    TProgram p;
    Choose(p, "mnuCellCH");
    RunSweep(p);
    QTemporaryDir folder;
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialog->setDirectory(folder.path());
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
        }
    });
    Choose(p, "mnuSavePicture");
    QMessageBox *box = p.Window.findChild<QMessageBox *>(QStringLiteral("FileMessage"));
    QVERIFY(box && box->isVisible());
    QVERIFY2(box->text().startsWith(QLatin1String("The picture was not saved: ")) && box->text().contains(said),
             qPrintable(box->text()));
    const QLabel *shown = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(shown);
    QCOMPARE(shown->textFormat(), Qt::PlainText);
    QCOMPARE(shown->text(), box->text());
    QVERIFY(QDir(folder.path()).isEmpty());
    // Nothing was saved in the folder the dialog started in either.
    QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("best.png"))));
}

QUILLET_TEST_MAIN(TestMainWindowCells, TTestApplication)

#include "tst_mainwindow_cells.moc"

// The Mouse "Current" read-out gives the current axis' value at the
// pointer's height: over a tick of the right axis it reads the tick's value.
void TestMainWindowCells::mouseCurrentOnTheCurrentAxis_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<double>>("ticks"); // pA, on the right axis
    QTest::newRow("TC") << "mnuCellTC" << QList<double>{-1500, -1200, -600, 0, 300};
    QTest::newRow("RTN") << "mnuCellRTN" << QList<double>{-400, -200, 0, 200};
    QTest::newRow("IB") << "mnuCellIB" << QList<double>{0, 100, 500, 600};
    QTest::newRow("plain model") << "mnuPlainModel" << QList<double>{0, 50, 100};
}

void TestMainWindowCells::mouseCurrentOnTheCurrentAxis()
{
    QFETCH(QString, item);
    QFETCH(QList<double>, ticks);
    TProgram p;
    Choose(p, qPrintable(item));
    TLayerChart &chart = p.Chart();
    const double x = chart.PlotRect().center().x();
    for (double pa : ticks) {
        // The tick's row: the pixel whose centre is nearest its height.
        const int y = int(std::lround(chart.ValueToPixel(2, 0, pa).y()));
        QTest::mouseMove(&chart, QPoint(int(x), y));
        // Within half a pixel of the axis' height, read on the current axis.
        const double perPixel = (chart.Scale2Y().RangeHigh() - chart.Scale2Y().RangeLow()) / chart.PlotRect().height();
        QVERIFY2(std::fabs(p.Readout("nlMouseCurrent")->Value() - pa) <= perPixel,
                 qPrintable(QStringLiteral("%1 pA read as %2").arg(pa).arg(p.Readout("nlMouseCurrent")->Value())));
    }
}

// The Cell menu opens with the checked cell active, so Enter keeps it.
void TestMainWindowCells::theMenuOpensOnTheCheckedCell()
{
    TProgram p;
    Choose(p, "mnuCellLTS");
    QMenu *menu = p.Find<QMenu>("mnuCell");
    menu->popup(QPoint(0, 0));
    QTRY_COMPARE(menu->activeAction(), p.Find<QAction>("mnuCellLTS"));
    menu->hide();
}

// The firing line is reached by Tab after a sweep, and shows that it has
// the focus by a frame at least 3:1 against the status bar.
void TestMainWindowCells::tabReachesTheFiringLine()
{
    TProgram p;
    Choose(p, "mnuCellRS");
    RunSweep(p);
    p.Click("btnStop");
    QLabel *firing = p.Find<QLabel>("lblFiring");
    const QImage before = firing->grab().toImage();
    QVERIFY(UserInput::TabTo(firing));
    const QImage after = firing->grab().toImage();
    const QColor frame = after.pixelColor(0, after.height() / 2), ground = before.pixelColor(0, before.height() / 2);
    auto luminance = [](const QColor &c) {
        auto lin = [](double x) { return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double a = luminance(frame), b = luminance(ground);
    QVERIFY2((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 3,
             qPrintable(QStringLiteral("frame %1 on %2").arg(frame.name(), ground.name())));
}

// A ramp typed into the Stimulus dialog: a bad text is refused there with
// the parser's reason; a good one runs in place of the sliders' pulse, and
// the copied command, run in a shell, fires at the same instants.
void TestMainWindowCells::aStimulusRunsAsTheToolRunsIt()
{
    TProgram p;
    Choose(p, "mnuCellRS");
    auto typeIntoDialog = [&](const QString &Text, bool ThenCancel) {
        return TypeIntoDialog("StimulusText", "StimulusError", Text, ThenCancel,
                              [&] { Choose(p, "mnuStimulus_ramp"); });
    };
    QString refusal = typeIntoDialog(QStringLiteral("ramp:0:520:0"), true);
    QVERIFY2(refusal.contains(QLatin1String("ramp:LO:HI:FROM:TO")), qPrintable(refusal));
    QCOMPARE(p.Window.StimulusText(), QString());
    QVERIFY(p.Find<QAction>("mnuPulse")->isChecked()); // cancelled: the pulse stays

    refusal = typeIntoDialog(QStringLiteral("ramp:0:520:0:150"), false);
    QCOMPARE(refusal, QString());
    QCOMPARE(p.Window.StimulusText(), QStringLiteral("ramp:0:520:0:150"));
    QVERIFY(p.Find<QAction>("mnuStimulus_ramp")->isChecked());
    QVERIFY(!p.Find<TValueSlider>("slidCurrentIn")->isEnabled()); // nothing left for the sliders to set
    QVERIFY(!p.Find<TmkRangeSlider>("rngInput")->isEnabled());

    RunSweep(p);
    const TLabRecord &last = *p.Window.LastSweep();
    QVERIFY(last.Spikes.size() >= 3);
    QCOMPARE(last.Rows[400].I, 150.0 * 100 / 520); // the ramp at 100 ms
    Choose(p, "mnuCopyCommand");
    const QString command = QGuiApplication::clipboard()->text();
    QVERIFY2(command.contains(QLatin1String("--stimulus ramp:0:520:0:150")), qPrintable(command));
    QTemporaryDir folder;
    const QList<QByteArray> rows = Shell(command + QStringLiteral(" --spikes"), folder.path()).trimmed().split('\n');
    QCOMPARE(rows.size() - 1, int(last.Spikes.size()));
    for (std::size_t i = 0; i < last.Spikes.size(); ++i)
        QCOMPARE(rows[int(i) + 1].split(',').last().toDouble(), last.Spikes[i].T);

    // Its f-I curve is refused as quillet-trace refuses --stimulus with --fi:
    // a stimulus leaves no current for the curve to set.
    QVERIFY(UserInput::ShowActive(&p.Window));
    UserInput::Key(&p.Window, Qt::Key_I, Qt::ControlModifier);
    TfrmFiCurve *view = p.Window.FiCurve();
    QVERIFY(view && view->isVisible());
    UserInput::Click(view->findChild<QPushButton *>(QStringLiteral("btnFiCompute")));
    QVERIFY(!view->Running());
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quillet-trace"),
               {"--preset", "RS", "--stimulus", "ramp:0:520:0:150", "--fi", "0:100:10"});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 2);
    const QString refused = QString::fromUtf8(tool.readAllStandardError()).remove(QStringLiteral("quillet-trace: "));
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("lblFiState"))->text(),
             QStringLiteral("Not computed: ") + refused.trimmed());
    view->close();

    // Back to the pulse: the sliders set the current again.
    Choose(p, "mnuPulse");
    QCOMPARE(p.Window.StimulusText(), QString());
    QVERIFY(p.Find<TValueSlider>("slidCurrentIn")->isEnabled());
}

// Enter on a cell's constant's bar opens a field: TC's b of 15, beyond
// its bar, explored around by typing; a value the model cannot run is
// refused there with the model's range; the running sweep takes the new
// value at its next row.
void TestMainWindowCells::aConstantTyped()
{
    TProgram p;
    Choose(p, "mnuCellTC");
    p.OpenStatus();
    QScrollBar *b = p.Bar("sbB");
    QVERIFY(UserInput::TabTo(b));
    auto type = [&](QScrollBar *Bar, const QString &Text, bool ThenCancel) {
        return TypeIntoDialog("ConstantText", "ConstantError", Text, ThenCancel,
                              [&] { UserInput::Key(Bar, Qt::Key_Return); });
    };
    QString refusal = type(b, QStringLiteral("14.5"), false);
    QCOMPARE(refusal, QString());
    QCOMPARE(p.Window.CellConstants().b, 14.5);
    QCOMPARE(p.Label("lblb"), QStringLiteral("b: 14.5"));
    QCOMPARE(p.Window.Cell(), FindPreset("TC")); // still the cell, with its rules

    QScrollBar *C = p.Bar("sbC");
    QVERIFY(UserInput::TabTo(C));
    refusal = type(C, QStringLiteral("0"), true);
    QVERIFY2(refusal.contains(QLatin1String("above 0")), qPrintable(refusal));
    QCOMPARE(p.Window.CellConstants().C, FindPreset("TC")->Constants.C);

    // The sweep runs with the typed b.
    RunSweep(p);
    QCOMPARE(p.Window.LastSweep()->Setup.Constants.b, 14.5);
}

// A cell's phase plane names v and u with their units and the current of
// its nullclines, and shows them before Start; in the burst mode it adds,
// dashed, the v-nullcline of the current after the step; its resets are
// dashed jumps. The plain model keeps its designed captions.
void TestMainWindowCells::aCellsPhasePlane()
{
    TProgram p;
    const QString designedX = p.Chart().Scale4X().Caption(), designedY = p.Chart().Scale4Y().Caption();
    p.ClickReadout("nlPhase");
    const QString designedTitle = p.Chart().Caption();
    Choose(p, "mnuCellTC");
    QCOMPARE(p.Chart().Caption(), QStringLiteral("v (mV); nullclines at 100 pA"));
    QCOMPARE(p.Chart().Scale4Y().Caption(), QStringLiteral("u (pA)"));
    QVERIFY(!p.Chart().SuppressPaint()); // the nullclines show before Start
    const QLabel *legend = p.Find<QLabel>("lblPhaseLegend");
    QVERIFY(legend->isVisible() && legend->text().contains(QLatin1String("u-nullcline")));
    QVERIFY(legend->geometry().bottom() < p.Chart().PlotRect().top()); // above the plot, over none of it
    auto dashed = [&] {
        const std::vector<TChartGuide> &g = p.Chart().Guides(4);
        return std::count_if(g.begin(), g.end(), [](const TChartGuide &x) { return x.Style == Qt::DashLine; });
    };
    QCOMPARE(dashed(), 0);
    Choose(p, "mnuBurstMode");
    QVERIFY(dashed() >= 1); // the v-nullcline at 50 pA (and any equilibria there)
    QCOMPARE(p.Chart().Caption(), QStringLiteral("v (mV); nullclines at -1200 pA, dashed at 50 pA after the step"));
    p.Click("btnStart");
    p.Tick(200);
    const auto &items = p.Chart().Items();
    QVERIFY(std::any_of(items.begin(), items.end(), [](const TChartItem &i) { return i.Layer == 4 && i.Dashed; }));
    QVERIFY(std::all_of(items.begin(), items.end(), [](const TChartItem &i) { return i.Layer == 4 || !i.Dashed; }));
    p.Click("btnStop");
    QVERIFY(legend->text().contains(QLatin1String("after the step")));
    Choose(p, "mnuPlainModel");
    QVERIFY(!legend->isVisible());
    QCOMPARE(p.Chart().Caption(), designedTitle);
    QCOMPARE(p.Chart().Scale4X().Caption(), designedX);
    QCOMPARE(p.Chart().Scale4Y().Caption(), designedY);
    QCOMPARE(dashed(), 0);
}

// Save picture draws at the Picture size chosen, in the format's units
// (pixels; points in a PDF); the copied command asks quillet-trace for the
// same size and draws the same PNG to the byte. A size is typed into the
// focused field of its dialog; a dialog cancelled keeps the size before.
void TestMainWindowCells::pictureSizes_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed"); // into the size dialog, Tab between the fields
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("option"); // in the copied command

    QTest::newRow("the window's chart") << "mnuPictureSizeWindow"
                                        << ""
                                        << "png" << QSize(553, 316) << "";
    QTest::newRow("a PDF's own") << "mnuPictureSizeWindow"
                                 << ""
                                 << "pdf" << QSize(493, 282) << "";
    QTest::newRow("a slide") << "mnuPictureSize_slides"
                             << ""
                             << "png" << QSize(1920, 1080) << "--size 1920x1080";
    QTest::newRow("a slide in a PDF") << "mnuPictureSize_slides"
                                      << ""
                                      << "pdf" << QSize(960, 540) << "--size 1920x1080";
    QTest::newRow("a column") << "mnuPictureSize_column"
                              << ""
                              << "svg" << QSize(336, 240) << "--size 336x240";
    QTest::newRow("a double column") << "mnuPictureSize_double"
                                     << ""
                                     << "pdf" << QSize(493, 282) << "--size 658x376";
    QTest::newRow("typed") << "mnuPictureSizeTyped"
                           << "800\t600"
                           << "png" << QSize(800, 600) << "--size 800x600";
    QTest::newRow("typed for a PDF") << "mnuPictureSizeTyped"
                                     << "300\t250"
                                     << "pdf" << QSize(300, 250) << "--size 300x250";
}

void TestMainWindowCells::pictureSizes()
{
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QFETCH(QString, suffix);
    QFETCH(QSize, size);
    QFETCH(QString, option);

    TProgram p;
    Choose(p, "mnuCellFS");
    RunSweep(p);
    auto typeSize = [](const QString &Keys, bool Accept) {
        QTimer::singleShot(0, [Keys, Accept] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != QLatin1String("PictureSizeDialog"))
                return;
            for (const QString &field : Keys.split(QLatin1Char('\t'))) {
                QWidget *focus = dialog->focusWidget();
                QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(focus, field);
                QTest::keyClick(focus, Qt::Key_Tab);
            }
            QTest::keyClick(dialog->focusWidget(), Accept ? Qt::Key_Return : Qt::Key_Escape);
        });
    };
    if (!typed.isEmpty())
        typeSize(typed, true);
    Choose(p, qPrintable(item));
    QVERIFY(p.Find<QAction>(qPrintable(item))->isChecked());
    if (!typed.isEmpty()) {
        // Cancelled, the size typed before stays, and so does its item.
        Choose(p, "mnuPictureSize_column");
        typeSize(QStringLiteral("1000\t1000"), false);
        Choose(p, "mnuPictureSizeTyped");
        QVERIFY(p.Find<QAction>("mnuPictureSize_column")->isChecked());
        typeSize(typed, true);
        Choose(p, "mnuPictureSizeTyped");
        QCOMPARE(p.Window.findChild<QSpinBox *>(QStringLiteral("sbPictureWidth")), nullptr); // the dialog is gone
    }

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("fs.") + suffix);
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    Choose(p, "mnuSavePicture");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file), 30000);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QSize drawn;
    if (suffix == QLatin1String("png")) {
        drawn = QImage::fromData(bytes).size();
    } else {
        const QRegularExpression at(suffix == QLatin1String("svg")
                                        ? QStringLiteral("<svg width=\"(\\d+)px\" height=\"(\\d+)px\"")
                                        : QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
        const QRegularExpressionMatch m = at.match(QString::fromLatin1(bytes));
        QVERIFY2(m.hasMatch(), "the picture's size is not stated");
        drawn = QSize(int(std::lround(m.captured(1).toDouble())), int(std::lround(m.captured(2).toDouble())));
    }
    QCOMPARE(drawn, size);

    Choose(p, "mnuCopyCommand");
    const QString command = QGuiApplication::clipboard()->text();
    if (option.isEmpty())
        QVERIFY2(!command.contains(QLatin1String("--size")), qPrintable(command));
    else
        QVERIFY2(command.contains(option), qPrintable(command));
    if (suffix == QLatin1String("png")) {
        QTemporaryDir other;
        Shell(command, other.path());
        QFile drawnByTool(other.filePath(QStringLiteral("quillet-FS.png")));
        QVERIFY(drawnByTool.open(QIODevice::ReadOnly));
        QVERIFY(drawnByTool.readAll() == bytes);
    }
}
