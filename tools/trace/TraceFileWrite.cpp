#include "TraceFileWrite.h"

#include "TraceSignals.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The named temporary file's name; static, so that a signal handler may use it.
char Temporary[PATH_MAX + 16];

bool WriteAll(int Fd, const char *Data, std::size_t Size)
{
    while (Size > 0) {
        const ssize_t n = ::write(Fd, Data, Size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        Data += n;
        Size -= std::size_t(n);
    }
    return true;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the open temporary file the target's owner and mode and the bytes,
// synced to the disk; false with errno set when any of it fails.
bool Fill(int Fd, const TPictureTarget &Target, const QByteArray &Bytes)
{
    // A replaced file keeps its owner where this user may give it (root
    // writing a user's picture); ownership is set before the mode, which
    // fchown may clear the set-id bits of.
    if (Target.Exists && ::fchown(Fd, uid_t(Target.Owner), gid_t(Target.Group)) != 0) {
        // Only root may give a file away: otherwise the new file is this user's.
    }
    if (::fchmod(Fd, Target.Exists ? mode_t(Target.Mode) : NewFileMode()) != 0)
        return false;
    if (!WriteAll(Fd, Bytes.constData(), std::size_t(Bytes.size())))
        return false;
    // A file system may report a full disk only when the data reaches it.
    if (::fsync(Fd) != 0)
        return false;
    struct stat st;
    if (::fstat(Fd, &st) != 0)
        return false;
    if (st.st_size != Bytes.size()) {
        errno = EIO;
        return false;
    }
    return true;
}

// The target's folder as a prefix of names beside it ("" for the current one).
QByteArray FolderOf(const QByteArray &Path)
{
    const qsizetype slash = Path.lastIndexOf('/');
    return slash < 0 ? QByteArray() : Path.left(slash + 1);
}

enum class TWay { Written, Failed, Unavailable };

// The picture goes into a file without a name in the target's folder, which
// gets one (a short one beside the target, renamed over it at once) only
// once it is complete: a process killed in the middle, by any signal, leaves
// no file behind. Unavailable where the file system (or the kernel) has no
// unnamed files, or /proc is missing.
TWay WriteUnnamed(const TPictureTarget &Target, const QByteArray &Bytes, int &Errno)
{
    const QByteArray folder = FolderOf(Target.Path);
    const int fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return TWay::Unavailable; // the named way finds out whether the folder itself refuses
    if (!Fill(fd, Target, Bytes)) {
        Errno = errno;
        ::close(fd);
        return TWay::Failed;
    }

    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    TSignalBlock block; // between the link and the rename no handled signal ends the tool
    QByteArray name;
    int linked = -1;
    for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
        name = folder + ".quillet-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        linked = ::linkat(AT_FDCWD, self, AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno != EEXIST)
            break;
    }
    if (linked != 0) {
        const int e = errno;
        ::close(fd);
        if (e == ENOENT)
            return TWay::Unavailable; // no /proc to name the file by
        Errno = e;
        return TWay::Failed;
    }
    if (::close(fd) != 0 || ::rename(name.constData(), Target.Path.constData()) != 0) {
        Errno = errno;
        ::unlink(name.constData());
        return TWay::Failed;
    }
    return TWay::Written;
}

// The same through a named temporary file beside the target, which a
// handled signal removes (TraceSignals).
bool WriteNamed(const TPictureTarget &Target, const QByteArray &Bytes, int &Errno)
{
    // A short name: the target's own name may already be as long as the
    // file system allows.
    const QByteArray name = FolderOf(Target.Path) + ".quillet-XXXXXX";
    if (std::size_t(name.size()) >= sizeof Temporary) {
        Errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(Temporary, name.constData(), std::size_t(name.size()) + 1);

    int fd;
    {
        TSignalBlock block;
        fd = ::mkstemp(Temporary);
        if (fd < 0) {
            Errno = errno;
            return false;
        }
        ArmTemporaryFile(Temporary);
    }
    auto abandon = [&](int e, bool Open) {
        TSignalBlock block;
        if (Open)
            ::close(fd);
        ::unlink(Temporary);
        DisarmTemporaryFile();
        Errno = e;
        return false;
    };
    if (!Fill(fd, Target, Bytes))
        return abandon(errno, true);
    if (::close(fd) != 0)
        return abandon(errno, false);

    TSignalBlock block;
    if (::rename(Temporary, Target.Path.constData()) != 0)
        return abandon(errno, false);
    DisarmTemporaryFile();
    return true;
}

} // namespace

bool WriteWhole(const TPictureTarget &Target, const QByteArray &Bytes, QString &Error, const char *What)
{
    int e = 0;
    TWay way = WriteUnnamed(Target, Bytes, e);
    if (way == TWay::Unavailable)
        way = WriteNamed(Target, Bytes, e) ? TWay::Written : TWay::Failed;
    if (way == TWay::Written)
        return true;
    Error = QStringLiteral("cannot write the %1 %2: %3. The file is left as it was.")
                .arg(QLatin1String(What), QuotedName(Target.Path), QString::fromLocal8Bit(std::strerror(e)).toLower());
    return false;
}
