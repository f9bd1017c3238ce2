#pragma once

#include <QString>

// Standard output and standard error are open. A closed one would be taken
// by the next file opened, which would then receive the rows or messages.
// False, with Error set, when one is closed.
bool StandardStreamsOpen(QString &Error);
