#pragma once

#include <csignal>

// What an interrupted quillet-trace must undo before it ends: Ctrl-C, SIGTERM
// or SIGHUP wipe the progress bar from the terminal and remove a picture's
// temporary file, then end the process by the same signal (so a shell sees
// it was interrupted). A file size limit (ulimit -f) makes writes fail with
// EFBIG, reported as any other failed write, instead of killing the tool.
void InstallTraceSignals();

// Set while the progress bar is on the terminal.
extern volatile std::sig_atomic_t ProgressOnTerminal;

// The temporary file a signal removes: Arm names it (the text must stay
// valid until Disarm), Disarm forgets it. Both run with the signals blocked,
// so a handler never sees a half-made state.
void ArmTemporaryFile(const char *Path);
void DisarmTemporaryFile();

// Blocks the handled signals for its lifetime.
class TSignalBlock
{
public:
    TSignalBlock();
    ~TSignalBlock();
    TSignalBlock(const TSignalBlock &) = delete;
    TSignalBlock &operator=(const TSignalBlock &) = delete;

private:
    sigset_t FOld;
};
