// Writing one key of an INI-style profile file (the settings file).
//
// Only the line of that key changes: every other section, key, comment line,
// blank line and line ending stays byte for byte as it was. Sections and keys
// are found by the same rules the reader uses (profile.h): names matched
// without regard to letter case, the first occurrence of a key counting.
//  - The key exists: its line becomes "key=value", keeping its line ending.
//  - The section exists without the key: "key=value" follows the section's
//    last non-blank line.
//  - The section is missing: "[section]" and "key=value" are appended.
// New lines end like the file's first line (LF for a file without line ends).
// A value the reader would change (blanks at either end, enclosing quotes) is
// written inside double quotes, so that it reads back exactly as given.
//
// The file is replaced as a whole through a temporary file: a write that fails
// leaves the previous file as it was.
#pragma once

#include <QString>

bool WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value, QString* error);
