// What a path names when it is not a regular file, in the user's words: both
// reading and saving take only regular files (after following links).
#pragma once

#include <QString>

#include <sys/types.h>

// "it is a folder", "it is a named pipe, not a file", ... for the st_mode of
// something that is not a regular file.
QString NotAFileReason(mode_t mode);
