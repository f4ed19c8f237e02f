/*
 * Makes typed line breaks CR LF and keeps those already read, by comparing the old and new text
 * from both ends.
 */
#include "test/linebreaks.h"

#include "crlflines.h"

#include <algorithm>

QString WithCrLfLineBreaks(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    AppendWithCrLf(text.utf16(), std::size_t(text.size()), LineSeparators::Breaks, out);
    return out;
}

QString WithTypedLineBreaks(QStringView read, QStringView now)
{
    const qsizetype shorter = std::min(read.size(), now.size());
    qsizetype head = 0;
    while (head < shorter && read[head] == now[head])
        ++head;
    qsizetype tail = 0;
    // The end may not overlap the start: from "aa" to "aaa" the start takes 2, leaving the end 0
    // and one typed "a".
    while (tail < shorter - head && read[read.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    if (head == now.size())
        return now.toString();
    QString out = now.first(head).toString();
    out += WithCrLfLineBreaks(now.sliced(head, now.size() - head - tail));
    out += now.last(tail);
    return out;
}
