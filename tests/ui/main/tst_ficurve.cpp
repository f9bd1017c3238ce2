// The f-I view, opened by its key from the main window: its curve and its
// excitability are quillet-trace's --fi and --rheobase to the byte (FS:
// its jump to firing, class 2); Cancel stops a long curve at once and the
// window goes on; the present current is marked and follows the slider;
// the curve is kept like a sweep (picture, data, command).

#include "MainWindowFixture.h"
#include "TestSuite.h"
#include "ValueSlider.h"
#include "uFiCurve.h"

#include "FigureView.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// quillet-trace's standard output for Args (beside the test, as the
// window's commands find it), or a command line in a shell in Folder.
QByteArray Tool(const QStringList &Args)
{
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quillet-trace"), Args);
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
        qWarning("quillet-trace %s: %s", qPrintable(Args.join(' ')), tool.readAllStandardError().constData());
    return tool.readAllStandardOutput();
}

// quillet-trace's one-line refusal of Args, without its name.
QString ToolRefusal(const QStringList &Args)
{
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quillet-trace"), Args);
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardError()).remove(QStringLiteral("quillet-trace: ")).trimmed();
}

QByteArray Shell(const QString &Command, const QString &Folder)
{
    QProcess sh;
    sh.setWorkingDirectory(Folder);
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), Command});
    if (!sh.waitForFinished(120000) || sh.exitCode() != 0)
        qWarning("%s: %s", qPrintable(Command), sh.readAllStandardError().constData());
    return sh.readAllStandardOutput();
}

QByteArray Read(const QString &File)
{
    QFile f(File);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens the f-I view by its key, from the focus in the main window.
TfrmFiCurve *OpenByKey(TProgram &p)
{
    if (!UserInput::ShowActive(&p.Window))
        return nullptr;
    UserInput::Key(&p.Window, Qt::Key_I, Qt::ControlModifier);
    TfrmFiCurve *view = p.Window.FiCurve();
    if (view && view->isVisible())
        UserInput::ShowActive(view);
    return view;
}

// Types the currents into the focused fields, From, To and Step, Tab
// between them, and presses Return (Compute).
void TypeRange(TfrmFiCurve *View, const QStringList &Fields)
{
    QWidget *from = View->findChild<QWidget *>(QStringLiteral("sbFiFrom"));
    if (View->focusWidget() != from)
        from->setFocus(); // where the view opens
    for (const QString &f : Fields) {
        QTest::keyClick(View->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(View->focusWidget(), f);
        UserInput::Key(View, Qt::Key_Tab);
    }
    UserInput::Key(View, Qt::Key_Return);
}

QString Value(TfrmFiCurve *View, const char *Column)
{
    return View->findChild<QLabel *>(QStringLiteral("lblFi_%1").arg(QLatin1String(Column)))->text();
}

} // namespace

class TestFiCurve : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }
    void theToolsNumbers_data();
    void theToolsNumbers();
    void cancelStopsAtOnce();
    void onePastTheMostIsRefused();
    void keptLikeASweep();
};

void TestFiCurve::theToolsNumbers_data()
{
    QTest::addColumn<QString>("cell");    // the Cell menu's item
    QTest::addColumn<QStringList>("run"); // what quillet-trace is given for the same cell
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<QString>("cls");    // the class, as --rheobase writes it
    QTest::addColumn<QString>("locale"); // the window's, where the fields are typed

    QTest::newRow("FS: a jump to firing")
        << "mnuCellFS" << QStringList{"--preset", "FS"} << QStringList{"0", "300", "10"} << "2"
        << "C";
    QTest::newRow("RS, in tenths") << "mnuCellRS" << QStringList{"--preset", "RS"} << QStringList{"40", "70", "2.5"}
                                   << "1"
                                   << "C";
    QTest::newRow("RS, typed in German") << "mnuCellRS" << QStringList{"--preset", "RS"}
                                         << QStringList{"40", "70", "2,5"} << "1"
                                         << "de_DE";
}

void TestFiCurve::theToolsNumbers()
{
    QFETCH(QString, cell);
    QFETCH(QStringList, run);
    QFETCH(QStringList, range);
    QFETCH(QString, cls);
    QFETCH(QString, locale);

    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    TProgram p;
    p.Find<QAction>(qPrintable(cell))->trigger();
    TfrmFiCurve *view = OpenByKey(p);
    QVERIFY(view && view->isVisible());
    TypeRange(view, range);
    QTRY_VERIFY_WITH_TIMEOUT(!view->FiCsv().isEmpty() && !view->Running(), 60000);

    const QByteArray fi = Tool(run + QStringList{"--fi", range.join(':').replace(',', '.')});
    QCOMPARE(view->FiCsv(), fi);
    const QByteArray rheobase = Tool(run + QStringList{"--rheobase"});
    QCOMPARE(view->RheobaseCsv(), rheobase);
    // Shown as the tool writes them.
    const QList<QByteArray> names = rheobase.trimmed().split('\n').value(0).split(',');
    const QList<QByteArray> values = rheobase.trimmed().split('\n').value(1).split(',');
    QCOMPARE(Value(view, "rheobase_pA"), QString::fromLatin1(values.value(names.indexOf("rheobase_pA"))));
    QCOMPARE(Value(view, "class"), cls);
    QCOMPARE(Value(view, "bifurcation"), QString::fromLatin1(values.value(names.indexOf("bifurcation"))));

    // Class 2 starts firing at a rate well away from 0 between two currents
    // of the curve; class 1 from a rate near 0.
    const QList<QByteArray> rows = fi.trimmed().split('\n');
    const int steady = rows.value(0).split(',').indexOf("rate_steady_Hz");
    double first = 0;
    for (const QByteArray &row : rows.mid(1))
        if (const double hz = row.split(',').value(steady).toDouble(); hz > 0) {
            first = hz;
            break;
        }
    QVERIFY2(cls == "2" ? first > 15 : first > 0 && first < 15, qPrintable(QString::number(first)));

    // It opens within a 1366x768 screen, beside its panel.
    QVERIFY2(view->width() <= 1366 && view->height() <= 700,
             qPrintable(QStringLiteral("%1x%2").arg(view->width()).arg(view->height())));
    if (const QString shots = qEnvironmentVariable("QUILLET_SHOTS"); !shots.isEmpty())
        view->grab().save(QStringLiteral("%1/ficurve-%2.png").arg(shots, run.last()));

    // The present current marked on the curve follows the slider's keys.
    auto *slider = p.Find<TValueSlider>("slidCurrentIn");
    const TFigureView *figure = view->findChild<TFigureView *>(QStringLiteral("FiFigure"));
    auto marked = [&] { return std::get<TFiView>(figure->Figure().View).Present.value_or(NAN); };
    QCOMPARE(marked(), double(slider->Value()));
    QVERIFY(UserInput::ShowActive(&p.Window));
    QVERIFY(UserInput::TabTo(slider));
    UserInput::Key(slider, Qt::Key_PageUp);
    QVERIFY(slider->Value() != 0);
    QCOMPARE(marked(), double(slider->Value()));
}

// A curve of a thousand currents, cancelled as soon as it starts: it stops
// at once, keeps nothing half done (not even once the time it would have
// taken has passed), and can be computed again.
void TestFiCurve::cancelStopsAtOnce()
{
    TProgram p;
    p.Find<QAction>("mnuCellRS")->trigger();
    TfrmFiCurve *view = OpenByKey(p);
    QVERIFY(view);
    TypeRange(view, {"1000", "1999", "1"});
    QVERIFY(view->Running());
    // Cancel returns with the curve stopped (how fast is a benchmark's to
    // say, not a test's: a busy machine is slow).
    UserInput::Click(view->findChild<QPushButton *>(QStringLiteral("btnFiCancel")));
    QVERIFY(!view->Running());
    QVERIFY(view->findChild<QLabel *>(QStringLiteral("lblFiState"))->text().startsWith(QLatin1String("Cancelled")));
    QVERIFY(view->findChild<QPushButton *>(QStringLiteral("btnFiCompute"))->isEnabled());
    QTest::qWait(2000); // longer than the whole curve takes; the worker's last word changes nothing
    QVERIFY(view->FiCsv().isEmpty());
    QVERIFY(!view->findChild<QPushButton *>(QStringLiteral("btnFiSaveData"))->isEnabled());

    // Closing a running view cancels it too; opened again, it computes.
    UserInput::Key(view, Qt::Key_Return);
    QVERIFY(view->Running());
    view->close();
    QVERIFY(!view->Running());
    QVERIFY(OpenByKey(p) == view && view->isVisible());
    UserInput::Key(view, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!view->FiCsv().isEmpty() && !view->Running(), 60000);
    QCOMPARE(view->FiCsv().count('\n'), 1001);
}

// One current more than a curve takes is refused as quillet-trace refuses
// it, in its words, and nothing runs; the most it takes runs
// (cancelStopsAtOnce).
void TestFiCurve::onePastTheMostIsRefused()
{
    TProgram p;
    p.Find<QAction>("mnuCellRS")->trigger();
    TfrmFiCurve *view = OpenByKey(p);
    QVERIFY(view);
    TypeRange(view, {"0", "1000", "1"});
    QVERIFY(!view->Running());
    const QString said = view->findChild<QLabel *>(QStringLiteral("lblFiState"))->text();
    const QString tool = ToolRefusal({"--preset", "RS", "--fi", "0:1000:1"});
    QVERIFY2(tool.contains(QLatin1String("at most 1000 currents")), qPrintable(tool));
    QCOMPARE(said, QStringLiteral("Not computed: ") + tool);
    QVERIFY(!view->findChild<QPushButton *>(QStringLiteral("btnFiSaveData"))->isEnabled());
}

// Save picture and Save data write what the copied command prints and
// draws, to the byte.
void TestFiCurve::keptLikeASweep()
{
    TProgram p;
    p.Find<QAction>("mnuCellFS")->trigger();
    TfrmFiCurve *view = OpenByKey(p);
    QVERIFY(view);
    TypeRange(view, {"50", "150", "5"});
    QTRY_VERIFY_WITH_TIMEOUT(!view->FiCsv().isEmpty() && !view->Running(), 60000);

    QTemporaryDir folder;
    auto save = [&](const char *Button, const QString &Name) {
        const QString file = folder.filePath(Name);
        QTimer::singleShot(0, [file] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        UserInput::Click(view->findChild<QPushButton *>(QLatin1String(Button)));
        return Read(file);
    };
    const QByteArray csv = save("btnFiSaveData", QStringLiteral("fi.csv"));
    QCOMPARE(csv, view->FiCsv());
    const QByteArray png = save("btnFiSavePicture", QStringLiteral("fi.png"));
    QVERIFY(!png.isEmpty());

    UserInput::Click(view->findChild<QPushButton *>(QStringLiteral("btnFiCopyCommand")));
    const QString command = QGuiApplication::clipboard()->text();
    QVERIFY2(command.contains(QLatin1String("--preset FS ")) && command.contains(QLatin1String("--fi 50:150:5")),
             qPrintable(command));
    QTemporaryDir other;
    QCOMPARE(Shell(command, other.path()), csv);
    QCOMPARE(Read(other.filePath(QStringLiteral("quillet-FS-fi.png"))), png);
}

QUILLET_TEST_MAIN(TestFiCurve, TTestApplication)

#include "tst_ficurve.moc"
