#include "TraceSignals.h"

#include <unistd.h>

volatile std::sig_atomic_t ProgressOnTerminal = 0;

namespace {

const int Handled[] = {SIGINT, SIGTERM, SIGHUP};

const char *volatile Temporary = nullptr;

// Only async-signal-safe calls: unlink, write, raise.
void Interrupted(int Signal)
{
    if (const char *path = Temporary)
        ::unlink(path);
    if (ProgressOnTerminal) {
        const char wipe[] = "\r\033[K";
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, wipe, sizeof wipe - 1);
    }
    // SA_RESETHAND restored the default action: the signal, raised again,
    // ends the process once this handler returns.
    ::raise(Signal);
}

sigset_t HandledSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int s : Handled)
        sigaddset(&set, s);
    return set;
}

} // namespace

void InstallTraceSignals()
{
    struct sigaction action = {};
    action.sa_handler = Interrupted;
    action.sa_mask = HandledSet();
    action.sa_flags = SA_RESETHAND;
    for (int s : Handled) {
        struct sigaction old = {};
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (sigaction(s, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            sigaction(s, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

void ArmTemporaryFile(const char *Path)
{
    Temporary = Path;
}

void DisarmTemporaryFile()
{
    Temporary = nullptr;
}

TSignalBlock::TSignalBlock()
{
    const sigset_t set = HandledSet();
    sigprocmask(SIG_BLOCK, &set, &FOld);
}

TSignalBlock::~TSignalBlock()
{
    sigprocmask(SIG_SETMASK, &FOld, nullptr);
}
