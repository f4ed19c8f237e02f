/*
 * Both functions walk a text once, one UTF-16 unit at a time, and put a single character in place
 * of each line break or control character, so the result is never longer than the input. They
 * differ only in what a line break becomes: a visible mark or a space.
 */
#include "test/onelinetext.h"

namespace
{

QString oneLine(const QString& text, QChar breakShownAs)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue; // CR LF is one break: the LF shows it
        const QChar::Category category = c.category();
        // CR and LF are control characters too, so they are tested first; after the control test
        // they would turn into spaces and lose their mark.
        if (c == u'\r' || c == u'\n' || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            line += breakShownAs;
        else if (category == QChar::Other_Control)
            line += u' ';
        else
            line += c;
    }
    return line;
}

} // namespace

QString ListRowText(const QString& text)
{
    return oneLine(text, QChar(kLineBreakMark));
}

QString OneLineText(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue; // CR LF is one break: the LF makes the space
        const bool breaks = c.category() == QChar::Other_Control ||
                            c.category() == QChar::Separator_Line ||
                            c.category() == QChar::Separator_Paragraph;
        line += breaks ? QChar(u' ') : c;
    }
    return line;
}
