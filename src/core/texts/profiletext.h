// Which character encoding a profile file (language or settings file) is in.
//
// Language files were long written in whatever 8-bit code page their author's
// system used, so a file cannot be assumed to be UTF-8. The rule:
//  1. A file starting with a UTF-8 byte-order mark is UTF-8; one starting with
//     a UTF-16 byte-order mark is UTF-16 of that byte order. A file without a
//     mark that holds a zero byte is UTF-16 too (8-bit and UTF-8 text never
//     holds one; the ASCII keys of UTF-16 text hold one in every pair), of
//     the byte order that puts more zero bytes in the high half.
//  2. A file that is valid UTF-8 is UTF-8.
//  3. Otherwise, an entry "Encoding=<name>" (in any section; the first one
//     counts) names the code page, e.g. "windows-1251" or "ISO-8859-1".
//  4. Otherwise the code page is detected from the text of the file's values
//     with ICU's charset detector.
//  5. When neither names a usable code page, windows-1252.
#pragma once

#include <QByteArray>
#include <QString>

// The key that names a non-UTF-8 file's code page.
inline constexpr char ProfileEncodingKey[] = "Encoding";

// The code page used for content when it is neither UTF-8 nor UTF-16 (steps 3 to
// 5 above), as an ICU converter name. Empty when the content is UTF-8 or UTF-16.
QString ProfileLegacyEncoding(const QByteArray& content);

// content in UTF-8, without a byte-order mark, by the rule above. Bytes that
// are invalid in the chosen encoding become replacement characters.
QByteArray ProfileContentAsUtf8(const QByteArray& content);

// The encoding the rule above takes a file's content in, so that a file is
// written back in the encoding it was read in.
struct ProfileEncoding {
    enum class Kind { Utf8, Utf16LE, Utf16BE, Legacy };
    Kind kind = Kind::Utf8;
    // The content began with a byte-order mark (UTF-8 or UTF-16).
    bool byteOrderMark = false;
    // The code page, for Kind::Legacy (an ICU converter name).
    QString legacy;
};
ProfileEncoding ProfileEncodingOf(const QByteArray& content);

// utf8 (without a byte-order mark) in encoding, with the mark when it has one.
// False when the code page of a Legacy encoding cannot hold every character.
bool ProfileEncode(const QByteArray& utf8, const ProfileEncoding& encoding, QByteArray* out);
