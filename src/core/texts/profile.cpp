/*
 * Turns the bytes of a profile file into a two-level hash once, at load time, and answers lookups
 * from that hash afterwards. The content is first brought to UTF-8, then split into lines that the
 * shared line grammar classifies. Names pass through ProfileNameKey both when stored and when
 * looked up; the two must stay the same, or entries would no longer be found.
 */
#include "texts/profile.h"

#include "texts/profileline.h"
#include "texts/profiletext.h"

#include <QFile>

namespace
{

bool startsLineBreakEscape(const QString& text, qsizetype i)
{
    return text.at(i) == u'\\' && i + 1 < text.size() &&
           (text.at(i + 1) == u'n' || text.at(i + 1) == u'N');
}

// Cuts to at most max characters (code points, so a pair of surrogates counts as
// one and is never split); a backslash-n pair that the cut would split is
// dropped whole, so no lone backslash is left at the end.
QString cutCharacters(const QString& value, int max)
{
    qsizetype end = 0;
    for (int count = 0; end < value.size() && count < max; ++count)
        end += value.at(end).isHighSurrogate() && end + 1 < value.size() &&
                       value.at(end + 1).isLowSurrogate()
                   ? 2
                   : 1;
    if (end == value.size())
        return value;
    // The cut may fall between the backslash and its n. With max 3, the five characters a, b,
    // backslash, n, X give end 3; the character at 2 starts an escape, so end becomes 2 and "ab"
    // is left.
    if (end > 0 && startsLineBreakEscape(value, end - 1))
        --end;
    return value.left(end);
}

} // namespace

ProfileFile ProfileFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ProfileFile();
    return fromBytes(file.readAll());
}

ProfileFile ProfileFile::fromBytes(const QByteArray& content)
{
    ProfileFile result;
    const QByteArray text = ProfileContentAsUtf8(content);

    // Points into the hash of the result. Adding a section may move the stored values, but the
    // pointer is set anew at each header, the one place where sections are added, so it stays
    // valid for the entries that follow.
    QHash<QString, QString>* section = nullptr;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const ProfileLine parsed = ParseProfileLine(line);
        if (parsed.kind == ProfileLine::Kind::Section) {
            // A repeated header finds the section already there, which is how its parts merge.
            section = &result.m_sections[ProfileNameKey(parsed.name)];
            continue;
        }
        if (section == nullptr || parsed.kind != ProfileLine::Kind::Entry)
            continue;
        const QString key = ProfileNameKey(parsed.name);
        if (section->contains(key))
            continue; // the first occurrence counts
        section->insert(key, cutCharacters(QString::fromUtf8(ProfileEntryValue(parsed.rawValue)),
                                           MaxValueCharacters));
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
    return value(section, key).value_or(defaultValue);
}
