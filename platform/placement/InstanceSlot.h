#pragma once

#include <QString>

#include <memory>

class QLockFile;

// This run's place among the program's runs on one display: the lowest
// number no other running one holds, 0 for the first. Each number is a
// lock file in the user's runtime folder, held while the program runs; the
// lock of a run that ended without letting go (a crash, a kill) is taken
// over, since its process is gone.
class TInstanceSlot
{
public:
    // Program names the program, Display the display its windows are on.
    TInstanceSlot(const QString &Program, const QString &Display);
    ~TInstanceSlot();
    TInstanceSlot(const TInstanceSlot &) = delete;
    TInstanceSlot &operator=(const TInstanceSlot &) = delete;

    int Index() const { return FIndex; }

private:
    std::unique_ptr<QLockFile> FLock;
    int FIndex = 0;
};
