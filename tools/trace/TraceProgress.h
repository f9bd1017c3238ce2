#pragma once

#include <chrono>

// A progress bar on stderr for long runs: it appears once a run has taken
// about a second, and only when stderr is a terminal that the rows on stdout
// do not go to as well; it fits the terminal's width and is wiped at the end.
// QUILLET_TRACE_PROGRESS_DELAY_MS sets that delay (the tests' short runs).
class TTraceProgress
{
public:
    explicit TTraceProgress(long Total, const char *Unit);
    ~TTraceProgress();
    TTraceProgress(const TTraceProgress &) = delete;
    TTraceProgress &operator=(const TTraceProgress &) = delete;

    void Done(long Count); // Count of Total units are done

private:
    using TClock = std::chrono::steady_clock;
    long FTotal;
    const char *FUnit;
    bool FTerminal;
    TClock::duration FDelay;
    bool FShown = false;
    TClock::time_point FStart = TClock::now();
    TClock::time_point FLastDrawn{};
};
