/*
 * Checks a numeric label from three sides: the text it shows for a value, the signal a mouse click
 * raises, and the area it repaints. The text cases are table-driven, each row getting a fresh
 * label of fixed font and size. The repaint test needs a label really on screen, since it counts
 * paint events and compares screen pixels.
 */
#include "FontSubstitutes.h"
#include "NumLabel.h"
#include "PaintRecorder.h"
#include "TestSuite.h"

#include <QPaintEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <limits>

class TestNumLabel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the substitutes are in place before a label
    // lays out text.
    void initTestCase() { InstallFontSubstitutes(); }
    void display_data();
    void display();
    void click();
    void repaintsOnlyANewText();
};

void TestNumLabel::display_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("never assigned") << 0.0 << "0.00";
    QTest::newRow("two decimals") << -59.99 << "-59.99";
    QTest::newRow("rounded") << 63.63636 << "63.64";
    QTest::newRow("always a point") << 100.0 << "100.00";
    QTest::newRow("rounds to zero") << -0.001 << "0.00";
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("wide but fits") << -12345.67 << "-12345.67";
    // Written out with two decimals this takes 39 digits before the point, against nine characters
    // in the row above.
    QTest::newRow("too wide for the box") << -2.29623406e+38 << "*********";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "*********";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "*********";
}

void TestNumLabel::display()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    TNumLabel l;
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    l.setFont(arial);
    l.resize(182, 20);
    // The plain 0.0 row skips setValue and so tests the untouched label; -0.0 equals 0, and only
    // signbit lets that row through.
    if (value != 0 || std::signbit(value))
        l.setValue(value);
    QCOMPARE(l.DisplayText(), text);
    QVERIFY(!l.grab().isNull());
}

void TestNumLabel::click()
{
    TNumLabel l;
    l.resize(182, 20);
    QSignalSpy spy(&l, &TNumLabel::OnClick);
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(100, 10));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QObject *>(), &l);
    QTest::mouseClick(&l, Qt::RightButton, {}, QPoint(100, 10));
    QCOMPARE(spy.count(), 1);
}

// A value that shows the same text repaints nothing; a new text repaints
// the inside of the value box alone, and the picture is the same as a full
// paint's.
void TestNumLabel::repaintsOnlyANewText()
{
    TNumLabel l;
    l.resize(182, 20);
    l.setLeftText(QStringLiteral("Membrain"));
    l.setRightText(QStringLiteral("mV"));
    l.setValue(-48.821);
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    // Drains the paints caused by showing the window, so the recorder starts with none pending.
    QCoreApplication::processEvents();
    TPaintRecorder regions(&l);

    l.setValue(-48.8249); // still -48.82
    QCoreApplication::processEvents();
    QVERIFY(regions.Painted.isEmpty());
    l.setValue(-50);
    l.setRightText(QStringLiteral("mV")); // unchanged
    QTRY_VERIFY(!regions.Painted.isEmpty());
    // Covers x 61 to 138 and y 1 to 18; a repaint for the unchanged unit text outside it would
    // fail here.
    QVERIFY(QRect(61, 1, 78, 18).contains(regions.Painted.boundingRect()));
    const QImage onScreen = l.screen()->grabWindow(l.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(onScreen.copy(l.rect()), l.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

QUILLET_TEST_MAIN(TestNumLabel, QApplication)
#include "tst_numlabel.moc"
