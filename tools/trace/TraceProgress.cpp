#include "TraceProgress.h"

#include "TraceSignals.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

std::chrono::milliseconds Delay()
{
    const char *ms = std::getenv("QUILLET_TRACE_PROGRESS_DELAY_MS");
    return std::chrono::milliseconds(ms && *ms ? std::atol(ms) : 1000);
}

} // namespace

TTraceProgress::TTraceProgress(long Total, const char *Unit)
    : FTotal(Total), FUnit(Unit), FTerminal(::isatty(STDERR_FILENO) == 1), FDelay(Delay())
{
}

TTraceProgress::~TTraceProgress()
{
    if (FShown)
        std::fputs("\r\033[K", stderr); // the line is wiped, the output stays as it was
    ProgressOnTerminal = 0;
}

void TTraceProgress::Done(long Count)
{
    if (!FTerminal || FTotal <= 0)
        return;
    const TClock::time_point now = TClock::now();
    if (now - FStart < FDelay || now - FLastDrawn < std::chrono::milliseconds(100))
        return;
    FLastDrawn = now;
    FShown = true;
    ProgressOnTerminal = 1; // for a signal's wipe
    constexpr int Width = 30;
    const int filled = int(Width * Count / FTotal);
    char bar[Width + 1];
    for (int i = 0; i < Width; ++i)
        bar[i] = i < filled ? '#' : '.';
    bar[Width] = '\0';
    std::fprintf(stderr, "\r[%s] %ld of %ld %s", bar, Count, FTotal, FUnit);
    std::fflush(stderr);
}
