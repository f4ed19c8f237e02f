/*
 * Splits one line into a section header, an entry or neither, and reduces names and values to the
 * form in which they are compared or used. Parsing leaves the value raw; a caller that wants its
 * meaning passes it on to ProfileEntryValue.
 */
#include "texts/profileline.h"

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

ProfileLine ParseProfileLine(const QByteArray& line)
{
    ProfileLine result;
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[')) {
        qsizetype close = trimmed.indexOf(']');
        // Without a bracket, close stands one past the end, so "[ab" and "[ab]" both give close 3
        // and the name "ab".
        if (close < 0)
            close = trimmed.size();
        result.kind = ProfileLine::Kind::Section;
        result.name = QString::fromUtf8(trimmed.mid(1, close - 1).trimmed());
        return result;
    }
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

QByteArray ProfileEntryValue(const QByteArray& rawValue)
{
    qsizetype begin = 0;
    qsizetype end = rawValue.size();
    while (begin < end && isBlank(rawValue.at(begin)))
        ++begin;
    while (end > begin && isBlank(rawValue.at(end - 1)))
        --end;
    // Two characters are needed for a pair; a lone quote would otherwise match itself and push
    // begin past end.
    if (end - begin >= 2) {
        const char first = rawValue.at(begin);
        if ((first == '"' || first == '\'') && rawValue.at(end - 1) == first) {
            ++begin;
            --end;
        }
    }
    return rawValue.mid(begin, end - begin);
}
