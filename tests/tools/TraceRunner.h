#pragma once

// Runs the quillet-trace executable and keeps what it said.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct TRun
{
    int ExitCode = -1;
    QByteArray Out, Err;
};

// Runs quillet-trace; Setup may change the process (environment, output).
template <typename F> TRun Trace(const QStringList &Args, F Setup)
{
    QProcess p;
    Setup(p);
    p.start(QStringLiteral(QUILLET_TRACE), Args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

inline TRun Trace(const QStringList &Args)
{
    return Trace(Args, [](QProcess &) {});
}

// Runs without an X display, as a plot must be able to.
inline TRun NoDisplay(const QStringList &Args)
{
    return Trace(Args, [](QProcess &p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
    });
}
