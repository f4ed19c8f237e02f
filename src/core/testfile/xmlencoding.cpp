#include "testfile/xmlencoding.h"

#include <QRegularExpression>

namespace
{

bool namesUtf8(const QString& encoding)
{
    return encoding.isEmpty() || encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
           encoding.compare(u"UTF8", Qt::CaseInsensitive) == 0;
}

// The encoding named in the XML declaration at the start of text.
QString declaredIn(QStringView text)
{
    if (text.startsWith(QChar::ByteOrderMark))
        text = text.sliced(1);
    if (!text.startsWith(u"<?xml"))
        return {};
    const qsizetype end = text.indexOf(u"?>");
    if (end < 0)
        return {};
    static const QRegularExpression pattern(
        QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const auto match = pattern.match(text.first(end).toString());
    return match.hasMatch() ? match.captured(1) : QString();
}

struct Mark {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
    // The names a declaration may give the encoding the mark says.
    QStringList names;
};

// The byte-order marks, UTF-32 before UTF-16, whose little-endian mark starts
// the same way.
const Mark* markAt(QByteArrayView head)
{
    static const Mark marks[] = {
        {"\xEF\xBB\xBF", QStringConverter::Utf8, {"UTF-8", "UTF8"}},
        {QByteArrayView("\x00\x00\xFE\xFF", 4),
         QStringConverter::Utf32BE,
         {"UTF-32", "UTF-32BE", "ISO-10646-UCS-4"}},
        {QByteArrayView("\xFF\xFE\x00\x00", 4),
         QStringConverter::Utf32LE,
         {"UTF-32", "UTF-32LE", "ISO-10646-UCS-4"}},
        {"\xFE\xFF", QStringConverter::Utf16BE, {"UTF-16", "UTF-16BE", "ISO-10646-UCS-2"}},
        {"\xFF\xFE", QStringConverter::Utf16LE, {"UTF-16", "UTF-16LE", "ISO-10646-UCS-2"}},
    };
    for (const Mark& mark : marks)
        if (head.startsWith(mark.bytes))
            return &mark;
    return nullptr;
}

} // namespace

QString DeclaredXmlEncoding(QByteArrayView data)
{
    const QByteArrayView head = data.first(std::min<qsizetype>(data.size(), 256));
    const Mark* mark = markAt(head);
    if (!mark)
        return declaredIn(QString::fromLatin1(head));
    QStringDecoder decoder(mark->encoding);
    const QString text = decoder.decode(head);
    return declaredIn(text);
}

bool StartsWithByteOrderMark(QByteArrayView data)
{
    return markAt(data) != nullptr;
}

bool XmlEncoding::choose(QByteArrayView head, QString* error)
{
    m_decoder.reset();
    // A declaration that names another encoding than the byte-order mark is a
    // fatal error of XML: the file says two things of itself.
    if (const Mark* mark = markAt(head)) {
        const QString declared = DeclaredXmlEncoding(head);
        if (!declared.isEmpty() && !mark->names.contains(declared, Qt::CaseInsensitive)) {
            *error = QStringLiteral("The file begins with a %1 byte-order mark but declares the "
                                    "encoding %2.")
                         .arg(mark->names.first(), declared);
            return false;
        }
    }
    if (const auto found = QStringConverter::encodingForData(head, u'<')) {
        if (*found != QStringConverter::Utf8 && *found != QStringConverter::Latin1 &&
            *found != QStringConverter::System)
            m_decoder.emplace(*found);
        return true;
    }
    const QString declared = DeclaredXmlEncoding(head);
    if (namesUtf8(declared))
        return true;
    // Made in place: a decoder that was moved reports no errors.
    m_decoder.emplace(declared.toLatin1().constData());
    if (!m_decoder->isValid()) {
        m_decoder.reset();
        *error = QStringLiteral("Encoding %1 is unsupported").arg(declared);
        return false;
    }
    return true;
}

bool XmlEncoding::toUtf8(QByteArrayView block, QByteArray* utf8, qint64* badLine)
{
    const QString text = m_decoder->decode(block);
    if (m_decoder->hasError()) {
        // The first replacement character of the failing block stands for the
        // bad bytes.
        const qsizetype bad = text.indexOf(QChar::ReplacementCharacter);
        qint64 line = m_lines;
        bool afterCr = m_afterCr;
        for (qsizetype i = 0; i < (bad < 0 ? text.size() : bad); ++i) {
            const QChar c = text[i];
            if ((c == u'\n' && !afterCr) || c == u'\r')
                ++line;
            afterCr = c == u'\r';
        }
        *badLine = line;
        return false;
    }
    for (const QChar c : std::as_const(text)) {
        if ((c == u'\n' && !m_afterCr) || c == u'\r')
            ++m_lines;
        m_afterCr = c == u'\r';
    }
    *utf8 = text.toUtf8();
    return true;
}
