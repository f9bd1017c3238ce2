// The main window from the keyboard, in process: what Tab reaches, what
// Space and Enter do there, and what a screen reader is told.

#include "FontSubstitutes.h"
#include "MkRangeSlider.h"
#include "ProgramFixture.h"
#include "RollOut.h"
#include "TestSuite.h"
#include "ValueSlider.h"

#include <QAccessible>
#include <QSet>
#include <QTest>

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void keysOnTheFocusedControl_data();
    void keysOnTheFocusedControl();
    void screenReaderNames();
};

void TestKeyboard::keysOnTheFocusedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    for (const auto &[name, key] : {std::pair{"btnReset", Qt::Key_Return}, std::pair{"btnReset", Qt::Key_Enter},
                                    std::pair{"btnReset", Qt::Key_Space}, std::pair{"nlRecovery", Qt::Key_Return},
                                    std::pair{"nlRecovery", Qt::Key_Space}, std::pair{"nlPhase", Qt::Key_Enter}})
        QTest::addRow("%s %s", name, qPrintable(QKeySequence(key).toString())) << QString::fromLatin1(name) << int(key);
}

// Reached by Tab with the panel open, a button, a read-out switch or the
// status strip does on Space and Enter what a click does.
void TestKeyboard::keysOnTheFocusedControl()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    TProgram p;
    auto *strip = p.Find<TRollOut>("rollStatus");
    QVERIFY(UserInput::TabTo(strip));
    UserInput::Key(strip, Qt::Key(key));
    QVERIFY(!strip->Collapsed());
    QCOMPARE(p.Client().width(), 897);

    QWidget *w = p.Find<QWidget>(control.toLatin1().constData());
    QVERIFY(UserInput::TabTo(w));
    p.Bar("sbC")->setValue(20);
    const bool recovery = p.Chart().LayerVisible(3), phase = p.Chart().LayerVisible(4);
    UserInput::Key(w, Qt::Key(key));
    if (control == QLatin1String("btnReset"))
        QCOMPARE(p.Label("lblC"), QStringLiteral("C: 100"));
    else if (control == QLatin1String("nlRecovery"))
        QCOMPARE(p.Chart().LayerVisible(3), !recovery);
    else
        QCOMPARE(p.Chart().LayerVisible(4), !phase);

    // The strip closes the panel again from the keyboard.
    QVERIFY(UserInput::TabTo(strip));
    UserInput::Key(strip, Qt::Key(key));
    QVERIFY(strip->Collapsed());
    QCOMPARE(p.Client().width(), 687);
}

// Every control that takes the focus or shows a value has a name of its
// own for a screen reader.
void TestKeyboard::screenReaderNames()
{
    TProgram p;
    p.OpenStatus();
    QSet<QString> names;
    for (QWidget *w : p.Window.findChildren<QWidget *>()) {
        const bool custom = qobject_cast<TNumLabel *>(w) || qobject_cast<TRollOut *>(w) || qobject_cast<TValueSlider *>(w)
                            || qobject_cast<TmkRangeSlider *>(w) || qobject_cast<QScrollBar *>(w);
        if (!custom || !w->isVisible())
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        const QString name = a->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(w->objectName() + QStringLiteral(" has no name")));
        QVERIFY2(!names.contains(name), qPrintable(w->objectName() + QStringLiteral(" has the name of another: ") + name));
        names << name;
    }
    QVERIFY(names.size() >= 17); // strip, six read-outs, two sliders, nine scrollbars
}

QUILLET_TEST_MAIN(TestKeyboard, TTestApplication)

#include "tst_keyboard.moc"
