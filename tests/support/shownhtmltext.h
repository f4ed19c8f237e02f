// What a browser shows for an HTML text as the plugins write it: the markup
// characters they escape, and <br> as a line break (compared as CR LF, the
// editor's line break); an empty paragraph shows nothing.
#pragma once

#include <QString>

inline QString ShownHtmlText(const QString& html)
{
    QString text = html;
    text.remove(QStringLiteral("<p></p>"));
    text.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#37;"), QStringLiteral("%"));
    text.replace(QStringLiteral("&#91;"), QStringLiteral("["));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}
