#include "MkRangeSlider.h"
#include "RullerTicks.h"
#include "ThumbShapes.h"
#include "UserInput.h"

#include <QAction>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <limits>

using TSliderSetup = std::function<void(TmkRangeSlider &)>;
Q_DECLARE_METATYPE(TSliderSetup)
Q_DECLARE_METATYPE(TmkPointsArray)

namespace {

constexpr int IntMax = std::numeric_limits<int>::max();
const QColor MoneyGreenColour(192, 220, 192);
const QRgb MoneyGreen = MoneyGreenColour.rgb();

// Records every event of a slider, in order, as "Name(value)" or "Name".
class TEventLog : public QObject
{
public:
    explicit TEventLog(TmkRangeSlider &s)
    {
        // Connected with the log as context: the connections end with it.
        auto pos = [this](const char *name) {
            return [this, name](TmkRangeSlider *, int v) { Events << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(v); };
        };
        QObject::connect(&s, &TmkRangeSlider::OnMinChange, this, pos("MinChange"));
        QObject::connect(&s, &TmkRangeSlider::OnMaxChange, this, pos("MaxChange"));
        QObject::connect(&s, &TmkRangeSlider::OnMinPosChange, this, pos("MinPos"));
        QObject::connect(&s, &TmkRangeSlider::OnMaxPosChange, this, pos("MaxPos"));
        QObject::connect(&s, &TmkRangeSlider::OnChange, this, [this](QObject *) { Events << "Change"; });
        QObject::connect(&s, &TmkRangeSlider::OnBeforeChange, this, [this](QObject *) { Events << "Before"; });
    }
    QStringList Events;
};

// Applies stored properties the way a form does: in the loading state.
void Load(TmkRangeSlider &s, int Min, int Max, int MinPos, int MaxPos, int Frequency = 0,
          TmkTickStyle Tick = rsBottomRight)
{
    s.setComponentState(csLoading | csReading);
    s.setMin(Min);
    s.setMax(Max);
    s.setMinPosition(MinPos);
    s.setMaxPosition(MaxPos);
    s.setFrequency(Frequency);
    s.setTickStyle(Tick);
    s.setComponentState({});
}

// The main window's instance: 468 x 32 on a money-green panel, loaded, then
// the window's start-up assignments.
struct TMainSlider
{
    QWidget Panel;
    TmkRangeSlider *Slider;
    TMainSlider()
    {
        QPalette pal = Panel.palette();
        pal.setColor(QPalette::Window, MoneyGreenColour);
        Panel.setPalette(pal);
        Panel.resize(600, 60);
        Slider = new TmkRangeSlider(&Panel);
        Slider->setGeometry(32, 9, 468, 32);
        Load(*Slider, 1, 1000, 50, 950, 10, rsTopLeft);
        Slider->setMax(1000);
        Slider->setMaxPosition(1000);
        Slider->setMinPosition(0);
    }
    QImage Grab() { return Slider->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// A rectangle as left, top, right, bottom with right and bottom exclusive.
QString Ltrb(const QRect &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.left() + r.width()).arg(r.top() + r.height());
}

QRgb Pixel(const QImage &img, int x, int y) { return img.pixel(x, y); }

} // namespace

class TestRangeSlider : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void setters_data();
    void setters();
    void refusedRanges();
    void loading();
    void thumbShapes_data();
    void thumbShapes();
    void thumbSizes();
    void rullerGeometry();
    void rullerLengthHook();
    void verticalOrientation();
    void mapping();
    void tooSmallForItsThumbs();
    void extremeRange();
    void tickValues_data();
    void tickValues();
    void paintedControl();
    void automaticTicks();
    void thumbMovesLeaveNoTrail();
    void aMoveRepaintsTwoSmallRectangles();
    void thumbWithoutSlider();
    void drag();
    void dragPastTheOtherThumb();
    void shiftDrag();
    void fastShiftDragKeepsTheWidth_data();
    void fastShiftDragKeepsTheWidth();
    void clickOnAThumbKeepsItsValue();
    void otherButtonsOnlyTakeFocus();
    void releaseSemantics();
    void keys_data();
    void keys();
    void arrowKeysStayWithTheControl();
};

void TestRangeSlider::construction()
{
    TmkRangeSlider s;
    QCOMPARE(s.size(), QSize(200, 32));
    QCOMPARE(s.Min(), 0);
    QCOMPARE(s.Max(), 10);
    QCOMPARE(s.MinPosition(), 0);
    QCOMPARE(s.MaxPosition(), 10);
    QCOMPARE(s.Frequency(), 0);
    QCOMPARE(s.Orientation(), rsHorizontal);
    QCOMPARE(s.TickStyle(), rsBottomRight);
    QCOMPARE(s.ThumbStyle(), rsStandard);
    QCOMPARE(s.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(s.minimumSize(), QSize(50, 10));
    QCOMPARE(s.RullerLength(), 174);
    QCOMPARE(Ltrb(s.RullerRect()), QStringLiteral("13,6,187,17"));
    QCOMPARE(s.ValueToPix(10), 174);
    QCOMPARE(s.PixToValue(9), 1);
}

// Each setter: the events it raises, in order, and the values it leaves.
void TestRangeSlider::setters_data()
{
    QTest::addColumn<TSliderSetup>("action");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QList<int>>("after"); // Min, Max, MinPosition, MaxPosition

    QTest::newRow("Min unchanged still announces")
        << TSliderSetup([](TmkRangeSlider &s) { s.setMin(0); })
        << QStringList{"Before", "MinChange(0)", "Change"} << QList<int>{0, 10, 0, 10};
    QTest::newRow("Max unchanged still announces")
        << TSliderSetup([](TmkRangeSlider &s) { s.setMax(10); })
        << QStringList{"Before", "MaxChange(10)", "Change"} << QList<int>{0, 10, 0, 10};
    QTest::newRow("Min clamps the positions silently")
        << TSliderSetup([](TmkRangeSlider &s) { s.setMin(4); })
        << QStringList{"Before", "MinChange(4)", "Change"} << QList<int>{4, 10, 4, 10};
    QTest::newRow("Max below both positions")
        << TSliderSetup([](TmkRangeSlider &s) { Load(s, 1, 1000, 50, 950); s.setMax(40); })
        << QStringList{"Before", "MaxChange(40)", "Change"} << QList<int>{1, 40, 40, 40};
    QTest::newRow("MinPosition unchanged")
        << TSliderSetup([](TmkRangeSlider &s) { s.setMinPosition(0); })
        << QStringList{} << QList<int>{0, 10, 0, 10};
    QTest::newRow("MaxPosition unchanged")
        << TSliderSetup([](TmkRangeSlider &s) { s.setMaxPosition(10); })
        << QStringList{} << QList<int>{0, 10, 0, 10};
    QTest::newRow("MinPosition inside")
        << TSliderSetup([](TmkRangeSlider &s) { s.setMinPosition(3); })
        << QStringList{"Before", "MinPos(3)", "Change"} << QList<int>{0, 10, 3, 10};
    QTest::newRow("MinPosition below Min")
        << TSliderSetup([](TmkRangeSlider &s) { s.setMinPosition(3); s.setMinPosition(-5); })
        << QStringList{"Before", "MinPos(3)", "Change", "Before", "MinPos(0)", "Change"}
        << QList<int>{0, 10, 0, 10};
    QTest::newRow("MinPosition above MaxPosition")
        << TSliderSetup([](TmkRangeSlider &s) { s.setMaxPosition(6); s.setMinPosition(8); })
        << QStringList{"Before", "MaxPos(6)", "Change", "Before", "MinPos(6)", "Change"}
        << QList<int>{0, 10, 6, 6};
    QTest::newRow("MaxPosition below MinPosition")
        << TSliderSetup([](TmkRangeSlider &s) { s.setMinPosition(4); s.setMaxPosition(2); })
        << QStringList{"Before", "MinPos(4)", "Change", "Before", "MaxPos(4)", "Change"}
        << QList<int>{0, 10, 4, 4};
    QTest::newRow("MaxPosition above Max")
        << TSliderSetup([](TmkRangeSlider &s) { s.setMaxPosition(5); s.setMaxPosition(99); })
        << QStringList{"Before", "MaxPos(5)", "Change", "Before", "MaxPos(10)", "Change"}
        << QList<int>{0, 10, 0, 10};
    QTest::newRow("clamped back to the old value still announces")
        << TSliderSetup([](TmkRangeSlider &s) { s.setMinPosition(10); s.setMinPosition(11); })
        << QStringList{"Before", "MinPos(10)", "Change", "Before", "MinPos(10)", "Change"}
        << QList<int>{0, 10, 10, 10};
    QTest::newRow("start-up of the main window")
        << TSliderSetup([](TmkRangeSlider &s) {
               Load(s, 1, 1000, 50, 950);
               s.setMax(1000);
               s.setMaxPosition(1000);
               s.setMinPosition(0);
           })
        << QStringList{"Before", "MaxChange(1000)", "Change", "Before", "MaxPos(1000)", "Change",
                       "Before", "MinPos(1)", "Change"}
        << QList<int>{1, 1000, 1, 1000};
    QTest::newRow("negative Frequency ignored")
        << TSliderSetup([](TmkRangeSlider &s) { s.setFrequency(-1); })
        << QStringList{} << QList<int>{0, 10, 0, 10};
    QTest::newRow("Frequency")
        << TSliderSetup([](TmkRangeSlider &s) { s.setFrequency(5); s.setFrequency(5); })
        << QStringList{"Before"} << QList<int>{0, 10, 0, 10};
    QTest::newRow("styles")
        << TSliderSetup([](TmkRangeSlider &s) {
               s.setThumbStyle(rsArrow);
               s.setThumbStyle(rsArrow);
               s.setTickStyle(rsTopLeft);
               s.setOrientation(rsVertical);
           })
        << QStringList{"Before", "Before", "Before"} << QList<int>{0, 10, 0, 10};
}

void TestRangeSlider::setters()
{
    QFETCH(TSliderSetup, action);
    QFETCH(QStringList, events);
    QFETCH(QList<int>, after);

    TmkRangeSlider s;
    TEventLog log(s);
    action(s);
    QCOMPARE(log.Events, events);
    QCOMPARE((QList<int>{s.Min(), s.Max(), s.MinPosition(), s.MaxPosition()}), after);
}

void TestRangeSlider::refusedRanges()
{
    TmkRangeSlider s;
    Load(s, 1, 1000, 50, 950);
    TEventLog log(s);
    const QImage before = s.Canvas();

    auto message = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const EmkRangeSlider &e) {
            return QString::fromStdString(e.what());
        }
        return QString();
    };
    QCOMPARE(message([&] { s.setMin(1000); }), QStringLiteral("Min >= Max"));
    QCOMPARE(message([&] { s.setMin(5000); }), QStringLiteral("Min >= Max"));
    QCOMPARE(message([&] { s.setMax(1); }), QStringLiteral("Max <= Min"));
    QCOMPARE(message([&] { s.setMax(-7); }), QStringLiteral("Max <= Min"));

    QCOMPARE((QList<int>{s.Min(), s.Max(), s.MinPosition(), s.MaxPosition()}),
             (QList<int>{1, 1000, 50, 950}));
    QVERIFY(log.Events.isEmpty());
    QCOMPARE(s.Canvas(), before);
}

void TestRangeSlider::loading()
{
    // Raw positions are kept, even outside the range, until Min or Max is next set.
    TmkRangeSlider s;
    TEventLog log(s);
    Load(s, 1, 1000, -5, 2000);
    QCOMPARE(s.MinPosition(), -5);
    QCOMPARE(s.MaxPosition(), 2000);
    QVERIFY(log.Events.isEmpty());
    s.setMax(1000);
    QCOMPARE(s.MinPosition(), 1);
    QCOMPARE(s.MaxPosition(), 1000);

    // Min is applied before Max, while Max still holds its initial 10.
    TmkRangeSlider t;
    t.setComponentState(csLoading | csReading);
    QVERIFY_THROWS_EXCEPTION(EmkRangeSlider, t.setMin(10));
    t.setMin(9);
    t.setMax(20);
    t.setComponentState({});
    QCOMPARE(t.Min(), 9);

    // Orientation while loading turns the thumbs but not the control.
    TmkRangeSlider u;
    u.setComponentState(csLoading);
    u.setOrientation(rsVertical);
    u.setComponentState({});
    QCOMPARE(u.size(), QSize(200, 50)); // the vertical constraints widened only the height
    QCOMPARE(u.minThumb().Image.size(), QSize(22, 10));
}

void TestRangeSlider::thumbShapes_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("mirror");
    QTest::addColumn<int>("quarters");
    QTest::addColumn<TmkPointsArray>("min");
    QTest::addColumn<TmkPointsArray>("max");

    QTest::newRow("standard, horizontal, bottom-right")
        << int(rsStandard) << false << 0
        << TmkPointsArray{{9, 9}, {{0, 0}, {9, 0}, {9, 21}, {0, 12}}}
        << TmkPointsArray{{0, 9}, {{9, 12}, {0, 21}, {0, 0}, {9, 0}}};
    QTest::newRow("standard, horizontal, top-left")
        << int(rsStandard) << true << 2
        << TmkPointsArray{{9, 12}, {{0, 9}, {9, 0}, {9, 21}, {0, 21}}}
        << TmkPointsArray{{0, 12}, {{9, 21}, {0, 21}, {0, 0}, {9, 9}}};
    QTest::newRow("standard, vertical, bottom-right")
        << int(rsStandard) << true << 3
        << TmkPointsArray{{9, 9}, {{12, 0}, {21, 9}, {0, 9}, {0, 0}}}
        << TmkPointsArray{{9, 0}, {{0, 9}, {0, 0}, {21, 0}, {12, 9}}};
    const TmkPointsArray arrowMin{{21, 12}, {{0, 9}, {9, 9}, {9, 0}, {21, 12}, {9, 24}, {9, 15}, {0, 15}}};
    const TmkPointsArray arrowMax{{0, 12}, {{21, 15}, {12, 15}, {12, 24}, {0, 12}, {12, 0}, {12, 9}, {21, 9}}};
    QTest::newRow("arrow, horizontal, bottom-right") << int(rsArrow) << false << 0 << arrowMin << arrowMax;
    QTest::newRow("out of range style is standard")
        << 7 << false << 0
        << TmkPointsArray{{9, 9}, {{0, 0}, {9, 0}, {9, 21}, {0, 12}}}
        << TmkPointsArray{{0, 9}, {{9, 12}, {0, 21}, {0, 0}, {9, 0}}};
}

void TestRangeSlider::thumbShapes()
{
    QFETCH(int, style);
    QFETCH(bool, mirror);
    QFETCH(int, quarters);
    QFETCH(TmkPointsArray, min);
    QFETCH(TmkPointsArray, max);

    const TmkPointsArray base = LoadThumbShape(TmkThumbStyle(style));
    const TmkPointsArray gotMin = TransformThumbShape(base, mirror, quarters, 3);
    const TmkPointsArray gotMax = TransformThumbShape(base, !mirror, quarters, 3);
    QCOMPARE(gotMin.Origin, min.Origin);
    QCOMPARE(gotMin.Points, min.Points);
    QCOMPARE(gotMax.Origin, max.Origin);
    QCOMPARE(gotMax.Points, max.Points);
}

void TestRangeSlider::thumbSizes()
{
    const QList<QPair<TmkThumbStyle, QSize>> sizes = {
        {rsStandard, {10, 22}}, {rsTriangle, {10, 19}}, {rsCorner, {19, 19}}, {rsArrow, {22, 25}}};
    for (const auto &[style, size] : sizes)
        for (TmkTickStyle tick : {rsBottomRight, rsTopLeft}) {
            TmkRangeSlider s;
            s.resize(300, 300);
            s.setThumbStyle(style);
            s.setTickStyle(tick);
            QCOMPARE(s.minThumb().Image.size(), size);
            QCOMPARE(s.maxThumb().Image.size(), size);
            s.setOrientation(rsVertical);
            QCOMPARE(s.minThumb().Image.size(), size.transposed());
            QCOMPARE(s.maxThumb().Image.size(), size.transposed());
        }
}

void TestRangeSlider::rullerGeometry()
{
    TMainSlider m;
    TmkRangeSlider &s = *m.Slider;
    QCOMPARE(s.RullerLength(), 442);
    QCOMPARE(Ltrb(s.RullerRect()), QStringLiteral("13,9,455,20"));
    QCOMPARE(s.ValueToPix(1000), 442);
    QCOMPARE(s.ValueToPix(500), qRound(499 * 442 / 999.0));
    QCOMPARE(Ltrb(s.minThumb().BkgRect()), QStringLiteral("3,2,13,24"));
    QCOMPARE(Ltrb(s.maxThumb().BkgRect()), QStringLiteral("455,2,465,24"));

    TmkRangeSlider fresh;
    fresh.Refresh();
    QCOMPARE(Ltrb(fresh.minThumb().BkgRect()), QStringLiteral("3,2,13,24"));
    QCOMPARE(Ltrb(fresh.maxThumb().BkgRect()), QStringLiteral("187,2,197,24"));
}

void TestRangeSlider::rullerLengthHook()
{
    TmkRangeSlider s;
    int asked = 20, seen = -1;
    QObject::connect(&s, &TmkRangeSlider::OnGetRullerLength, &s, [&](TmkRangeSlider *, int &v) {
        seen = v;
        v = asked;
    });
    s.Refresh();
    QCOMPARE(seen, 174); // the previous length
    QCOMPARE(s.RullerLength(), 30);
    QCOMPARE(s.width(), 2 * 10 + 36);

    // Halves go to the even neighbour: 30 pixels over a range of 60.
    asked = 30;
    s.setMax(60);
    QCOMPARE(s.ValueToPix(1), 0);
    QCOMPARE(s.ValueToPix(3), 2);
    QCOMPARE(s.ValueToPix(5), 2);
    QCOMPARE(s.PixToValue(1), 2);
}

void TestRangeSlider::verticalOrientation()
{
    QWidget parent;
    TmkRangeSlider *s = new TmkRangeSlider(&parent);
    s->setGeometry(5, 7, 200, 32);
    s->setOrientation(rsVertical);
    QCOMPARE(s->geometry(), QRect(5, 7, 50, 200)); // the horizontal constraints widen 32 to 50
    QCOMPARE(s->minimumSize(), QSize(10, 50));
    QCOMPARE(s->minThumb().Image.size(), QSize(22, 10));
    QCOMPARE(s->RullerLength(), 200 - 2 * 10 - 6);
    // Origin x of the min thumb is 9 (standard, vertical, bottom-right): left = 9 - 5 + 2.
    QCOMPARE(Ltrb(s->RullerRect()), QStringLiteral("6,13,17,187"));
}

void TestRangeSlider::mapping()
{
    TmkRangeSlider s;
    s.resize(1026, 32); // 1000-pixel ruler
    s.setMin(-100);
    s.setMax(400);      // 2 pixels per step
    for (int v = s.Min(); v <= s.Max(); ++v)
        QCOMPARE(s.PixToValue(s.ValueToPix(v)), v);
    QCOMPARE(s.PixToValue(-1000), -600); // not clamped
}

void TestRangeSlider::tooSmallForItsThumbs()
{
    TmkRangeSlider s;
    s.setThumbStyle(rsArrow);
    s.resize(50, 32); // 2 * 22 + 6: no room for a ruler
    s.Refresh();
    QCOMPARE(s.RullerLength(), 0);
    s.setMax(1000);
    QCOMPARE(s.ValueToPix(1000), 1); // mapped as if one pixel long
    QCOMPARE(s.PixToValue(1), 1000);
    QVERIFY(!s.grab().isNull());
}

void TestRangeSlider::extremeRange()
{
    TmkRangeSlider s;
    s.resize(468, 32);
    s.setMax(IntMax);
    s.setMin(std::numeric_limits<int>::min());
    s.setMaxPosition(IntMax);
    s.setMinPosition(std::numeric_limits<int>::min());
    QCOMPARE(s.ValueToPix(IntMax), s.RullerLength());
    QCOMPARE(s.ValueToPix(std::numeric_limits<int>::min()), 0);
    QVERIFY(!s.grab().isNull()); // automatic ticks end

    // Stepping past the 32-bit limit clamps instead of wrapping.
    quint16 key = 39;
    s.DoKeyDown(key, Qt::ControlModifier);
    QCOMPARE(s.MaxPosition(), IntMax);
    key = 37;
    s.DoKeyDown(key, Qt::NoModifier);
    QCOMPARE(s.MinPosition(), std::numeric_limits<int>::min());
}

void TestRangeSlider::tickValues_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("ticks"); // values, majors marked with *

    QTest::newRow("0..10 step 1") << 0 << 10 << 1 << "0* 1 2 3 4 5 6 7 8 9";
    QTest::newRow("Min 7 step 5") << 7 << 30 << 5 << "5 10* 15 20* 25";
    QTest::newRow("Min -7 step 5") << -7 << 12 << 5 << "-5 0* 5 10*";
    QTest::newRow("step 150") << 0 << 3200 << 150
                              << "0* 150 300 450 600 750 900 1050 1200 1350 1500 1650 1800 1950 "
                                 "2100 2250 2400 2550 2700 2850 3000* 3150";
    QTest::newRow("step 10") << 1 << 65 << 10 << "0* 10 20 30 40 50 60";
}

void TestRangeSlider::tickValues()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, frequency);
    QFETCH(QString, ticks);

    QStringList got;
    ForEachRullerTick(min, max, frequency, [&](qint64 v, bool major) {
        got << QString::number(v) + (major ? "*" : "");
        return true;
    });
    QCOMPARE(got.join(' '), ticks);
}

// The main window's slider, checked on the pixels of a grabbed image.
void TestRangeSlider::paintedControl()
{
    TMainSlider m;
    const QImage img = m.Grab();
    const TmkRangeSlider &s = *m.Slider;
    const QPalette pal = s.palette();
    const QRgb face = pal.color(QPalette::Button).rgb(), light = pal.color(QPalette::Light).rgb(),
               dark = pal.color(QPalette::Dark).rgb(), groove = pal.color(QPalette::Midlight).rgb();
    QCOMPARE(img.size(), QSize(468, 32));

    // Background in the parent's colour.
    QCOMPARE(Pixel(img, 0, 0), MoneyGreen);
    QCOMPARE(Pixel(img, 200, 30), MoneyGreen);

    // The groove (13, 9)-(455, 20): frame shadow above and left, highlight
    // below and right, filled with the 3D-light colour.
    QCOMPARE(Pixel(img, 100, 9), dark);
    QCOMPARE(Pixel(img, 13 + 0, 14), dark);
    QCOMPARE(Pixel(img, 100, 19), light);
    QCOMPARE(Pixel(img, 454, 14), light);
    QCOMPARE(Pixel(img, 13 + 50, 10), groove);

    // Ticks every 10, majors at multiples of 100: a major spans rows 2..8 of
    // the groove, a minor only rows 4..5.
    auto column = [&](int value) { return 13 + s.ValueToPix(value); };
    for (int v : {100, 500, 900}) {
        QCOMPARE(Pixel(img, column(v), 9 + 2), dark);
        QCOMPARE(Pixel(img, column(v), 9 + 8), dark);
    }
    for (int v : {110, 450, 990}) {
        QCOMPARE(Pixel(img, column(v), 9 + 4), dark);
        QCOMPARE(Pixel(img, column(v), 9 + 2), groove);
        QCOMPARE(Pixel(img, column(v), 9 + 8), groove);
    }
    QCOMPARE(Pixel(img, column(105), 9 + 5), groove); // nothing between ticks

    // Min thumb at (3, 2)-(13, 24), tip up-left: transparent corner shows the
    // background, the body its face colour, bevels light above and dark below.
    QCOMPARE(Pixel(img, 3, 2), MoneyGreen);
    QCOMPARE(Pixel(img, 3 + 5, 2 + 15), face);
    QCOMPARE(Pixel(img, 3 + 1, 2 + 21), dark);  // bottom band
    QCOMPARE(Pixel(img, 3 + 9, 2 + 10), dark);  // right band
    QCOMPARE(Pixel(img, 3, 2 + 15), light);     // left band
    // Max thumb at (455, 2)-(465, 24), the mirror image.
    QCOMPARE(Pixel(img, 464, 2), MoneyGreen);
    QCOMPARE(Pixel(img, 455 + 4, 2 + 15), face);
    QCOMPARE(Pixel(img, 455, 2 + 15), light);

    // No pixel anywhere is the transparent red.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QVERIFY(img.pixel(x, y) != qRgb(255, 0, 0));
}

void TestRangeSlider::automaticTicks()
{
    // Frequency 0 on the main window's slider picks a step of 20.
    TMainSlider m;
    m.Slider->setFrequency(0);
    const QImage img = m.Grab();
    const QRgb dark = m.Slider->palette().color(QPalette::Dark).rgb();
    const QRgb groove = m.Slider->palette().color(QPalette::Midlight).rgb();
    auto column = [&](int value) { return 13 + m.Slider->ValueToPix(value); };
    QCOMPARE(Pixel(img, column(20), 9 + 4), dark);
    QCOMPARE(Pixel(img, column(140), 9 + 4), dark);
    QCOMPARE(Pixel(img, column(10), 9 + 4), groove);
    QCOMPARE(Pixel(img, column(130), 9 + 4), groove);
}

void TestRangeSlider::thumbMovesLeaveNoTrail()
{
    TMainSlider moved;
    moved.Grab();
    for (int v : {100, 300, 301, 250, 999, 1000, 600})
        moved.Slider->setMinPosition(v);
    moved.Slider->setMaxPosition(700);
    moved.Slider->setMaxPosition(600); // the thumbs close up: max drawn last

    TMainSlider fresh;
    fresh.Slider->setMinPosition(600);
    fresh.Slider->setMaxPosition(600);
    fresh.Slider->Refresh();

    QCOMPARE(moved.Slider->Canvas(), fresh.Slider->Canvas());
    QCOMPARE(moved.Grab(), fresh.Grab());
    // Equal positions: the thumbs touch without overlapping.
    QCOMPARE(moved.Slider->minThumb().BkgRect().right() + 1, moved.Slider->maxThumb().BkgRect().left());
}

// Moving a thumb puts back what it covered and draws it at its new place:
// only those two thumb-sized rectangles reach the screen again.
void TestRangeSlider::aMoveRepaintsTwoSmallRectangles()
{
    TMainSlider m;
    m.Panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m.Panel));
    class TRecorder : public QObject
    {
    public:
        QRegion Painted;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                Painted += static_cast<QPaintEvent *>(e)->region();
            return false;
        }
    } recorder;
    QCoreApplication::processEvents();
    m.Slider->installEventFilter(&recorder);
    const QRect before = m.Slider->minThumb().BkgRect();
    m.Slider->setMinPosition(400);
    const QRect after = m.Slider->minThumb().BkgRect();
    QTRY_VERIFY(!recorder.Painted.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(recorder.Painted, QRegion(before) + QRegion(after));
}

void TestRangeSlider::thumbWithoutSlider()
{
    TmkThumbBitmap thumb;
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QImage before = canvas;
    try {
        thumb.Draw(canvas, 0, rsHorizontal);
        QFAIL("no exception");
    } catch (const EmkRangeSlider &e) {
        QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("Slider not assigned to bitmap"));
    }
    QCOMPARE(canvas, before);
}

void TestRangeSlider::drag()
{
    TMainSlider m;
    TmkRangeSlider &s = *m.Slider;
    QVERIFY(UserInput::ShowActive(&m.Panel));
    s.setMinPosition(200);
    TEventLog log(s);

    // Press off-centre on the min thumb, then move 44 pixels right: the
    // thumb follows the movement, not the pointer's absolute place.
    const QRect r = s.minThumb().BkgRect();
    const QPoint press(r.left() + 2, r.top() + 15);
    UserInput::Press(&s, press);
    UserInput::Move(&s, press + QPoint(44, 0));
    QCOMPARE(s.MinPosition(), s.PixToValue(s.ValueToPix(200) + 44));
    QCOMPARE(log.Events, (QStringList{"Before", QStringLiteral("MinPos(%1)").arg(s.MinPosition())}));
    QVERIFY(s.hasFocus());

    log.Events.clear();
    UserInput::Release(&s, press + QPoint(44, 0));
    QCOMPARE(log.Events, QStringList{"Change"});
}

void TestRangeSlider::dragPastTheOtherThumb()
{
    TMainSlider m;
    TmkRangeSlider &s = *m.Slider;
    QVERIFY(UserInput::ShowActive(&m.Panel));
    s.setMaxPosition(300);
    TEventLog log(s);

    const QPoint press = s.minThumb().BkgRect().center();
    UserInput::Press(&s, press);
    UserInput::Move(&s, press + QPoint(300, 0));
    UserInput::Move(&s, press + QPoint(320, 0));
    QCOMPARE(s.MinPosition(), 300);
    QCOMPARE(log.Events, (QStringList{"Before", "MinPos(300)", "Before", "MinPos(300)"}));
}

void TestRangeSlider::shiftDrag()
{
    TMainSlider m;
    TmkRangeSlider &s = *m.Slider;
    QVERIFY(UserInput::ShowActive(&m.Panel));
    s.setMinPosition(100);
    s.setMaxPosition(400);
    TEventLog log(s);

    // Shift-drag of the max thumb moves both at a fixed distance (Shift is
    // read from each move); moving left, the min thumb leads.
    const QPoint press = s.maxThumb().BkgRect().center();
    UserInput::Press(&s, press, Qt::ShiftModifier);
    UserInput::Move(&s, press + QPoint(-22, 0), Qt::ShiftModifier);
    const int dist = 300;
    QCOMPARE(s.MaxPosition() - s.MinPosition(), dist);
    QVERIFY(s.MaxPosition() < 400);
    QCOMPARE(log.Events.mid(log.Events.size() - 4).join(' ').remove(QRegularExpression("\\(\\d+\\)")),
             QStringLiteral("Before MinPos Before MaxPos"));

    // ... and a move that would take the min thumb below Min is dropped whole.
    const int lo = s.MinPosition(), hi = s.MaxPosition();
    log.Events.clear();
    UserInput::Move(&s, press + QPoint(-400, 0), Qt::ShiftModifier);
    QCOMPARE(s.MinPosition(), lo);
    QCOMPARE(s.MaxPosition(), hi);
    QVERIFY(log.Events.isEmpty());
    UserInput::Release(&s, press + QPoint(-400, 0), Qt::ShiftModifier);
    QCOMPARE(log.Events, QStringList{"Change"});
}

void TestRangeSlider::fastShiftDragKeepsTheWidth_data()
{
    QTest::addColumn<bool>("onMin");
    QTest::addColumn<int>("pixels"); // one move of the pointer
    QTest::addColumn<QString>("order");

    QTest::newRow("min thumb right") << true << 20 << "MaxPos MinPos";
    QTest::newRow("min thumb left") << true << -20 << "MinPos MaxPos";
    QTest::newRow("max thumb right") << false << 20 << "MaxPos MinPos";
    QTest::newRow("max thumb left") << false << -20 << "MinPos MaxPos";
}

// One move longer than the gap between the thumbs: the thumb ahead moves
// first, so neither is stopped by the other's old place.
void TestRangeSlider::fastShiftDragKeepsTheWidth()
{
    QFETCH(bool, onMin);
    QFETCH(int, pixels);
    QFETCH(QString, order);

    TMainSlider m; // 0.44 pixels per value unit, as in the window
    TmkRangeSlider &s = *m.Slider;
    QVERIFY(UserInput::ShowActive(&m.Panel));
    s.setMinPosition(500);
    s.setMaxPosition(510);
    TEventLog log(s);
    const QPoint press = (onMin ? s.minThumb() : s.maxThumb()).BkgRect().center();
    UserInput::Press(&s, press, Qt::ShiftModifier);
    UserInput::Move(&s, press + QPoint(pixels, 0), Qt::ShiftModifier);
    UserInput::Release(&s, press + QPoint(pixels, 0), Qt::ShiftModifier);
    QCOMPARE(s.MaxPosition() - s.MinPosition(), 10);
    QVERIFY(qAbs(s.MinPosition() - 500) > 40); // about 45 units for 20 pixels
    QCOMPARE(log.Events.join(' ').remove(QRegularExpression("\\(\\d+\\)")),
             QStringLiteral("Before %1 Before %2 Change").arg(order.section(' ', 0, 0), order.section(' ', 1, 1)));
}

// Below one pixel per value unit a pixel does not map back to every value:
// a press and release on a thumb, or a move back to the pressed pixel, must
// leave its value alone.
void TestRangeSlider::clickOnAThumbKeepsItsValue()
{
    TMainSlider m;
    TmkRangeSlider &s = *m.Slider;
    QVERIFY(UserInput::ShowActive(&m.Panel));
    for (int value = 300; value < 320; ++value) {
        s.setMaxPosition(1000);
        s.setMinPosition(value);
        TEventLog log(s);
        const QPoint press = s.minThumb().BkgRect().center();
        UserInput::Click(&s, press);
        UserInput::Press(&s, press);
        UserInput::Move(&s, press + QPoint(9, 0));
        UserInput::Move(&s, press);
        UserInput::Release(&s, press);
        QCOMPARE(s.MinPosition(), value);
        QVERIFY2(!log.Events.contains("Change"), qPrintable(log.Events.join(' ')));
    }
}

void TestRangeSlider::otherButtonsOnlyTakeFocus()
{
    TMainSlider m;
    TmkRangeSlider &s = *m.Slider;
    QVERIFY(UserInput::ShowActive(&m.Panel));
    s.clearFocus();
    QVERIFY(!s.hasFocus());
    TEventLog log(s);
    const QPoint press = s.minThumb().BkgRect().center();
    UserInput::Press(&s, press, {}, Qt::RightButton);
    QVERIFY(s.hasFocus());
    UserInput::Move(&s, press + QPoint(50, 0));
    UserInput::Release(&s, press + QPoint(50, 0), {}, Qt::RightButton);
    QCOMPARE(s.MinPosition(), 1);
    // No drag: only the release's comparison with the last drag's snapshot
    // (0 and 0, none yet) speaks.
    QCOMPARE(log.Events, QStringList{"Change"});
}

void TestRangeSlider::releaseSemantics()
{
    TMainSlider m;
    TmkRangeSlider &s = *m.Slider;
    QVERIFY(UserInput::ShowActive(&m.Panel));
    TEventLog log(s);

    // A drag that ends where it began: no OnChange, and the setters stay
    // silent about it until a key is pressed.
    const QPoint press = s.minThumb().BkgRect().center();
    UserInput::Press(&s, press);
    UserInput::Move(&s, press + QPoint(30, 0));
    UserInput::Move(&s, press);
    UserInput::Release(&s, press);
    QVERIFY(!log.Events.contains("Change"));
    log.Events.clear();
    s.setMinPosition(10);
    QCOMPARE(log.Events, (QStringList{"Before", "MinPos(10)"}));

    // Keys re-enable OnChange; a release on the background then finds the
    // positions changed since the last drag and announces it.
    log.Events.clear();
    UserInput::Key(&s, Qt::Key_Right);
    QCOMPARE(log.Events, (QStringList{"Before", "MinPos(11)", "Change"}));
    log.Events.clear();
    UserInput::Click(&s, QPoint(200, 30));
    QCOMPARE(log.Events, QStringList{"Change"});
}

void TestRangeSlider::keys_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("keyAfter");

    const int H = rsHorizontal, V = rsVertical;
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    QTest::newRow("right") << H << 39 << none << 40 << 60 << QList<int>{41, 60}
                           << QStringList{"Before", "MinPos(41)", "Change"} << 12;
    QTest::newRow("up") << H << 38 << none << 40 << 60 << QList<int>{41, 60}
                        << QStringList{"Before", "MinPos(41)", "Change"} << 12;
    QTest::newRow("left") << H << 37 << none << 40 << 60 << QList<int>{39, 60}
                          << QStringList{"Before", "MinPos(39)", "Change"} << 12;
    QTest::newRow("ctrl right") << H << 39 << ctrl << 40 << 60 << QList<int>{40, 61}
                                << QStringList{"Before", "MaxPos(61)", "Change"} << 12;
    QTest::newRow("ctrl right at Max") << H << 39 << ctrl << 40 << 100 << QList<int>{40, 100}
                                       << QStringList{"Before", "MaxPos(100)", "Change"} << 12;
    QTest::newRow("shift right")
        << H << 39 << shift << 40 << 60 << QList<int>{41, 61}
        << QStringList{"Before", "MinPos(41)", "Change", "Before", "MaxPos(61)", "Change"} << 12;
    QTest::newRow("shift left")
        << H << 37 << shift << 40 << 60 << QList<int>{39, 59}
        << QStringList{"Before", "MinPos(39)", "Change", "Before", "MaxPos(59)", "Change"} << 12;
    QTest::newRow("shift right at Max") << H << 39 << shift << 40 << 100 << QList<int>{40, 100}
                                        << QStringList{} << 12;
    QTest::newRow("shift right, equal positions")
        << H << 39 << shift << 50 << 50 << QList<int>{50, 51}
        << QStringList{"Before", "MinPos(50)", "Change", "Before", "MaxPos(51)", "Change"} << 12;
    QTest::newRow("vertical down") << V << 40 << none << 40 << 60 << QList<int>{41, 60}
                                   << QStringList{"Before", "MinPos(41)", "Change"} << 12;
    QTest::newRow("vertical right") << V << 39 << none << 40 << 60 << QList<int>{39, 60}
                                    << QStringList{"Before", "MinPos(39)", "Change"} << 12;
    QTest::newRow("other key") << H << 65 << none << 40 << 60 << QList<int>{40, 60}
                               << QStringList{} << 65;
}

void TestRangeSlider::keys()
{
    QFETCH(int, orientation);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(QList<int>, after);
    QFETCH(QStringList, events);
    QFETCH(int, keyAfter);

    TmkRangeSlider s;
    s.setOrientation(TmkOrientation(orientation));
    Load(s, 0, 100, lo, hi);
    TEventLog log(s);
    quint16 code = quint16(key);
    s.DoKeyDown(code, Qt::KeyboardModifiers(modifiers));
    QCOMPARE((QList<int>{s.MinPosition(), s.MaxPosition()}), after);
    QCOMPARE(log.Events, events);
    QCOMPARE(int(code), keyAfter);
}

void TestRangeSlider::arrowKeysStayWithTheControl()
{
    // A window-wide shortcut on the right arrow does not take the key from
    // the focused slider.
    QMainWindow window;
    TmkRangeSlider *s = new TmkRangeSlider;
    window.setCentralWidget(s);
    QAction *action = new QAction(&window);
    action->setShortcut(Qt::Key_Right);
    window.addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    QVERIFY(UserInput::ShowActive(&window));
    QVERIFY(UserInput::TabTo(s));
    UserInput::Key(s, Qt::Key_Right);
    QCOMPARE(s->MinPosition(), 1);
    QCOMPARE(triggered.count(), 0);
}

QTEST_MAIN(TestRangeSlider)
#include "tst_rangeslider.moc"
