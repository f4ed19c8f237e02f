/*
 * Decides which encoding a profile file's bytes are in and converts them to UTF-8 and back.
 * ProfileEncodingOf makes the decision, trying byte-order marks, zero bytes, UTF-8 validity and
 * finally a code page; ProfileContentAsUtf8 decodes by its answer. A writer keeps that same answer
 * and hands it to ProfileEncode, so that the file goes back in the encoding it came in. Code pages
 * are handled by ICU converters, UTF-16 by Qt's.
 */
#include "texts/profiletext.h"

#include "texts/profileline.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace
{

const char Utf8Bom[] = "\xEF\xBB\xBF";
const char Utf16LeBom[] = "\xFF\xFE";
const char Utf16BeBom[] = "\xFE\xFF";

// The fallback: the code page of most 8-bit files written on Western systems.
const char DefaultLegacyEncoding[] = "windows-1252";

bool isValidUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error; otherwise the decoder
    // would wait for the rest and report none.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoding runs when the result is turned into a QString, so this assignment has to come
    // before the error is asked for.
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Gives null when ICU does not know the name, so callers must test the result before using it.
Converter openConverter(const QByteArray& name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

// Whether name is an encoding in which the lines, brackets and "=" of a profile
// file read as they do in ASCII (not UTF-16 or UTF-32, which are recognised by
// their marks alone, nor EBCDIC, which the detector may offer).
bool isUsableLegacyEncoding(const QByteArray& name)
{
    if (name.isEmpty())
        return false;
    Converter converter = openConverter(name);
    if (!converter)
        return false;
    // Holds the characters the line grammar and the line-break escape depend on: brackets, "=",
    // both quotes, backslash, tab, blank and line ends.
    static const char probe[] = "[language]\r\nKey = 'Value \\n\"09\"';\t";
    UChar decoded[sizeof probe];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter.get(), decoded, int32_t(sizeof probe), probe,
                                         int32_t(sizeof probe - 1), &status);
    // An encoding that takes several bytes for a character, such as UTF-16, fails here, since
    // ASCII text must give one unit for each byte.
    if (U_FAILURE(status) || length != int32_t(sizeof probe - 1))
        return false;
    // The right length is not enough: EBCDIC also yields one unit per byte, but different
    // characters.
    for (int32_t i = 0; i < length; ++i)
        if (decoded[i] != UChar(probe[i]))
            return false;
    return true;
}

struct DetectorCloser {
    void operator()(UCharsetDetector* d) const { ucsdet_close(d); }
};

// The detector judges the values only: the keys are the same English words in
// every language file and would tilt it towards Western code pages.
QByteArray detectEncoding(const QByteArray& values)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, DetectorCloser> detector(ucsdet_open(&status));
    if (U_FAILURE(status))
        return {};
    // The detector keeps a pointer to these bytes instead of a copy, so values must outlive it. A
    // failure here stays in status, makes the next ICU call do nothing and is caught by the check
    // after it.
    ucsdet_setText(detector.get(), values.constData(), int32_t(values.size()), &status);
    int32_t count = 0;
    // The array and its matches belong to the detector and go when it is closed; the name returned
    // below is copied into a QByteArray before that.
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &status);
    if (U_FAILURE(status))
        return {};
    // Best match first; skip what cannot be a line-oriented file.
    for (int32_t i = 0; i < count; ++i) {
        UErrorCode nameStatus = U_ZERO_ERROR;
        const char* name = ucsdet_getName(matches[i], &nameStatus);
        if (U_SUCCESS(nameStatus) && isUsableLegacyEncoding(name))
            return name;
    }
    return {};
}

// The byte order of UTF-16 content without a mark, judged by its zero bytes;
// nothing for content without one.
std::optional<QStringConverter::Encoding> unmarkedUtf16(const QByteArray& content)
{
    // Looks at no more than the first 4096 bytes; zero bytes further on do not count.
    const qsizetype looked = std::min<qsizetype>(content.size(), 4096);
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < looked; ++i)
        if (content[i] == '\0')
            ++(i % 2 == 0 ? evenZeros : oddZeros);
    if (evenZeros + oddZeros == 0)
        return std::nullopt;
    // In little-endian text "A=" is 41 00 3D 00, with its zeros at odd positions; big-endian puts
    // them at even ones. A tie is taken as little-endian.
    return oddZeros >= evenZeros ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

QString decode(const QByteArray& content, const QByteArray& encoding)
{
    Converter converter = openConverter(encoding);
    // ICU counts in 32 bits; a profile file of that size is nobody's language file.
    if (!converter || content.size() >= std::numeric_limits<int32_t>::max() / 2)
        return QString::fromUtf8(content);
    // Few encodings make more UTF-16 units than they have bytes; ask again if one does.
    QString text(content.size() + 1, Qt::Uninitialized);
    // On overflow ICU returns the length it would have needed, so the second attempt has a large
    // enough buffer. The reset clears what the first attempt left in the converter. Any other
    // failure ends the loop and falls back to reading the bytes as UTF-8.
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()),
                                             int32_t(text.size()), content.constData(),
                                             int32_t(content.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            ucnv_reset(converter.get());
            text.resize(qsizetype(length) + 1);
            continue;
        }
        if (U_FAILURE(status))
            break;
        text.truncate(length);
        return text;
    }
    return QString::fromUtf8(content);
}

} // namespace

QString ProfileLegacyEncoding(const QByteArray& content)
{
    // These tests must agree with the order in ProfileEncodingOf. They also guard the loop below,
    // which splits at single bytes and would tear UTF-16 text apart.
    if (content.startsWith(Utf8Bom) || content.startsWith(Utf16LeBom) ||
        content.startsWith(Utf16BeBom) || unmarkedUtf16(content) || isValidUtf8(content))
        return {};

    QByteArray values;
    bool named = false;
    QByteArray encoding;
    // The lines can be parsed before the code page is known because a usable one keeps the ASCII
    // characters of the grammar at their ASCII bytes.
    for (QByteArray line : content.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const ProfileLine parsed = ParseProfileLine(line);
        if (parsed.kind != ProfileLine::Kind::Entry)
            continue;
        const QByteArray value = ProfileEntryValue(parsed.rawValue);
        if (!named &&
            parsed.name.compare(QLatin1String(ProfileEncodingKey), Qt::CaseInsensitive) == 0) {
            // Set even when the value turns out to be unusable, so a second Encoding entry is not
            // tried in its place.
            named = true;
            encoding = value;
        }
        values += value;
        values += '\n';
    }
    // Covers both a file without an Encoding entry, where the name is still empty, and one that
    // names something unusable.
    if (!isUsableLegacyEncoding(encoding))
        encoding = detectEncoding(values);
    if (encoding.isEmpty())
        encoding = DefaultLegacyEncoding;
    return QString::fromLatin1(encoding);
}

ProfileEncoding ProfileEncodingOf(const QByteArray& content)
{
    // Starts as UTF-8 without a mark, which is also the result for empty content and for valid
    // UTF-8 that no branch below claims.
    ProfileEncoding encoding;
    // A mark settles the matter by itself: it comes before the zero-byte test, which would
    // otherwise see the zeros of marked UTF-16 and lose the fact that there was a mark.
    if (content.startsWith(Utf8Bom)) {
        encoding.byteOrderMark = true;
    } else if (content.startsWith(Utf16LeBom) || content.startsWith(Utf16BeBom)) {
        encoding.byteOrderMark = true;
        encoding.kind = content.startsWith(Utf16LeBom) ? ProfileEncoding::Kind::Utf16LE
                                                       : ProfileEncoding::Kind::Utf16BE;
    } else if (const auto utf16 = unmarkedUtf16(content)) {
        encoding.kind = *utf16 == QStringConverter::Utf16LE ? ProfileEncoding::Kind::Utf16LE
                                                            : ProfileEncoding::Kind::Utf16BE;
    } else if (const QString legacy = ProfileLegacyEncoding(content); !legacy.isEmpty()) {
        encoding.kind = ProfileEncoding::Kind::Legacy;
        encoding.legacy = legacy;
    }
    return encoding;
}

QByteArray ProfileContentAsUtf8(const QByteArray& content)
{
    const ProfileEncoding encoding = ProfileEncodingOf(content);
    // The mark is dropped before decoding, 3 bytes for UTF-8 and 2 for UTF-16, so that it does not
    // end up in front of the first line and hide a section header there.
    QByteArray body = encoding.byteOrderMark
                          ? content.mid(encoding.kind == ProfileEncoding::Kind::Utf8 ? 3 : 2)
                          : content;
    switch (encoding.kind) {
    case ProfileEncoding::Kind::Utf8:
        return body;
    case ProfileEncoding::Kind::Utf16LE:
    case ProfileEncoding::Kind::Utf16BE: {
        QStringDecoder decoder(encoding.kind == ProfileEncoding::Kind::Utf16LE
                                   ? QStringConverter::Utf16LE
                                   : QStringConverter::Utf16BE);
        return QString(decoder(body)).toUtf8();
    }
    case ProfileEncoding::Kind::Legacy:
        break;
    }
    return decode(body, encoding.legacy.toLatin1()).toUtf8();
}

// Writes to out just before returning true; when the result is false, out is as the caller left
// it.
bool ProfileEncode(const QByteArray& utf8, const ProfileEncoding& encoding, QByteArray* out)
{
    const QString text = QString::fromUtf8(utf8);
    switch (encoding.kind) {
    case ProfileEncoding::Kind::Utf8:
        *out = (encoding.byteOrderMark ? QByteArray(Utf8Bom) : QByteArray()) + utf8;
        return true;
    case ProfileEncoding::Kind::Utf16LE:
    case ProfileEncoding::Kind::Utf16BE: {
        QStringEncoder encoder(encoding.kind == ProfileEncoding::Kind::Utf16LE
                                   ? QStringConverter::Utf16LE
                                   : QStringConverter::Utf16BE,
                               encoding.byteOrderMark ? QStringConverter::Flag::WriteBom
                                                      : QStringConverter::Flag::Default);
        *out = encoder(text);
        return true;
    }
    case ProfileEncoding::Kind::Legacy:
        break;
    }
    Converter converter = openConverter(encoding.legacy.toLatin1());
    // Keeps the buffer size below, four bytes per UTF-16 unit plus four, within ICU's 32-bit
    // lengths.
    if (!converter || text.size() >= std::numeric_limits<int32_t>::max() / 4)
        return false;
    // A character the code page lacks stops the conversion instead of
    // becoming a substitute.
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    if (U_FAILURE(status))
        return false;
    QByteArray bytes(text.size() * 4 + 4, Qt::Uninitialized);
    // A result too long for the buffer is reported as a failure as well, so bytes are not cut off
    // silently.
    const int32_t length = ucnv_fromUChars(converter.get(), bytes.data(), int32_t(bytes.size()),
                                           reinterpret_cast<const UChar*>(text.utf16()),
                                           int32_t(text.size()), &status);
    if (U_FAILURE(status))
        return false;
    bytes.truncate(length);
    *out = bytes;
    return true;
}
