/*
 * Carries file names between the command line's raw bytes and QString, shows them in one-line
 * messages, and checks before a run that its output has somewhere to go. DecodeArgument and
 * EncodeArgument are inverses, and EscapedLine recognises the same escape units, so a name that is
 * not UTF-8 can still be printed and used. CheckPictureTarget works on the bytes and makes text of
 * them only for its messages. Nothing is opened or created here, and no state is kept between
 * calls.
 */
#include "TraceTarget.h"

#include <QList>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString DecodeArgument(const char *Bytes)
{
    QString text;
    const auto *s = reinterpret_cast<const unsigned char *>(Bytes);
    const std::size_t n = std::strlen(Bytes);
    std::size_t i = 0;
    while (i < n) {
        // The length of a well-formed UTF-8 sequence at i (RFC 3629), or 0.
        const unsigned char b = s[i];
        std::size_t len = 0;
        // The bytes 0xc0 and 0xc1 could only start overlong forms and nothing above 0xf4 starts a
        // valid one, so they keep length 0, as does a stray continuation byte.
        if (b < 0x80)
            len = 1;
        else if (b >= 0xc2 && b <= 0xdf)
            len = 2;
        else if (b >= 0xe0 && b <= 0xef)
            len = 3;
        else if (b >= 0xf0 && b <= 0xf4)
            len = 4;
        if (len > 1) {
            // Length 0 for a sequence cut off by the end keeps the loop and the tests below from
            // reading past it: "caf" and a last byte 0xe9 give "caf" and U+DCE9.
            if (i + len > n)
                len = 0;
            for (std::size_t k = 1; k < len; ++k)
                if ((s[i + k] & 0xc0) != 0x80)
                    len = 0;
            if (len == 3 && ((b == 0xe0 && s[i + 1] < 0xa0) || (b == 0xed && s[i + 1] > 0x9f)))
                len = 0; // overlong, or a surrogate
            if (len == 4 && ((b == 0xf0 && s[i + 1] < 0x90) || (b == 0xf4 && s[i + 1] > 0x8f)))
                len = 0; // overlong, or past U+10FFFF
        }
        if (len == 0) {
            // Only bytes from 0x80 up get here. Valid UTF-8 never decodes to a lone surrogate, so
            // the unit cannot be mistaken for text.
            text += QChar(char16_t(0xdc00 + b));
            ++i;
        } else {
            text += QString::fromUtf8(Bytes + i, qsizetype(len));
            i += len;
        }
    }
    return text;
}

QByteArray EncodeArgument(const QString &Text)
{
    QByteArray bytes;
    qsizetype start = 0;
    // One step past the end, to write out the stretch after the last escaped byte.
    for (qsizetype i = 0; i <= Text.size(); ++i) {
        // The low half of a real pair can lie in the same range: U+1F480 is D83D DC80, and without
        // the look back its second half would become the byte 0x80.
        const bool escaped = i < Text.size() && Text[i].unicode() >= 0xdc80 && Text[i].unicode() <= 0xdcff
                             && !(i > 0 && Text[i - 1].isHighSurrogate());
        if (i == Text.size() || escaped) {
            bytes += QStringView(Text).mid(start, i - start).toUtf8();
            if (escaped)
                bytes += char(Text[i].unicode() - 0xdc00);
            start = i + 1;
        }
    }
    return bytes;
}

QString EscapedLine(const QString &Text)
{
    QString line;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t c = Text[i].unicode();
        const bool byte = c >= 0xdc80 && c <= 0xdcff && !(i > 0 && Text[i - 1].isHighSurrogate());
        if (c == u'\n')
            line += QStringLiteral("\\n");
        else if (c == u'\t')
            line += QStringLiteral("\\t");
        else if (c == u'\r')
            line += QStringLiteral("\\r");
        else if (byte || Text[i].category() == QChar::Other_Control)
            line += QStringLiteral("\\x%1").arg(c & 0xff, 2, 16, QLatin1Char('0'));
        else
            line += Text[i];
    }
    return line;
}

QString QuotedName(const QByteArray &Name)
{
    return QLatin1Char('\'') + EscapedLine(DecodeArgument(Name.constData())) + QLatin1Char('\'');
}

namespace {

// "a.svg" gives ".", "/a.svg" gives "/" and "figs/a.svg" gives "figs".
QByteArray FolderOf(const QByteArray &Path)
{
    const qsizetype slash = Path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : Path.left(slash);
}

QString Reason(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error)).toLower();
}

} // namespace

std::optional<TPictureTarget> CheckPictureTarget(const QByteArray &Given, QString &Error)
{
    auto refuse = [&](const QString &Message) {
        Error = QStringLiteral("cannot write %1: %2.").arg(QuotedName(Given), Message);
        return std::nullopt;
    };
    TPictureTarget target;
    target.Path = Given;
    for (int hops = 0;; ++hops) {
        for (const QByteArray &part : target.Path.split('/'))
            if (part.size() > NAME_MAX)
                return refuse(QStringLiteral("the name part %1 is %2 bytes long, more than the %3 a file system allows")
                                  .arg(QuotedName(part.left(40) + "...")).arg(part.size()).arg(NAME_MAX));
        struct stat st;
        // Not stat, which would follow a link silently: the path it leads to is needed here.
        if (::lstat(target.Path.constData(), &st) != 0) {
            // A link to a missing file ends here too, as a new file. A missing folder gives the
            // same error and is caught after the loop.
            if (errno != ENOENT)
                return refuse(Reason(errno));
            break; // a new file
        }
        if (!S_ISLNK(st.st_mode)) {
            if (S_ISDIR(st.st_mode))
                return refuse(QStringLiteral("it is a folder"));
            if (!S_ISREG(st.st_mode))
                return refuse(QStringLiteral("it is not a regular file (a FIFO, a device or a socket), "
                                             "which the new file would replace"));
            // Nobody may write it, or this user may not: a read-only file
            // stays as it is, for root as well.
            if ((st.st_mode & 0222) == 0 || ::access(target.Path.constData(), W_OK) != 0)
                return refuse(QStringLiteral("the file is read-only"));
            target.Exists = true;
            target.Mode = st.st_mode & 07777;
            target.Owner = long(st.st_uid);
            target.Group = long(st.st_gid);
            break;
        }
        // Forty links are followed; one more counts as a loop, so links in a circle end.
        if (hops == 40)
            return refuse(Reason(ELOOP));
        // Follow the link, as the shell's > does: the picture replaces the
        // file it names (a relative link from the link's own folder).
        QByteArray link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target.Path.constData(), link.data(), std::size_t(link.size()));
        if (n < 0)
            return refuse(Reason(errno));
        // The call ends its result with no zero byte, so its count sets the length.
        link.truncate(n);
        target.Path = link.startsWith('/') ? link : FolderOf(target.Path) + '/' + link;
    }

    const QByteArray folder = FolderOf(target.Path);
    struct stat st;
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return refuse(QStringLiteral("the folder %1 does not exist").arg(QuotedName(folder)));
    // Making a file in a folder takes both write and search permission.
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return refuse(QStringLiteral("the folder %1 is not writable (%2)").arg(QuotedName(folder), Reason(errno)));
    return target;
}

bool StandardStreamsOpen(QString &Error)
{
    // The call fails on a closed descriptor. With both closed, the message names the output.
    const bool out = ::fcntl(STDOUT_FILENO, F_GETFD) != -1, err = ::fcntl(STDERR_FILENO, F_GETFD) != -1;
    if (out && err)
        return true;
    Error = QStringLiteral("cannot write the output: standard %1 is closed. "
                           "Nothing is run; redirect it to a file or to /dev/null instead.")
                .arg(out ? QStringLiteral("error") : QStringLiteral("output"));
    return false;
}
