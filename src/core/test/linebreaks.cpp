#include "test/linebreaks.h"

QString WithCrLfLineBreaks(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\r':
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
            out += QStringLiteral("\r\n");
            break;
        case u'\n':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            out += QStringLiteral("\r\n");
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}
