/*
 * Turns a failed parse into what the user reads. XmlFailureReason puts expat's error code into a
 * sentence, and XmlErrorMessage adds the line number and the start of that source line. Both go
 * back to the document's raw bytes, so they have to settle its encoding again, with XmlEncoding,
 * DeclaredXmlEncoding or DecodedXmlDocument. FirstUndeclaredReference works on text that is
 * decoded already. Nothing is kept from one call to the next.
 */
#include "testfile/xmlerror.h"

#include "testfile/xmlencoding.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace
{

// A document that choose() refuses counts as not UTF-8 too, which sends XmlErrorMessage to
// DecodedXmlDocument for its source line.
bool isUtf8Document(QByteArrayView data)
{
    XmlEncoding encoding;
    QString ignored;
    return encoding.choose(data, &ignored) && encoding.isUtf8();
}

// Line `line` (1-based) of the text; a line ends at LF, CR LF or a lone CR.
template <typename View> View lineOf(View text, qint64 line)
{
    qsizetype start = 0;
    for (qint64 current = 1; current < line; ++current) {
        qsizetype i = start;
        while (i < text.size() && text[i] != '\n' && text[i] != '\r')
            ++i;
        // The text has fewer lines than asked for.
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

// Whether a valid UTF-8 sequence starts at p.
bool validUtf8At(const uchar* p, const uchar* end)
{
    // Reads p[0] unchecked, so p must lie before end.
    const uchar b = p[0];
    int length;
    uint min;
    uint cp;
    if (b < 0x80)
        return true;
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
        // 0x80 to 0xC1 are continuation bytes or could only start an overlong pair; from 0xF5 on,
        // the value would pass 0x10FFFF.
        return false;
    }
    if (end - p < length)
        return false;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return false;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Refuses what the bit patterns alone let through: E0 80 80 gives 0, below the minimum of
    // 0x800 (overlong); ED A0 80 gives 0xD800, a surrogate; F4 90 80 80 gives 0x110000.
    return cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// Has to end in one full stop, which incorrectlyEncoded cuts off to continue the sentence.
const QString kIncorrectlyEncoded = QStringLiteral("Encountered incorrectly encoded content.");
const QString kPrematureEnd = QStringLiteral("Premature end of document.");

// The name of the entity reference at a column of the failing line, if one
// starts there.
QString referenceAt(QByteArrayView data, qint64 line, qint64 column)
{
    const QString text = QString::fromUtf8(lineOf(data, line));
    // A column that does not land on an ampersand yields no name, and the message then names no
    // entity.
    if (column < 0 || column >= text.size() || text[column] != u'&')
        return {};
    const qsizetype semicolon = text.indexOf(u';', column);
    // For "a&nbsp;b" and column 1 the semicolon is at 6, so four characters from index 2 are
    // taken: "nbsp".
    return semicolon < 0 ? QString() : text.mid(column + 1, semicolon - column - 1);
}

} // namespace

QString XmlErrorMessage(QByteArrayView data, const QString& reason, qint64 line)
{
    QString source;
    // Without a line number the source stays empty, but the message still has its three lines.
    if (line > 0) {
        if (!isUtf8Document(data)) {
            const QString text = DecodedXmlDocument(data);
            source = lineOf(QStringView(text), line).left(40).toString();
        } else {
            // Only the start of the one line is decoded (40 characters take
            // at most 160 bytes), however long the line; a damaged byte
            // shows as U+FFFD.
            const QByteArrayView whole = lineOf(data, line);
            // left(40) counts UTF-16 units, which need at most 120 bytes of valid UTF-8, so a
            // character cut in two at byte 160 is never among them.
            source =
                QString::fromUtf8(whole.first(std::min<qsizetype>(whole.size(), 160))).left(40);
        }
    }
    return reason + QStringLiteral("\nLine: ") + QString::number(line) + u'\n' + source;
}

namespace
{

// Bytes that are not UTF-8 in a document read as UTF-8: a document that names
// no encoding (no mark, no declaration) was most likely written in an 8-bit
// code page, and says so nowhere.
QString incorrectlyEncoded(QByteArrayView data, bool utf8Input)
{
    if (utf8Input && !StartsWithByteOrderMark(data) && DeclaredXmlEncoding(data).isEmpty())
        return kIncorrectlyEncoded.chopped(1) +
               QStringLiteral(": the file declares no encoding and is not UTF-8.");
    return kIncorrectlyEncoded;
}

} // namespace

// The failure's column and byteIndex count in the bytes expat was given. They are looked up in
// data only when utf8Input is true, because after a conversion they would point elsewhere.
QString XmlFailureReason(const XmlNodeReader::Failure& failure, QByteArrayView data, bool utf8Input)
{
    switch (failure.code) {
    // XmlNodeReader sets this code together with a finished reason of its own.
    case XML_ERROR_ABORTED:
        return failure.reason;
    case XML_ERROR_NO_MEMORY:
        return QStringLiteral("Not enough memory to read the file.");
    case XML_ERROR_NO_ELEMENTS:
    case XML_ERROR_UNCLOSED_TOKEN:
        return kPrematureEnd;
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return QStringLiteral("Premature end of document: a CDATA section is not closed.");
    case XML_ERROR_PARTIAL_CHAR:
    case XML_ERROR_INCORRECT_ENCODING:
        return incorrectlyEncoded(data, utf8Input);
    case XML_ERROR_INVALID_TOKEN: {
        // expat stops at a byte that is not valid UTF-8 as at any other
        // character that does not belong there.
        const qint64 at = failure.byteIndex;
        if (utf8Input && at >= 0 && at < data.size()) {
            const auto* p = reinterpret_cast<const uchar*>(data.data());
            // A Latin-1 0xE9 followed by "<" announces three bytes but has no continuation byte,
            // so the encoding is blamed; a control byte 0x01 is valid UTF-8 and stays an
            // unexpected character.
            if (!validUtf8At(p + at, p + data.size()))
                return incorrectlyEncoded(data, utf8Input);
        }
        return QStringLiteral("Unexpected character.");
    }
    case XML_ERROR_TAG_MISMATCH:
        return QStringLiteral("Opening and ending tag mismatch.");
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return QStringLiteral("Attribute redefined.");
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return QStringLiteral("Extra content at end of document.");
    case XML_ERROR_UNDEFINED_ENTITY: {
        const QString name =
            utf8Input ? referenceAt(data, failure.line, failure.column) : QString();
        return name.isEmpty() ? QStringLiteral("Entity is not declared.")
                              : QStringLiteral("Entity '%1' is not declared.").arg(name);
    }
    case XML_ERROR_RECURSIVE_ENTITY_REF:
        return QStringLiteral("An entity refers to itself.");
    case XML_ERROR_ASYNC_ENTITY:
        return QStringLiteral("An entity's text is not well-formed where it is used.");
    case XML_ERROR_BAD_CHAR_REF:
        return QStringLiteral("Invalid character reference.");
    case XML_ERROR_BINARY_ENTITY_REF:
    case XML_ERROR_ATTRIBUTE_EXTERNAL_ENTITY_REF:
        return QStringLiteral("Reference to an external entity, which is never read.");
    case XML_ERROR_MISPLACED_XML_PI:
        return QStringLiteral("XML declaration not at start of document.");
    case XML_ERROR_XML_DECL:
        return QStringLiteral("The XML declaration is not well-formed.");
    case XML_ERROR_UNBOUND_PREFIX:
        return QStringLiteral("Namespace prefix not declared.");
    case XML_ERROR_UNDECLARING_PREFIX:
    case XML_ERROR_RESERVED_PREFIX_XML:
    case XML_ERROR_RESERVED_PREFIX_XMLNS:
    case XML_ERROR_RESERVED_NAMESPACE_URI:
        return QStringLiteral("Illegal namespace declaration.");
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH:
        return QStringLiteral("Entity references would expand this file far beyond its size; a "
                              "test file never needs that, so it is refused.");
    default: {
        // Expat's own words for the rest, which a test file hardly meets.
        QString reason = QString::fromUtf8(XML_ErrorString(failure.code));
        // Makes "syntax error" into "Syntax error."; the check keeps reason[0] from being touched
        // when expat has no words for the code.
        if (!reason.isEmpty())
            reason[0] = reason[0].toUpper();
        return reason + u'.';
    }
    }
}

// Tries in turn the mark or the layout of the first "<", the declared encoding, and UTF-8. Unlike
// XmlEncoding::choose it cannot fail: an encoding Qt does not know falls through to UTF-8, so a
// refused document still has a source line to show.
QString DecodedXmlDocument(QByteArrayView data)
{
    if (const auto encoding = QStringConverter::encodingForData(data, u'<')) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(data);
    }
    const QString declared = DeclaredXmlEncoding(data);
    if (!declared.isEmpty()) {
        QStringDecoder decoder(declared.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(data);
    }
    return QString::fromUtf8(data);
}

// With foo undeclared, "&lt;&#65;&foo;" passes over the predefined lt and the character reference
// and returns "foo".
QString FirstUndeclaredReference(QStringView text, const std::set<std::string>& declared)
{
    static const QStringList predefined = {QStringLiteral("amp"), QStringLiteral("lt"),
                                           QStringLiteral("gt"), QStringLiteral("quot"),
                                           QStringLiteral("apos")};
    qsizetype i = 0;
    while ((i = text.indexOf(u'&', i)) >= 0) {
        const qsizetype semicolon = text.indexOf(u';', i + 1);
        // With no semicolon after this ampersand there is none after a later one either.
        if (semicolon < 0)
            break;
        const QStringView name = text.sliced(i + 1, semicolon - i - 1);
        i = semicolon + 1;
        if (name.isEmpty() || name.startsWith(u'#') || predefined.contains(name) ||
            name.contains(u' ') || name.contains(u'<') || name.contains(u'&'))
            continue;
        // The declared names are compared as UTF-8, which is what toStdString produces.
        if (declared.count(name.toString().toStdString()) == 0)
            return name.toString();
    }
    return {};
}
