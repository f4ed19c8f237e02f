/*
 * Finds, assigns, removes and escapes the "&" marks of captions. The scans step over "&&" as a
 * pair, so its second half is never taken for a mark.
 */
#include "texts/accesskeys.h"

#include <QSet>

QChar AccessKeyOf(const QString& caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        // "A && &B" passes the pair and yields B; a lone "&" at the very end marks nothing.
        if (caption.at(i + 1) == u'&') {
            ++i; // a literal ampersand
            continue;
        }
        return caption.at(i + 1).toUpper();
    }
    return {};
}

QStringList AssignAccessKeys(const QStringList& captions)
{
    // Existing marks are collected first, so an earlier caption cannot take a later one's key:
    // "File", "&Find" become "F&ile", "&Find".
    QSet<QChar> taken;
    for (const QString& c : captions) {
        const QChar key = AccessKeyOf(c);
        if (!key.isNull())
            taken.insert(key);
    }
    QStringList result;
    result.reserve(captions.size());
    for (const QString& c : captions) {
        if (!AccessKeyOf(c).isNull()) {
            result << c;
            continue;
        }
        QString marked = c;
        for (int i = 0; i < c.size(); ++i) {
            // Unmarked captions hold "&" only doubled or as the last character.
            if (c.at(i) == u'&') {
                ++i; // skip the escaped ampersand's second half
                continue;
            }
            const QChar ch = c.at(i);
            if (!ch.isLetterOrNumber() || ch.isSurrogate() || taken.contains(ch.toUpper()))
                continue;
            taken.insert(ch.toUpper());
            marked.insert(i, u'&');
            break;
        }
        result << marked;
    }
    return result;
}

QString StripAccessMarks(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            // A trailing "&" has nothing after it and is dropped.
            if (i + 1 < caption.size())
                out += caption.at(++i);
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

QString EscapeAccessMarks(const QString& text)
{
    return QString(text).replace(u'&', QStringLiteral("&&"));
}
