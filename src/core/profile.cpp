/*
 * Reads an INI-style file into a table of sections, each a table of keys and values, and answers
 * lookups from it. ParseProfileLine sorts each line; values are then trimmed, unquoted and cut, in
 * that order. Storing and looking up both go through ProfileNameKey, which makes names match
 * without regard to case.
 */
#include "profile.h"

#include "profileline.h"

#include <QFile>

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimBlanks(const QByteArray& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QByteArray unquote(const QByteArray& value)
{
    if (value.size() >= 2) {
        const char first = value.front();
        // Removes one matching pair only; a lone quote or a mismatched pair stays in the value.
        if ((first == '"' || first == '\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// Cuts to at most max bytes; a UTF-8 character that would be split is dropped whole.
QByteArray cutUtf8(const QByteArray& value, int max)
{
    if (value.size() <= max)
        return value;
    // With max 4, "abcé" has 5 bytes; byte 4 continues the é, so end backs off to 3 and "abc"
    // remains.
    qsizetype end = max;
    // Continuation bytes look like 10xxxxxx; back off to the start of their character.
    while (end > 0 && (static_cast<unsigned char>(value.at(end)) & 0xC0) == 0x80)
        --end;
    return value.left(end);
}

} // namespace

ProfileFile ProfileFile::load(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty profile, so readString returns its defaults.
    if (!file.open(QIODevice::ReadOnly))
        return ProfileFile();
    return fromBytes(file.readAll());
}

ProfileFile ProfileFile::fromBytes(const QByteArray& content)
{
    ProfileFile result;
    QByteArray text = content;
    // Left in place, the mark would hide a '[' at the start of the first line.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);

    QHash<QString, QString>* section = nullptr;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const ProfileLine parsed = ParseProfileLine(line);
        if (parsed.kind == ProfileLine::Kind::Section) {
            // A repeated section continues the earlier one. Only this line adds to m_sections, and
            // it renews the pointer at once, so the pointer is not left stale.
            section = &result.m_sections[ProfileNameKey(parsed.name)];
            continue;
        }
        if (section == nullptr || parsed.kind != ProfileLine::Kind::Entry)
            continue;
        const QString key = ProfileNameKey(parsed.name);
        if (section->contains(key))
            continue; // the first occurrence counts
        const QByteArray value = cutUtf8(unquote(trimBlanks(parsed.rawValue)), MaxValueBytes);
        section->insert(key, QString::fromUtf8(value));
    }
    return result;
}

std::optional<QString> ProfileFile::value(const QString& section, const QString& key) const
{
    const auto s = m_sections.constFind(ProfileNameKey(section));
    if (s == m_sections.constEnd())
        return std::nullopt;
    const auto v = s->constFind(ProfileNameKey(key));
    if (v == s->constEnd())
        return std::nullopt;
    return *v;
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& defaultValue) const
{
    // A key present with an empty value returns the empty text, not the default.
    return value(section, key).value_or(defaultValue);
}
