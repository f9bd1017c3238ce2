// quillet-trace's number reader: where a number's leading digit stands, and
// what a text too small or too large for a double reads as.

#include "NumberText.h"
#include "TestSuite.h"

#include <QTest>

#include <cmath>

// Table-driven checks of two functions that work on number text. Qt Test calls a _data slot first,
// then the slot of the same name once for each of its rows. One pair compares the power of ten at
// which the first nonzero digit stands; the other checks whether a text yields a double at all,
// and which one. The column names and types set in a _data slot must match the QFETCH lines that
// read them.
class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void leadingExponent_data();
    void leadingExponent();
    void beyondADouble_data();
    void beyondADouble();
};

void TestNumberText::leadingExponent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("exponent");

    // The digit 1 stands at 10^-4, and e-3 moves it to 10^-7.
    QTest::newRow("zeros after the point") << "0.00012e-3" << -7;
    QTest::newRow("negative") << "-0.00012e-3" << -7;
    QTest::newRow("no leading zero") << ".001" << -3;
    QTest::newRow("first digit after the point") << "0.5" << -1;
    QTest::newRow("whole number") << "120" << 2;
    QTest::newRow("leading zeros before the point") << "00012" << 1;
    QTest::newRow("digits on both sides") << "1.5" << 0;
    QTest::newRow("exponent with a sign") << "12E+3" << 4;
    QTest::newRow("exponent only") << "1e-400" << -400;
}

void TestNumberText::leadingExponent()
{
    QFETCH(QString, text);
    QFETCH(int, exponent);
    QCOMPARE(LeadingExponent(text.toStdString()), long(exponent));
}

void TestNumberText::beyondADouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");

    const QString zeros(400, QLatin1Char('0'));
    QTest::newRow("1e-400") << "1e-400" << true << 0.0;
    QTest::newRow("zeros after the point, then a positive exponent") << "0." + zeros + "1e5" << true << 0.0;
    QTest::newRow("negative, too small") << "-0." + zeros + "12e3" << true << -0.0;
    // 10^400 times 10^-800 is 10^-400, below the smallest double, though the digits alone would
    // overflow one.
    QTest::newRow("many digits, a small exponent") << "1" + zeros + "e-800" << true << 0.0;
    // The 1 stands at 10^-401, so e500 brings it to 10^99.
    QTest::newRow("zeros after the point, within range") << "0." + zeros + "1e500" << true << 1e99;
    QTest::newRow("1e400") << "1e400" << false << 0.0;
    QTest::newRow("zeros after the point, still too large") << "0.0000000001e410" << false << 0.0;
}

// Too small for a double is zero, however it is written; too large is refused.
void TestNumberText::beyondADouble()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(double, value);

    const std::optional<double> n = ToNumber(text);
    QCOMPARE(n.has_value(), read);
    if (read) {
        QCOMPARE(*n, value);
        // -0.0 equals 0.0 in a comparison of values, so only the sign bit shows that the minus
        // survived.
        QCOMPARE(std::signbit(*n), std::signbit(value));
    }
}

QUILLET_TEST_MAIN(TestNumberText, void)
#include "tst_numbertext.moc"
