// One pass per text: UTF-16 is turned into UTF-8 and escaped at once, with
// room for the worst case made before the loop so that it never checks the
// buffer's end. Runs of plain ASCII, which is most of any test, go eight
// characters at a time: one check whether any of them needs care, then one
// narrowing store.
#include "testfile/xmlescape.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// What an ASCII character becomes: 0 plain, 1 not allowed in XML, 2 needs
// checking ('>' after "]]"), else an index into kEscapes.
enum : quint8 { Plain = 0, Forbidden = 1, Gt = 2, Amp, Lt, Quot, Cr, Lf, Tab };

struct Escape {
    const char* text;
    qsizetype size;
};

constexpr Escape kEscapes[] = {{"", 0},       {"", 0},      {"&gt;", 4},  {"&amp;", 5}, {"&lt;", 4},
                               {"&quot;", 6}, {"&#13;", 5}, {"&#10;", 5}, {"&#9;", 4}};

// The longest a UTF-16 code unit can become.
constexpr qsizetype kWorstPerUnit = 6;

struct Table {
    quint8 text[128];
    quint8 attribute[128];
};

constexpr Table makeTable()
{
    Table t{};
    for (int c = 0; c < 0x20; ++c)
        t.text[c] = t.attribute[c] = Forbidden;
    t.text[int('\t')] = Plain;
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

} // namespace

qsizetype FirstUnwritableCharacter(QStringView text)
{
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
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
            const char16_t c = *s;
            if (c < 0x20) {
                if (c != '\t' && c != '\n' && c != '\r')
                    return s - begin;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                if (c > 0xDBFF || s + 1 == end || s[1] < 0xDC00 || s[1] > 0xDFFF)
                    return s - begin;
                ++s;
            } else if (c >= 0xFFFE) {
                return s - begin;
            }
        }
    }
    return -1;
}

void XmlEscapedWriter::reserve(qsizetype bytes)
{
    if (m_bytes.size() < m_used + bytes)
        m_bytes.resize(m_used + bytes);
}

char* XmlEscapedWriter::room(qsizetype bytes)
{
    if (m_bytes.size() < m_used + bytes)
        m_bytes.resize(std::max(m_used + bytes, m_bytes.size() * 2));
    return m_bytes.data() + m_used;
}

void XmlEscapedWriter::appendRaw(const char* ascii, qsizetype size)
{
    std::memcpy(room(size), ascii, size_t(size));
    m_used += size;
}

QByteArray XmlEscapedWriter::take()
{
    m_bytes.truncate(m_used);
    m_used = 0;
    return std::move(m_bytes);
}

qsizetype XmlEscapedWriter::append(QStringView text, Context context)
{
    const quint8* table = context == Context::Text ? kTable.text : kTable.attribute;
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    char* const start = room(text.size() * kWorstPerUnit);
    char* out = start;
    const bool attribute = context == Context::Attribute;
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
            const quint8 kind = table[c];
            if (kind == Plain) {
                *out++ = char(c);
                continue;
            }
            if (kind == Forbidden)
                return s - begin;
            // '>' ends a CDATA marker only after "]]"; elsewhere it stays.
            if (kind == Gt && !(s - begin >= 2 && s[-1] == u']' && s[-2] == u']')) {
                *out++ = '>';
                continue;
            }
            const Escape& e = kEscapes[kind];
            std::memcpy(out, e.text, size_t(e.size));
            out += e.size;
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (c > 0xDBFF || s + 1 == end || s[1] < 0xDC00 || s[1] > 0xDFFF)
                return s - begin;
            const char32_t cp =
                0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[1]) - 0xDC00);
            ++s;
            *out++ = char(0xF0 | (cp >> 18));
            *out++ = char(0x80 | ((cp >> 12) & 0x3F));
            *out++ = char(0x80 | ((cp >> 6) & 0x3F));
            *out++ = char(0x80 | (cp & 0x3F));
        } else {
            if (c >= 0xFFFE)
                return s - begin;
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    m_used += out - start;
    return -1;
}
