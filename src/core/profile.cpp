#include "profile.h"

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
    qsizetype end = max;
    // Continuation bytes look like 10xxxxxx; back off to the start of their character.
    while (end > 0 && (static_cast<unsigned char>(value.at(end)) & 0xC0) == 0x80)
        --end;
    return value.left(end);
}

QString foldKey(const QString& name)
{
    return name.toCaseFolded();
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
    QByteArray text = content;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);

    QHash<QString, QString>* section = nullptr;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            qsizetype close = trimmed.indexOf(']');
            if (close < 0)
                close = trimmed.size();
            const QString name = QString::fromUtf8(trimmed.mid(1, close - 1).trimmed());
            section = &result.m_sections[foldKey(name)];
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (section == nullptr || eq < 0)
            continue;
        const QString key = foldKey(QString::fromUtf8(line.left(eq).trimmed()));
        if (section->contains(key))
            continue; // the first occurrence counts
        const QByteArray value = cutUtf8(unquote(trimBlanks(line.mid(eq + 1))), MaxValueBytes);
        section->insert(key, QString::fromUtf8(value));
    }
    return result;
}

std::optional<QString> ProfileFile::value(const QString& section, const QString& key) const
{
    const auto s = m_sections.constFind(foldKey(section));
    if (s == m_sections.constEnd())
        return std::nullopt;
    const auto v = s->constFind(foldKey(key));
    if (v == s->constEnd())
        return std::nullopt;
    return *v;
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}
