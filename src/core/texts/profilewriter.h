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
// The file is written in the encoding it was read in (profiletext.h: UTF-8,
// UTF-16 of either byte order, a code page), with its byte-order mark if it
// had one; a value its code page cannot hold makes the whole file UTF-8.
// A value the reader would change (blanks at either end, enclosing quotes) is
// written inside double quotes, so that it reads back exactly as given.
//
// The file is replaced as a whole (outputfile.h): a write that fails leaves the
// previous file as it was.
#pragma once

#include <QList>
#include <QString>

struct ProfileEntry {
    QString key;
    QString value;
};

// Sets every entry in section, in order, and replaces the file once.
bool WriteProfileStrings(const QString& path, const QString& section,
                         const QList<ProfileEntry>& entries, QString* error);
bool WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value, QString* error);
