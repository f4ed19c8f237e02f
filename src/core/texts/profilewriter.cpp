/*
 * Changes entries of a profile file while leaving its other lines, their order and their line
 * endings as they were. The names and values are checked first; then the content is decoded to
 * UTF-8, split into lines, edited one entry at a time, joined and encoded again. Lines are
 * classified by the parser the reader uses, so an edit lands on the entry that the reader would
 * return. Failures come back as false with a message in the optional error string.
 */
#include "texts/profilewriter.h"

#include "testfile/outputfile.h"
#include "texts/profileline.h"
#include "texts/profiletext.h"

#include <QFile>
#include <QList>

namespace
{

struct Line {
    QByteArray text;   // without its line ending
    QByteArray ending; // "\n", "\r\n" or empty for a last line without one
};

// Joining text and ending of the lines in order gives the content back byte for byte: "a\r\nb"
// becomes "a" with "\r\n" and "b" with no ending. Content that ends in a line break gets no extra
// empty line.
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
        // The first test keeps an empty line from looking at the byte before its own start.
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
    // The reader trims first and unquotes once, so one added pair is enough: a value of blank and
    // a is written as the blank and a inside double quotes, and a value that already has quotes
    // gets a second pair around them.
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

// Sets key to value in the lines, as the header says.
void setEntry(QList<Line>& lines, const QString& section, const QString& key, const QString& value,
              const QByteArray& eol)
{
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
            // insertAfter is still negative until the first matching header, so a later part of
            // the same section can supply the key's line but does not move the insertion point.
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
        // The text is replaced and the ending kept, so an entry on a last line without a line
        // break stays that way.
        lines[keyLine].text = entry;
    } else if (sectionSeen) {
        // A last line without a line break needs one now, or the new entry would be joined to it.
        if (lines[insertAfter].ending.isEmpty())
            lines[insertAfter].ending = eol;
        lines.insert(insertAfter + 1, {entry, eol});
    } else {
        if (!lines.isEmpty() && lines.back().ending.isEmpty())
            lines.back().ending = eol;
        lines.append({'[' + section.trimmed().toUtf8() + ']', eol});
        lines.append({entry, eol});
    }
}

} // namespace

bool WriteProfileStrings(const QString& path, const QString& section,
                         const QList<ProfileEntry>& entries, QString* error)
{
    const auto hasLineBreak = [](const QString& s) {
        return s.contains(u'\n') || s.contains(u'\r');
    };
    // The checks run before the file is touched and refuse what would read back differently: a "]"
    // ends a section name early, "=" splits a key, a leading "[" turns an entry into a header, and
    // a line break splits any of them.
    if (section.trimmed().isEmpty() || section.contains(u']') || hasLineBreak(section))
        return fail(error, QStringLiteral("Invalid section name \"%1\"").arg(section));
    for (const ProfileEntry& e : entries) {
        if (e.key.trimmed().isEmpty() || e.key.contains(u'=') || e.key.trimmed().startsWith(u'[') ||
            hasLineBreak(e.key))
            return fail(error, QStringLiteral("Invalid key name \"%1\"").arg(e.key));
        if (hasLineBreak(e.value))
            return fail(error, QStringLiteral("The value of %1 contains a line break").arg(e.key));
    }

    QByteArray content;
    QFile current(path);
    // A file that does not exist counts as empty content, which makes it UTF-8 without a mark and
    // lets setEntry add the section.
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return fail(error,
                        QStringLiteral("Cannot read %1: %2").arg(path, current.errorString()));
        content = current.readAll();
        current.close();
    }

    // Edited as UTF-8 lines, written back in the file's own encoding, with
    // its byte-order mark if it had one.
    const ProfileEncoding encoding = ProfileEncodingOf(content);
    QList<Line> lines = splitLines(ProfileContentAsUtf8(content));
    // New lines take the ending of the first line that has one; a file without line breaks gets
    // LF.
    QByteArray eol = "\n";
    for (const Line& line : lines) {
        if (!line.ending.isEmpty()) {
            eol = line.ending;
            break;
        }
    }
    // Each entry sees the edits before it, so a key listed twice ends with the later value on a
    // single line.
    for (const ProfileEntry& e : entries)
        setEntry(lines, section, e.key, e.value, eol);

    QByteArray utf8;
    for (const Line& line : lines)
        utf8 += line.text + line.ending;
    QByteArray result;
    if (!ProfileEncode(utf8, encoding, &result)) {
        // A value the code page cannot hold: the whole file becomes UTF-8,
        // which the reader takes before any code page.
        result = utf8;
    }

    QString writeError;
    const bool written = SaveFileContent(
        path, [&result](const ContentSink& sink) { return sink(result); }, &writeError);
    return written || fail(error, writeError);
}

bool WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value, QString* error)
{
    return WriteProfileStrings(path, section, {{key, value}}, error);
}
