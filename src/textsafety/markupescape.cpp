// The UTF-16 escaper takes one pass per text: UTF-16 is turned into UTF-8 and
// escaped at once, into room for the worst case made before the loop so that
// it never checks the buffer's end. Runs of plain ASCII, which is most of any
// test, go eight characters at a time: one check whether any of them needs
// care, then one narrowing store.
#include "markupescape.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// What an ASCII character becomes: 0 plain, 1 not allowed in XML, 2 needs
// checking ('>' after "]]"), else an index into kEscapes.
enum : std::uint8_t { Plain = 0, Forbidden = 1, Gt = 2, Amp, Lt, Quot, Cr, Lf, Tab };

struct Escape {
    const char* text;
    std::size_t size;
};

constexpr Escape kEscapes[] = {{"", 0},       {"", 0},      {"&gt;", 4},  {"&amp;", 5}, {"&lt;", 4},
                               {"&quot;", 6}, {"&#13;", 5}, {"&#10;", 5}, {"&#9;", 4}};

struct Table {
    std::uint8_t text[128];
    std::uint8_t attribute[128];
};

constexpr Table makeTable()
{
    Table t{};
    for (char32_t c = 0; c < 0x20; ++c)
        t.text[c] = t.attribute[c] = IsXmlCharacter(c) ? Plain : Forbidden;
    t.attribute[int('\t')] = Tab;
    t.text[int('\r')] = t.attribute[int('\r')] = Cr;
    t.text[int('\n')] = t.attribute[int('\n')] = Lf;
    t.text[int('&')] = t.attribute[int('&')] = Amp;
    t.text[int('<')] = t.attribute[int('<')] = Lt;
    t.attribute[int('"')] = Quot;
    t.text[int('>')] = Gt;
    t.text[0x7F] = t.attribute[0x7F] = Plain;
    return t;
}

constexpr Table kTable = makeTable();

#if defined(__SSE2__)
// Copies the leading run of plain ASCII of [s, end) to out, eight characters
// at a time; stops before the first block of eight that holds anything else
// (a character from U+0080 on, a control, '&', '<', and '>' in text or '"' in
// an attribute value), which the caller then takes one by one.
void copyPlainRun(const char16_t*& s, const char16_t* end, char*& out, bool attribute)
{
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i amp = _mm_set1_epi16('&');
    const __m128i lt = _mm_set1_epi16('<');
    const __m128i third = _mm_set1_epi16(attribute ? '"' : '>');
    const __m128i zero = _mm_setzero_si128();
    while (end - s >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        // A unit from 0x80 on has a bit under the high mask; below 0x20 is a
        // control (signed comparison, but those from 0x8000 on are caught
        // by the first test already).
        __m128i care = _mm_cmpeq_epi16(_mm_and_si128(v, high), zero);
        care = _mm_xor_si128(care, _mm_cmpeq_epi16(zero, zero));
        care = _mm_or_si128(care, _mm_cmplt_epi16(v, space));
        care = _mm_or_si128(care, _mm_cmpeq_epi16(v, amp));
        care = _mm_or_si128(care, _mm_cmpeq_epi16(v, lt));
        care = _mm_or_si128(care, _mm_cmpeq_epi16(v, third));
        if (_mm_movemask_epi8(care) != 0)
            return;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
        s += 8;
        out += 8;
    }
}
#else
void copyPlainRun(const char16_t*&, const char16_t*, char*&, bool) {}
#endif

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::ptrdiff_t FirstUnwritableCharacter(const char16_t* begin, const char16_t* end)
{
    const char16_t* s = begin;
    while (s < end) {
#if defined(__SSE2__)
        // Blocks of eight with no control and nothing from U+D800 on are fine
        // (compared as signed numbers, hence the flipped top bit).
        const __m128i flip = _mm_set1_epi16(short(0x8000));
        const __m128i space = _mm_set1_epi16(short(0x20 ^ 0x8000));
        const __m128i belowSurrogates = _mm_set1_epi16(short(0xD7FF ^ 0x8000));
        while (end - s >= 8) {
            const __m128i v =
                _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), flip);
            const __m128i care =
                _mm_or_si128(_mm_cmplt_epi16(v, space), _mm_cmpgt_epi16(v, belowSurrogates));
            if (_mm_movemask_epi8(care) != 0)
                break;
            s += 8;
        }
#endif
        // One by one through the block that needs a closer look.
        for (const char16_t* const stop = std::min(s + 8, end); s < stop; ++s) {
            if (isHighSurrogate(*s) && s + 1 < end && isLowSurrogate(s[1])) {
                ++s;
                continue;
            }
            // A lone surrogate is no character either.
            if (!IsXmlCharacter(*s))
                return s - begin;
        }
    }
    return -1;
}

char* WriteXmlEscaped(const char16_t* begin, const char16_t* end, XmlEscapeContext context,
                      char* out, std::size_t* unwritable)
{
    const bool attribute = context == XmlEscapeContext::Attribute;
    const std::uint8_t* table = attribute ? kTable.attribute : kTable.text;
    // Characters left to take one by one before the next try at a plain run.
    int singly = 0;
    for (const char16_t* s = begin; s < end; ++s) {
        if (--singly < 0) {
            copyPlainRun(s, end, out, attribute);
            if (s == end)
                break;
            singly = 8;
        }
        const char16_t c = *s;
        if (c < 0x80) {
            const std::uint8_t kind = table[c];
            if (kind == Plain) {
                *out++ = char(c);
                continue;
            }
            if (kind == Forbidden) {
                *unwritable = std::size_t(s - begin);
                return nullptr;
            }
            // '>' ends a CDATA marker only after "]]"; elsewhere it stays.
            if (kind == Gt && !(s - begin >= 2 && s[-1] == u']' && s[-2] == u']')) {
                *out++ = '>';
                continue;
            }
            const Escape& e = kEscapes[kind];
            std::memcpy(out, e.text, e.size);
            out += e.size;
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (!isHighSurrogate(c) || s + 1 == end || !isLowSurrogate(s[1])) {
                *unwritable = std::size_t(s - begin);
                return nullptr;
            }
            const char32_t cp =
                0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[1]) - 0xDC00);
            ++s;
            *out++ = char(0xF0 | (cp >> 18));
            *out++ = char(0x80 | ((cp >> 12) & 0x3F));
            *out++ = char(0x80 | ((cp >> 6) & 0x3F));
            *out++ = char(0x80 | (cp & 0x3F));
        } else {
            if (!IsXmlCharacter(c)) {
                *unwritable = std::size_t(s - begin);
                return nullptr;
            }
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::size_t Utf8SequenceLength(const std::string& text, std::size_t i)
{
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    char32_t min = 0;
    char32_t cp = 0;
    if (b < 0x80)
        return 1;
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        cp = b & 0x1F;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        cp = b & 0x0F;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        cp = b & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > text.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms are not UTF-8; surrogates, code points past Unicode,
    // U+FFFE and U+FFFF are no characters XML can hold.
    if (cp < min || !IsXmlCharacter(cp))
        return 0;
    return n;
}

std::string MarkupEscaped(const std::string& text, Apostrophe apostrophe, const char* lineBreak)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            if (apostrophe == Apostrophe::Escaped)
                out += "&#39;";
            else
                out += c;
            break;
        case '\r':
        case '\n':
            if (!lineBreak) {
                out += c;
                break;
            }
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += lineBreak;
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string XmlEscaped(const std::string& text)
{
    return MarkupEscaped(text, Apostrophe::Kept, nullptr);
}

std::string HtmlText(const std::string& text)
{
    return MarkupEscaped(text, Apostrophe::Kept, "<br>");
}

std::string XmlSafe(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 && !IsXmlCharacter(b)) {
            ++i;
            continue;
        }
        const std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out.append(text, i, n);
        i += n;
    }
    return out;
}
