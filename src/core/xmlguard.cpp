#include "xmlguard.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cstring>

namespace
{

bool isWideEncoding(const QByteArray& data)
{
    const auto encoding = QStringConverter::encodingForData(data, u'<');
    return encoding && *encoding != QStringConverter::Utf8 &&
           *encoding != QStringConverter::Latin1 && *encoding != QStringConverter::System;
}

// The encoding named in the XML declaration, or an empty string.
QString declaredEncoding(const QByteArray& data)
{
    const QByteArray head = data.left(256);
    int start = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (head.mid(start, 5) != "<?xml")
        return {};
    const qsizetype end = head.indexOf("?>", start);
    if (end < 0)
        return {};
    static const QRegularExpression pattern(
        QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const auto match = pattern.match(QString::fromLatin1(head.mid(start, end - start)));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool declaresUtf8(const QString& encoding)
{
    return encoding.isEmpty() || encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
           encoding.compare(u"UTF8", Qt::CaseInsensitive) == 0;
}

// The whole document as text, for the rare checks that need it decoded.
QString decodeDocument(const QByteArray& data)
{
    if (const auto encoding = QStringConverter::encodingForData(data, u'<')) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(data);
    }
    const QString declared = declaredEncoding(data);
    if (!declaresUtf8(declared)) {
        QStringDecoder decoder(declared.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(data);
    }
    return QString::fromUtf8(data);
}

// Line `line` (1-based) of the text; a line ends at LF, CR LF or a lone CR.
template <typename View> View lineOf(View text, qint64 line)
{
    qsizetype start = 0;
    for (qint64 current = 1; current < line; ++current) {
        qsizetype i = start;
        while (i < text.size() && text[i] != '\n' && text[i] != '\r')
            ++i;
        if (i >= text.size())
            return {};
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    qsizetype end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    return text.sliced(start, end - start);
}

// Length in bytes of the valid UTF-8 sequence at p, or 0 when it is not one.
int utf8SequenceLength(const uchar* p, const uchar* end)
{
    const uchar b = p[0];
    int length;
    uint min;
    uint cp;
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        min = 0x80;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        min = 0x800;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        min = 0x10000;
        cp = b & 0x07;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

constexpr quint64 kCap = quint64(1) << 50;

quint64 saturatingAdd(quint64 a, quint64 b)
{
    return a + b > kCap ? kCap : a + b;
}

// Sums the expanded length of every entity reference in text; characters
// outside references count one each when countPlain is set.
class ExpansionCounter
{
public:
    explicit ExpansionCounter(const QXmlStreamEntityDeclarations& declarations)
    {
        for (const auto& d : declarations)
            m_values.insert(d.name().toString(), d.value().toString());
    }

    quint64 referencedLength(QStringView text, int depth = 0)
    {
        quint64 total = 0;
        qsizetype i = 0;
        while ((i = text.indexOf(u'&', i)) >= 0) {
            const qsizetype semicolon = text.indexOf(u';', i + 1);
            if (semicolon < 0)
                break;
            const QString name = text.mid(i + 1, semicolon - i - 1).toString();
            if (m_values.contains(name))
                total = saturatingAdd(total, expandedLength(name, depth));
            i = semicolon + 1;
        }
        return total;
    }

private:
    quint64 expandedLength(const QString& name, int depth)
    {
        if (const auto known = m_lengths.constFind(name); known != m_lengths.constEnd())
            return *known;
        // A reference loop or absurd nesting: the parser refuses those itself.
        if (depth > 64)
            return kCap;
        const QString value = m_values.value(name);
        const quint64 length =
            saturatingAdd(quint64(value.size()), referencedLength(value, depth + 1));
        m_lengths.insert(name, length);
        return length;
    }

    QHash<QString, QString> m_values;
    QHash<QString, quint64> m_lengths;
};

// The name of the first general entity reference in text that is neither
// predefined, a character reference, nor declared; empty when there is none.
QString firstUndeclaredReference(QStringView text, const QXmlStreamEntityDeclarations& declared)
{
    static const QStringList predefined = {QStringLiteral("amp"), QStringLiteral("lt"),
                                           QStringLiteral("gt"), QStringLiteral("quot"),
                                           QStringLiteral("apos")};
    qsizetype i = 0;
    while ((i = text.indexOf(u'&', i)) >= 0) {
        const qsizetype semicolon = text.indexOf(u';', i + 1);
        if (semicolon < 0)
            break;
        const QStringView name = text.sliced(i + 1, semicolon - i - 1);
        i = semicolon + 1;
        if (name.isEmpty() || name.startsWith(u'#') || predefined.contains(name) ||
            name.contains(u' ') || name.contains(u'<') || name.contains(u'&'))
            continue;
        bool known = false;
        for (const auto& d : declared)
            known = known || d.name() == name;
        if (!known)
            return name.toString();
    }
    return {};
}

} // namespace

QString XmlErrorMessage(const QByteArray& data, const QString& reason, qint64 line)
{
    QString source;
    if (line > 0) {
        if (isWideEncoding(data) || !declaresUtf8(declaredEncoding(data))) {
            const QString text = decodeDocument(data);
            source = lineOf(QStringView(text), line).left(40).toString();
        } else {
            // Only the one line is decoded; a damaged byte shows as U+FFFD.
            source = QString::fromUtf8(lineOf(QByteArrayView(data), line)).left(40);
        }
    }
    return reason + QStringLiteral("\nLine: ") + QString::number(line) + u'\n' + source;
}

qint64 FindInvalidUtf8Line(const QByteArray& data)
{
    if (isWideEncoding(data) || !declaresUtf8(declaredEncoding(data)))
        return 0;
    // Qt's own check is the fast one; the walk below only finds the place.
    if (QByteArrayView(data).isValidUtf8())
        return 0;
    const uchar* p = reinterpret_cast<const uchar*>(data.constData());
    const uchar* const begin = p;
    const uchar* const end = p + data.size();
    while (p < end) {
        // Most of a test file is ASCII: skip it eight bytes at a time.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const int length = utf8SequenceLength(p, end);
        if (length == 0) {
            qint64 line = 1;
            for (const uchar* q = begin; q < p; ++q) {
                if (*q == '\n')
                    ++line;
                else if (*q == '\r' && (q + 1 >= p || q[1] != '\n'))
                    ++line;
            }
            return line;
        }
        p += length;
    }
    return 0;
}

QString CheckEntityDeclarations(const QXmlStreamReader& reader, const QByteArray& data)
{
    const QXmlStreamEntityDeclarations declarations = reader.entityDeclarations();
    for (const auto& d : declarations) {
        if (!d.systemId().isEmpty() || !d.publicId().isEmpty())
            return QStringLiteral("The file declares the external entity '%1'; external entities "
                                  "are never read.")
                .arg(d.name());
    }
    const bool externalSubset = !reader.dtdSystemId().isEmpty() || !reader.dtdPublicId().isEmpty();
    if (declarations.isEmpty() && !externalSubset)
        return {};
    const QString text = decodeDocument(data);
    if (externalSubset) {
        // The parser drops a reference to an entity it has no declaration for
        // when it stands in an attribute; such a text would silently lose a part.
        if (const QString name = firstUndeclaredReference(text, declarations); !name.isEmpty())
            return QStringLiteral("Entity '%1' is not declared in the file; external "
                                  "declarations are never read.")
                .arg(name);
    }
    ExpansionCounter counter(declarations);
    const quint64 expanded = counter.referencedLength(text);
    const quint64 limit = quint64(data.size()) * 8 + (quint64(1) << 20);
    if (expanded > limit)
        return QStringLiteral("Entity references would expand this file to more than %1 "
                              "characters; a test file never needs that, so it is refused.")
            .arg(limit);
    return {};
}
