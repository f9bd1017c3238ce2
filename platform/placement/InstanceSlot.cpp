#include "InstanceSlot.h"

#include <QDir>
#include <QLockFile>

#include <unistd.h>

namespace {

constexpr int Slots = 32; // beyond, a run takes the first place

// The user's runtime folder of the session; without a session, the
// temporary folder, with the user in the file names.
QString LockPrefix(const QString &Program, const QString &Display)
{
    QString key = Display;
    for (QChar &c : key)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(QStringLiteral("%1-%2-").arg(Program, key));
    return QDir::temp().filePath(QStringLiteral("%1-%2-%3-").arg(Program).arg(getuid()).arg(key));
}

} // namespace

TInstanceSlot::TInstanceSlot(const QString &Program, const QString &Display)
{
    const QString prefix = LockPrefix(Program, Display);
    for (int i = 0; i < Slots; ++i) {
        auto lock = std::make_unique<QLockFile>(QStringLiteral("%1%2.lock").arg(prefix).arg(i));
        lock->setStaleLockTime(0); // held as long as its process runs, however long
        if (lock->tryLock(0)) {
            FLock = std::move(lock);
            FIndex = i;
            return;
        }
    }
}

TInstanceSlot::~TInstanceSlot() = default;
