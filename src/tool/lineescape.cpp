/*
 * Makes file names and free text printable on one line. Names are handled as bytes: each valid
 * UTF-8 sequence is decoded and checked, and each byte that starts none is written as hex. Other
 * text is already decoded and is walked by UTF-16 unit, with line breaks turned into a visible
 * separator. Both paths share the same test for control characters and the same escapes.
 */
#include "lineescape.h"

#include <QList>

namespace
{

bool isControl(char32_t c)
{
    // C0, DEL, C1, and the two Unicode separators that some programs break lines at.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

QString hex(uint value, int digits)
{
    // Pads with zeros to the given width: 7 with two digits gives "07", 0x1B gives "1B".
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

void appendEscaped(QString& out, char32_t c)
{
    switch (c) {
    case U'\n':
        out += QLatin1String("\\n");
        return;
    case U'\r':
        out += QLatin1String("\\r");
        return;
    case U'\t':
        out += QLatin1String("\\t");
        return;
    default:
        break;
    }
    if (c < 0x80)
        out += QLatin1String("\\x") + hex(c, 2);
    else
        out += QLatin1String("\\u") + hex(c, 4);
}

// Length of the valid UTF-8 sequence starting at i, or 0 if the byte there starts none.
qsizetype utf8SequenceLength(const QByteArray& bytes, qsizetype i)
{
    // Plain char may be signed, and then a byte such as 0xC3 would be negative and fail the range
    // tests below.
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(bytes.at(k)); };
    const unsigned char lead = byte(i);
    qsizetype length = 0;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // A sequence cut off by the end of the name is invalid; this test also keeps the reads below
    // within bounds.
    if (i + length > bytes.size())
        return 0;
    // Each following byte must have the bits 10xxxxxx.
    for (qsizetype k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    // Overlong forms, surrogates and code points beyond U+10FFFF are not UTF-8.
    const unsigned char second = byte(i + 1);
    // For example, ED A0 80 would decode to the surrogate U+D800, and E0 80 80 to an overlong
    // zero.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

} // namespace

QString EscapeFileName(const QByteArray& name)
{
    QString out;
    out.reserve(name.size());
    // The step depends on what was found, so the body advances i itself.
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype length = utf8SequenceLength(name, i);
        // Only one byte is skipped, so that a valid character right after a bad byte is still
        // found: the bytes 61 FF 62 give a\xFFb.
        if (length == 0) {
            out += QLatin1String("\\x") + hex(static_cast<unsigned char>(name.at(i)), 2);
            ++i;
            continue;
        }
        const QString character = QString::fromUtf8(name.constData() + i, length);
        const char32_t c = character.toUcs4().value(0);
        // Doubling keeps a real backslash in a name distinct from the start of an escape.
        if (c == U'\\')
            out += QLatin1String("\\\\");
        else if (isControl(c))
            appendEscaped(out, c);
        else
            out += character;
        i += length;
    }
    return out;
}

QString OneLineText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            // Skips the LF of a CR LF pair, so that the pair gives one separator and not two.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += QLatin1String(" | ");
        } else if (isControl(c.unicode())) {
            // Surrogate halves lie outside the control ranges, so characters beyond U+FFFF are
            // copied through unit by unit.
            appendEscaped(out, c.unicode());
        } else {
            out += c;
        }
    }
    return out;
}
