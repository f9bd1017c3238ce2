#include "TraceStreams.h"

#include <fcntl.h>
#include <unistd.h>

bool StandardStreamsOpen(QString &Error)
{
    const bool out = ::fcntl(STDOUT_FILENO, F_GETFD) != -1, err = ::fcntl(STDERR_FILENO, F_GETFD) != -1;
    if (out && err)
        return true;
    Error = QStringLiteral("cannot write the output: standard %1 is closed. "
                           "Nothing is run; redirect it to a file or to /dev/null instead.")
                .arg(out ? QStringLiteral("error") : QStringLiteral("output"));
    return false;
}
