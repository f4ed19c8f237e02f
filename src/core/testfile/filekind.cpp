/*
 * Turns the type bits of a file mode into words that complete an error sentence; a type without
 * its own branch gets the general last answer.
 */
#include "testfile/filekind.h"

#include <sys/stat.h>

QString NotAFileReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a file");
    return QStringLiteral("it is not a regular file");
}
