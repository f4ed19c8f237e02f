// XML and HTML escaping, and what XML 1.0 can hold, for every writer of
// markup: the test file writer (from UTF-16, as the editor holds its texts)
// and the plugins' export formats (from UTF-8, as the plugins are handed
// them). One rule of which characters XML 1.0 cannot carry (controls other
// than tab, LF and CR, unpaired surrogates, U+FFFE, U+FFFF) serves both.
#pragma once

#include <cstddef>
#include <string>

// Whether XML 1.0 can hold the code point.
constexpr bool IsXmlCharacter(char32_t c)
{
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    return c < 0xD800 || (c > 0xDFFF && c < 0xFFFE) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The test file's escaping, from UTF-16 to UTF-8.
//
// Exactly what the file needs is escaped: "&amp;" and "&lt;" everywhere,
// "&quot;" in attribute values, "&gt;" only where it ends "]]>" in element
// text, and line breaks as character references ("&#13;", "&#10;"), plus tabs
// in attribute values, where a parser would turn them into spaces. Everything
// else, characters outside ASCII included, is written as it is in UTF-8.
enum class XmlEscapeContext { Text, Attribute };

// The most bytes one UTF-16 code unit becomes.
constexpr std::size_t kXmlEscapedBytesPerUnit = 6;

// Writes [begin, end) escaped for context to out, which has room for
// kXmlEscapedBytesPerUnit bytes per unit. Returns the end of what it wrote;
// or null when the text holds a character that XML 1.0 cannot hold, with
// that character's index in *unwritable (what out holds then is unspecified).
char* WriteXmlEscaped(const char16_t* begin, const char16_t* end, XmlEscapeContext context,
                      char* out, std::size_t* unwritable);

// The index of the first character of [begin, end) that XML 1.0 cannot hold,
// as WriteXmlEscaped finds it, or -1.
std::ptrdiff_t FirstUnwritableCharacter(const char16_t* begin, const char16_t* end);

// The plugins' escaping, from UTF-8 to UTF-8. A line break may be CR LF, a
// lone CR or a lone LF.

// Whether MarkupEscaped writes ' as a reference too.
enum class Apostrophe { Kept, Escaped };

// &, <, > and " (and ' when asked) as entity references. Each line break
// becomes lineBreak ("<br>", " ", ...), or stays as it is when lineBreak is
// null. The one escaper of all the plugins: the formats differ only in these
// two choices.
std::string MarkupEscaped(const std::string& text, Apostrophe apostrophe, const char* lineBreak);

// &, <, > and " as entity references: safe in XML (and HTML) content and in
// attribute values in double quotes. ' stays as typed, as XML allows there;
// the learning-platform files have always been written that way.
std::string XmlEscaped(const std::string& text);

// The text as HTML: XmlEscaped with every line break as <br>.
std::string HtmlText(const std::string& text);

// Leaves out what XML 1.0 cannot carry (control characters other than tab,
// line feed and carriage return) and replaces bytes that are not UTF-8 by
// U+FFFD, so that the XML written stays well-formed whatever the texts hold.
std::string XmlSafe(const std::string& text);

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not
// UTF-8 (overlong, a surrogate, past U+10FFFF, cut) or not a character XML
// 1.0 can hold apart from the controls (U+FFFE, U+FFFF).
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i);
