// The line grammar of profile files, shared by the reader and the writer so
// that both always agree on what a section header and an entry are.
#pragma once

#include <QByteArray>
#include <QString>

struct ProfileLine {
    enum class Kind {
        Other,   // blank, comment, or any line without "=" outside a header
        Section, // "[name]"; a header without "]" takes the rest of the line
        Entry,   // "key=value"
    };
    Kind kind = Kind::Other;
    // The section name or the key, blanks trimmed.
    QString name;
    // An entry's text after the first "=", untouched.
    QByteArray rawValue;
};

// One line of a profile file, given without its line ending.
ProfileLine ParseProfileLine(const QByteArray& line);

// An entry's value as the file means it: blanks and tabs trimmed at both ends,
// then one pair of enclosing double or single quotes removed.
QByteArray ProfileEntryValue(const QByteArray& rawValue);

// The form in which section names and keys are compared: letter case ignored.
QString ProfileNameKey(const QString& name);
