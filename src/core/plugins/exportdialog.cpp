/*
 * Merges a plugin's filter and default extension into a copy of the editor's dialog settings,
 * leaving the other fields as they are.
 */
#include "plugins/exportdialog.h"

#include <QRegularExpression>

namespace
{

bool given(const char* text)
{
    return text && *text;
}

// "txt" from "Text file (*.txt)"; empty unless the first pattern is a plain "*.ext".
QString suffixOfFirstPattern(const QString& filter)
{
    // "(*.html *.htm)" gives "html"; "(*.*)" and "(*.tar.gz)" do not match and give no suffix.
    static const QRegularExpression pattern(QStringLiteral(R"(\(\s*\*\.([^\s*?\[\].;)]+)[\s;)])"));
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

FileDialogSpec WithPluginChoice(const FileDialogSpec& editor, const char* filter,
                                const char* defaultExtension)
{
    FileDialogSpec result = editor;
    if (given(filter)) {
        result.filters = QString::fromUtf8(filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
        for (QString& f : result.filters)
            f = f.trimmed();
        result.filters.removeAll(QString());
        // A filter of nothing but blanks and separators, such as " ;; ", counts as not given, so
        // the editor's suffix stays too.
        if (result.filters.isEmpty())
            result.filters = editor.filters;
        else if (!given(defaultExtension))
            result.defaultSuffix = suffixOfFirstPattern(result.filters.first());
    }
    if (given(defaultExtension)) {
        QString suffix = QString::fromUtf8(defaultExtension);
        // The suffix is kept without a dot, so ".txt" and "txt" both become "txt".
        while (suffix.startsWith(u'.'))
            suffix.remove(0, 1);
        result.defaultSuffix = suffix;
    }
    return result;
}
