/*
 * Sorts one line into section, entry or neither, and folds names for comparison. The bracket test
 * comes first, so "[a=b" is a section.
 */
#include "profileline.h"

ProfileLine ParseProfileLine(const QByteArray& line)
{
    ProfileLine result;
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[')) {
        qsizetype close = trimmed.indexOf(']');
        if (close < 0)
            close = trimmed.size();
        result.kind = ProfileLine::Kind::Section;
        result.name = QString::fromUtf8(trimmed.mid(1, close - 1).trimmed());
        return result;
    }
    // Splits at the first '=': "a=b=c" gives name "a" and raw value "b=c".
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return result;
    result.kind = ProfileLine::Kind::Entry;
    result.name = QString::fromUtf8(line.left(eq).trimmed());
    result.rawValue = line.mid(eq + 1);
    return result;
}

QString ProfileNameKey(const QString& name)
{
    return name.toCaseFolded();
}
