#pragma once

// What the main window's tests share: the program's set-up, its test entry,
// and the window's state read as short strings that a table can hold.

#include "FontSubstitutes.h"
#include "HintPolicy.h"
#include "ProgramFixture.h"

#include <QTest>

// What the program's entry installs before it creates its windows.
inline void SetUpProgram()
{
    InstallFontSubstitutes();
    new THintPolicy(qApp);
}

// The run-control state as one string: timer, then each button as
// enabled/disabled and its caption.
inline QString RunState(const TProgram &p)
{
    auto button = [&](const char *name) {
        const QPushButton *b = p.Button(name);
        return QStringLiteral("%1 %2").arg(b->isEnabled() ? "on" : "off", b->text());
    };
    return QStringLiteral("%1 | %2 | %3 | %4")
        .arg(p.Timer() ? "ticking" : "idle", button("btnStart"), button("btnStop"), button("btnResume"));
}

// Visibility of layers 1..4 and of the scales 1X 1Y 2X 2Y 3X 3Y 4X 4Y.
inline QString Views(const TProgram &p)
{
    TLayerChart &c = p.Chart();
    QString s;
    for (int l = 1; l <= 4; ++l)
        s += c.LayerVisible(l) ? '1' : '0';
    s += ' ';
    for (int l = 1; l <= 4; ++l)
        s += QString(c.ScaleX(l).Visible() ? "1" : "0") + (c.ScaleY(l).Visible() ? "1" : "0");
    return s;
}

// A test's entry: the tests run under the program's application object.
#define QUILLET_PROGRAM_TEST_MAIN(TestClass) \
    int main(int argc, char *argv[]) \
    { \
        TTestApplication app(argc, argv); \
        TestClass test; \
        return QTest::qExec(&test, argc, argv); \
    }
