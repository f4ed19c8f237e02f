#include "testfile/xmlencoding.h"

#include <QRegularExpression>

namespace
{

bool namesUtf8(const QString& encoding)
{
    return encoding.isEmpty() || encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
           encoding.compare(u"UTF8", Qt::CaseInsensitive) == 0;
}

} // namespace

QString DeclaredXmlEncoding(QByteArrayView data)
{
    QByteArrayView head = data.first(std::min<qsizetype>(data.size(), 256));
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    if (!head.startsWith("<?xml"))
        return {};
    const qsizetype end = head.indexOf("?>");
    if (end < 0)
        return {};
    static const QRegularExpression pattern(
        QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const auto match = pattern.match(QString::fromLatin1(head.first(end)));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool XmlEncoding::choose(QByteArrayView head, QString* error)
{
    m_decoder.reset();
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
