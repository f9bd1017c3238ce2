#pragma once

// The quillet executable as the end-to-end tests see it from outside: its
// windows' titles, its client area's designed size, and its start.

#include "XSession.h"

#include <QProcess>
#include <QProcessEnvironment>

inline const QByteArray MainTitle = "Quillet (" + QByteArray::number(int(sizeof(void *) * 8)) + " Bit)";
inline const QByteArray AboutTitle = "About box: (" + QByteArray::number(int(sizeof(void *) * 8)) + " Bit)";
// The client area as designed, and its width with the status panel open.
inline constexpr int ClientWidth = 687, OpenClientWidth = 897, ClientHeight = 386;

// Starts quillet on the X platform with Env (DISPLAY, a scale factor ...)
// and waits for its main window on X's display: 0 when none shows.
inline XWindow StartQuillet(QProcess &Program, const TXSession &X,
                            QProcessEnvironment Env = QProcessEnvironment::systemEnvironment())
{
    Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Program.setProcessEnvironment(Env);
    Program.start(QStringLiteral(QUILLET_EXE), {});
    if (!Program.waitForStarted())
        return 0;
    return X.WaitForWindow(MainTitle);
}
