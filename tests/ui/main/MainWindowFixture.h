#pragma once

// What the main window's tests share: the program's set-up, its test entry,
// and the window's state read as short strings that a table can hold.

#include "ChartState.h"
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
