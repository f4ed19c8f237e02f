#include "texts/profilewriter.h"

#include "texts/profileline.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

namespace
{

struct Line {
    QByteArray text;   // without its line ending
    QByteArray ending; // "\n", "\r\n" or empty for a last line without one
};

QList<Line> splitLines(const QByteArray& content)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype lf = content.indexOf('\n', start);
        if (lf < 0) {
            lines.append({content.mid(start), QByteArray()});
            break;
        }
        qsizetype end = lf;
        if (end > start && content.at(end - 1) == '\r')
            --end;
        lines.append({content.mid(start, end - start), content.mid(end, lf + 1 - end)});
        start = lf + 1;
    }
    return lines;
}

// Quotes a value that the reader would otherwise trim or unquote.
QByteArray encodeValue(const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    bool quote = !bytes.isEmpty() && (blank(bytes.front()) || blank(bytes.back()));
    if (bytes.size() >= 2 && (bytes.front() == '"' || bytes.front() == '\'') &&
        bytes.back() == bytes.front())
        quote = true;
    return quote ? '"' + bytes + '"' : bytes;
}

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

bool WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value, QString* error)
{
    const auto hasLineBreak = [](const QString& s) {
        return s.contains(u'\n') || s.contains(u'\r');
    };
    if (section.trimmed().isEmpty() || section.contains(u']') || hasLineBreak(section))
        return fail(error, QStringLiteral("Invalid section name \"%1\"").arg(section));
    if (key.trimmed().isEmpty() || key.contains(u'=') || key.trimmed().startsWith(u'[') ||
        hasLineBreak(key))
        return fail(error, QStringLiteral("Invalid key name \"%1\"").arg(key));
    if (hasLineBreak(value))
        return fail(error, QStringLiteral("The value of %1 contains a line break").arg(key));

    QByteArray content;
    QFile current(path);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return fail(error,
                        QStringLiteral("Cannot read %1: %2").arg(path, current.errorString()));
        content = current.readAll();
        current.close();
    }

    // A byte-order mark stays in front of the file and out of the first line.
    const QByteArray bom = "\xEF\xBB\xBF";
    const bool hasBom = content.startsWith(bom);
    QList<Line> lines = splitLines(hasBom ? content.mid(bom.size()) : content);
    QByteArray eol = "\n";
    for (const Line& line : lines) {
        if (!line.ending.isEmpty()) {
            eol = line.ending;
            break;
        }
    }
    const QByteArray entry = key.trimmed().toUtf8() + '=' + encodeValue(value);

    // The key's line (its first occurrence in any part of the section), else the
    // first part's last non-blank line, after which a new key goes.
    qsizetype keyLine = -1;
    qsizetype insertAfter = -1;
    const QString sectionKey = ProfileNameKey(section.trimmed());
    const QString entryKey = ProfileNameKey(key.trimmed());
    bool inSection = false;
    bool inFirstPart = false;
    for (qsizetype i = 0; i < lines.size() && keyLine < 0; ++i) {
        const ProfileLine parsed = ParseProfileLine(lines[i].text);
        if (parsed.kind == ProfileLine::Kind::Section) {
            inSection = ProfileNameKey(parsed.name) == sectionKey;
            inFirstPart = inSection && insertAfter < 0;
            if (inFirstPart)
                insertAfter = i;
            continue;
        }
        if (!inSection)
            continue;
        if (parsed.kind == ProfileLine::Kind::Entry && ProfileNameKey(parsed.name) == entryKey)
            keyLine = i;
        else if (inFirstPart && !lines[i].text.trimmed().isEmpty())
            insertAfter = i;
    }
    const bool sectionSeen = insertAfter >= 0;

    if (keyLine >= 0) {
        lines[keyLine].text = entry;
    } else if (sectionSeen) {
        if (lines[insertAfter].ending.isEmpty())
            lines[insertAfter].ending = eol;
        lines.insert(insertAfter + 1, {entry, eol});
    } else {
        if (!lines.isEmpty() && lines.back().ending.isEmpty())
            lines.back().ending = eol;
        lines.append({'[' + section.trimmed().toUtf8() + ']', eol});
        lines.append({entry, eol});
    }

    QByteArray result = hasBom ? bom : QByteArray();
    for (const Line& line : lines)
        result += line.text + line.ending;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(result) != result.size() || !file.commit())
        return fail(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return true;
}
