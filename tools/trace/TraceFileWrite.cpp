#include "TraceFileWrite.h"

#include "TraceSignals.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file's name; static, so that a signal handler may use it.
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

} // namespace

bool WriteWhole(const TPictureTarget &Target, const QByteArray &Bytes, QString &Error)
{
    auto fail = [&](int Errno) {
        Error = QStringLiteral("cannot write the picture %1: %2. The file is left as it was.")
                    .arg(QuotedName(Target.Path), QString::fromLocal8Bit(std::strerror(Errno)).toLower());
        return false;
    };

    // A short name beside the target: the target's own name may already be
    // as long as the file system allows.
    const qsizetype slash = Target.Path.lastIndexOf('/');
    const QByteArray name = (slash < 0 ? QByteArray() : Target.Path.left(slash + 1)) + ".quillet-XXXXXX";
    if (std::size_t(name.size()) >= sizeof Temporary)
        return fail(ENAMETOOLONG);
    std::memcpy(Temporary, name.constData(), std::size_t(name.size()) + 1);

    int fd;
    {
        TSignalBlock block;
        fd = ::mkstemp(Temporary);
        if (fd < 0)
            return fail(errno);
        ArmTemporaryFile(Temporary);
    }
    auto abandon = [&](int Errno) {
        TSignalBlock block;
        ::close(fd);
        ::unlink(Temporary);
        DisarmTemporaryFile();
        return fail(Errno);
    };

    // A replaced file keeps its owner where this user may give it (root
    // writing a user's picture); ownership is set before the mode, which
    // fchown may clear the set-id bits of.
    if (Target.Exists && ::fchown(fd, uid_t(Target.Owner), gid_t(Target.Group)) != 0) {
        // Only root may give a file away: otherwise the new file is this user's.
    }
    if (::fchmod(fd, Target.Exists ? mode_t(Target.Mode) : NewFileMode()) != 0)
        return abandon(errno);
    if (!WriteAll(fd, Bytes.constData(), std::size_t(Bytes.size())))
        return abandon(errno);
    // A file system may report a full disk only when the data reaches it.
    if (::fsync(fd) != 0)
        return abandon(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return abandon(errno);
    if (st.st_size != Bytes.size())
        return abandon(EIO);
    if (::close(fd) != 0) {
        const int e = errno;
        TSignalBlock block;
        ::unlink(Temporary);
        DisarmTemporaryFile();
        return fail(e);
    }

    TSignalBlock block;
    if (::rename(Temporary, Target.Path.constData()) != 0) {
        const int e = errno;
        ::unlink(Temporary);
        DisarmTemporaryFile();
        return fail(e);
    }
    DisarmTemporaryFile();
    return true;
}
