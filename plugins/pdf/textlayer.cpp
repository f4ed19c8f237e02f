/*
 * Replaces the character maps inside a finished PDF, in memory, through qpdf. MendTextLayer()
 * walks the fonts of the pages and hands composite ones to mendFont(), which parses the old map,
 * works out the text of each glyph and stores a new map in the same stream. A glyph the old map
 * names is traced through its text to the original font's glyph and the characters printed with
 * it; one it leaves blank is matched by the shape of its outline. chooseText() settles the text in
 * both cases. The caller's bytes are replaced only once the new file has been written.
 */
#include "textlayer.h"

#include "printedtext.h"
#include "subsetfont.h"

#include <qpdf/qpdf-c.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// How far an embedded glyph's shape may be from its original's: outlines
// are redrawn with curves of another kind and rounded to the grid.
constexpr int kShapeTolerance = 40;

// A font's glyph to the text it stands for.
using CharacterMap = std::map<int, QString>;

// Blocks whose characters the backwards map gives for glyphs that shaping
// picks (presentation forms, ligatures) or that a font shares with an
// ideograph (radicals, compatibility ideographs), not for what was typed.
bool backwardsOnly(char32_t c)
{
    // The second range stops at U+FEFE because U+FEFF, the byte order mark, is no presentation
    // form.
    return (c >= 0xFB00 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE) ||
           (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0xF900 && c <= 0xFAFF);
}

// A piece of a character map's source. Hex holds the digits without their angle brackets; Open and
// Close carry no text.
struct Token {
    enum Kind { Hex, Open, Close, Word } kind;
    std::string text;
};

// Brackets end a word even without white space, so "<0003><0041>" gives two Hex tokens. A
// dictionary's "<<" comes out as an odd Hex token, which readMap() passes over because it takes
// Hex only after a begin keyword.
std::vector<Token> tokens(const std::string& text)
{
    std::vector<Token> result;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '<') {
            const size_t end = text.find('>', i);
            // An angle bracket that is never closed ends the scan; the tokens found so far are
            // kept.
            if (end == std::string::npos)
                break;
            result.push_back({Token::Hex, text.substr(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == '[' || c == ']') {
            result.push_back({c == '[' ? Token::Open : Token::Close, {}});
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
                   text[end] != '<' && text[end] != '[' && text[end] != ']')
                ++end;
            result.push_back({Token::Word, text.substr(i, end - i)});
            i = end;
        }
    }
    return result;
}

// The value of up to four hex digits; -1 for anything else.
int hexValue(const std::string& hex)
{
    // Four digits are one two-byte code or one UTF-16 unit, so a valid result lies between 0 and
    // 0xFFFF and -1 stays free for errors.
    if (hex.empty() || hex.size() > 4)
        return -1;
    bool ok = false;
    const uint value = QByteArray::fromStdString(hex).toUInt(&ok, 16);
    return ok ? int(value) : -1;
}

// Cuts the digits into UTF-16 units, four at a time: "D83DDE00" gives D83D and DE00. One bad group
// empties the whole result, and fewer than four digits left at the end are dropped.
std::vector<char16_t> units(const std::string& hex)
{
    std::vector<char16_t> result;
    for (size_t i = 0; i + 4 <= hex.size(); i += 4) {
        const int unit = hexValue(hex.substr(i, 4));
        if (unit < 0)
            return {};
        result.push_back(char16_t(unit));
    }
    return result;
}

// QChar has the size and layout of one UTF-16 unit, which the cast relies on. The string copies
// the units, so it does not depend on code afterwards.
QString textOf(std::vector<char16_t> code)
{
    return QString(reinterpret_cast<const QChar*>(code.data()), qsizetype(code.size()));
}

// The ranges and single entries of a ToUnicode map with two-byte codes.
CharacterMap readMap(const std::string& text)
{
    CharacterMap map;
    const std::vector<Token> all = tokens(text);
    // Checks the range as well as the kind, so a map that breaks off ends the loops below instead
    // of reading past the tokens.
    const auto hexAt = [&](size_t i) { return i < all.size() && all[i].kind == Token::Hex; };
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].kind != Token::Word)
            continue;
        if (all[i].text == "beginbfchar") {
            // Takes pairs of code and text until a token is not Hex, normally the closing keyword,
            // which the outer loop then steps over.
            for (i += 1; hexAt(i) && hexAt(i + 1); i += 2) {
                const int code = hexValue(all[i].text);
                if (code >= 0)
                    map[code] = textOf(units(all[i + 1].text));
            }
        } else if (all[i].text == "beginbfrange") {
            for (i += 1; hexAt(i) && hexAt(i + 1);) {
                const int first = hexValue(all[i].text);
                const int last = hexValue(all[i + 1].text);
                i += 2;
                if (hexAt(i)) {
                    std::vector<char16_t> code = units(all[i].text);
                    // Consecutive codes get consecutive texts by counting up the last unit: first
                    // 0010, last 0012 and text 0041 give A, B and C. An invalid first or last
                    // code, or an empty text, makes the loop run zero times.
                    for (int c = first; c >= 0 && c <= last && !code.empty(); ++c, ++code.back())
                        map[c] = textOf(code);
                    ++i;
                } else if (i < all.size() && all[i].kind == Token::Open) {
                    int c = first;
                    // The bracketed form has one text for each code. Texts beyond last are read
                    // but not stored, so that i still reaches the bracket.
                    for (++i; hexAt(i); ++i, ++c) {
                        if (c >= 0 && c <= last)
                            map[c] = textOf(units(all[i].text));
                    }
                    ++i; // the closing bracket
                }
            }
        }
    }
    return map;
}

// Writes the map as single entries without ranges, which readMap() could read back. Codes are
// written with four digits to fit the two-byte code space declared in the header.
std::string writeMap(const CharacterMap& map)
{
    std::string out = "/CIDInit /ProcSet findresource begin\n"
                      "12 dict begin\n"
                      "begincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n"
                      "/CMapType 2 def\n"
                      "1 begincodespacerange\n"
                      "<0000> <FFFF>\n"
                      "endcodespacerange\n";
    char hex[16];
    for (auto it = map.begin(); it != map.end();) {
        // A bfchar section may hold at most 100 entries, so 250 glyphs become sections of 100, 100
        // and 50. An empty map gets no section at all.
        const auto chunkEnd =
            std::next(it, std::min<std::ptrdiff_t>(100, std::distance(it, map.end())));
        out += std::to_string(std::distance(it, chunkEnd)) + " beginbfchar\n";
        for (; it != chunkEnd; ++it) {
            std::snprintf(hex, sizeof hex, "<%04X> <", unsigned(it->first));
            out += hex;
            // Text goes out unit by unit, so a character beyond U+FFFF becomes its surrogate pair:
            // U+1F600 is written as D83DDE00.
            for (const QChar unit : it->second) {
                std::snprintf(hex, sizeof hex, "%04X", unsigned(unit.unicode()));
                out += hex;
            }
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end\n";
    return out;
}

// A PDF read into qpdf, through its C interface; its handles live as long
// as it does.
class Document
{
public:
    Document() : m_pdf(qpdf_init())
    {
        // Keeps qpdf from printing its messages to standard error; failures are asked for through
        // failed() and error() instead.
        qpdf_silence_errors(m_pdf);
        qpdf_set_suppress_warnings(m_pdf, QPDF_TRUE);
    }
    ~Document() { qpdf_cleanup(&m_pdf); }
    // The destructor frees the handle, so a copy would free it twice.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    qpdf_data get() const { return m_pdf; }
    bool failed() const { return qpdf_has_error(m_pdf) != QPDF_FALSE; }
    QString error() const
    {
        // Fetching the error also clears it in qpdf: failed() must be asked before this, and a
        // second call no longer finds the cause.
        const qpdf_error e = qpdf_get_error(m_pdf);
        return e ? QString::fromLocal8Bit(qpdf_get_error_full_text(m_pdf, e))
                 : QStringLiteral("unknown error");
    }

    // Gives a null object for anything but a dictionary, so lookups can be chained without a check
    // at each step; a gap on the way shows as null at the end.
    qpdf_oh key(qpdf_oh dictionary, const char* name) const
    {
        return qpdf_oh_is_dictionary(m_pdf, dictionary) ? qpdf_oh_get_key(m_pdf, dictionary, name)
                                                        : qpdf_oh_new_null(m_pdf);
    }
    bool isName(qpdf_oh object, const char* name) const
    {
        return qpdf_oh_is_name_and_equals(m_pdf, object, name) != QPDF_FALSE;
    }
    bool isStream(qpdf_oh object) const { return qpdf_oh_is_stream(m_pdf, object) != QPDF_FALSE; }

    // A stream's data with its filters undone; empty when that fails.
    QByteArray data(qpdf_oh stream) const
    {
        unsigned char* bytes = nullptr;
        size_t length = 0;
        if (qpdf_oh_get_stream_data(m_pdf, stream, qpdf_dl_generalized, nullptr, &bytes, &length) !=
            QPDF_SUCCESS)
            return {};
        QByteArray result(reinterpret_cast<const char*>(bytes), qsizetype(length));
        // qpdf allocates the buffer with malloc and leaves it to the caller, hence free and not
        // delete.
        std::free(bytes);
        return result;
    }

private:
    qpdf_data m_pdf;
};

// The conversion to UCS-4 joins surrogate pairs, so an emoji comes back as one character. Empty
// text gives 0.
char32_t firstCharacter(const QString& text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return ucs4.isEmpty() ? 0 : char32_t(ucs4.first());
}

// What a glyph the backwards map gave as writerText stands for: of the
// printed characters the font maps to it, one that was typed rather than
// reached backwards, writerText itself if printed, else the lowest;
// without any, writerText, or what it stands for where only the backwards
// map gives it.
QString chooseText(const QString& writerText, const QList<char32_t>& printed,
                   const PrintedText& everything)
{
    const char32_t writer = firstCharacter(writerText);
    if (!printed.isEmpty()) {
        // Tuples compare from left to right and false sorts before true: first typed characters,
        // then the writer's own, then the lowest. With U+2FB8 from the writer and both U+2FB8 and
        // U+9996 printed, the radical fails the first test and U+9996 wins.
        const auto rank = [&](char32_t c) {
            return std::make_tuple(backwardsOnly(c), c != writer, c);
        };
        const char32_t best =
            *std::min_element(printed.begin(), printed.end(),
                              [&](char32_t a, char32_t b) { return rank(a) < rank(b); });
        return QString::fromUcs4(&best, 1);
    }
    // Reached when no printed character is known for the glyph. Compatibility normalization turns
    // U+FB00 into "ff", but a character that was itself printed somewhere stays as it is.
    if (writerText.size() == 1 && backwardsOnly(writer) && !everything.printed(writer)) {
        QString meant = writerText.normalized(QString::NormalizationForm_KC);
        if (!meant.isEmpty())
            return meant;
    }
    return writerText;
}

// Works out the text for one composite font. Without a readable embedded file, or an original
// found by its naming table, it can still go on with the old map alone, but then matches no
// shapes.
void mendFont(const Document& pdf, qpdf_oh font, const PrintedText& printed)
{
    const qpdf_oh toUnicode = pdf.key(font, "/ToUnicode");
    const qpdf_oh descendants = pdf.key(font, "/DescendantFonts");
    // Without a map stream there is nothing to replace, and the font is left as it was.
    if (!pdf.isStream(toUnicode) || qpdf_oh_get_array_n_items(pdf.get(), descendants) < 1)
        return;
    const qpdf_oh cidFont = qpdf_oh_get_array_item(pdf.get(), descendants, 0);
    const qpdf_oh file = pdf.key(pdf.key(cidFont, "/FontDescriptor"), "/FontFile2");
    SubsetFont subset;
    const bool embedded = pdf.isStream(file) && subset.read(pdf.data(file));
    const PrintedText::Font* original =
        embedded ? printed.fontNamed(subset.table("name")) : nullptr;

    const QByteArray oldText = pdf.data(toUnicode);
    const CharacterMap old = readMap(oldText.toStdString());
    // Without the embedded file the highest code in the old map sets the limit: codes 3 and 7 give
    // 8. The map is sorted, so its last entry is the highest.
    const int glyphCount =
        embedded ? subset.glyphCount() : (old.empty() ? 0 : old.rbegin()->first + 1);
    CharacterMap mended;
    std::set<quint32> mapped;
    std::vector<int> unmapped;
    // The map's codes are used as glyph numbers. Glyph 0 is the font's sign for a missing
    // character and stands for no text, so it gets no entry.
    for (int glyph = 1; glyph < glyphCount; ++glyph) {
        const auto known = old.find(glyph);
        // Three ways of saying nothing count alike: no entry, an empty text and U+0000.
        if (known == old.end() || known->second.isEmpty() || known->second == QChar(0)) {
            unmapped.push_back(glyph);
            continue;
        }
        QList<char32_t> characters;
        if (original) {
            const QList<quint32> originalGlyph = original->raw.glyphIndexesForString(known->second);
            if (!originalGlyph.isEmpty()) {
                // Noted so that the shape search below does not offer this original glyph a second
                // time.
                mapped.insert(originalGlyph.first());
                characters = original->characters.value(originalGlyph.first());
            }
        }
        mended[glyph] = chooseText(known->second, characters, printed);
    }

    // A glyph the backwards map missed (an emoji beyond U+FFFF) is one of
    // the printed characters' glyphs that no mapped glyph is: the one of the
    // nearest shape, of equals the one of the lowest character.
    if (original && !unmapped.empty()) {
        struct Candidate {
            quint32 glyph;
            GlyphShape shape;
        };
        std::vector<Candidate> candidates;
        // The original shapes are computed once here rather than for each unmapped glyph, as each
        // needs the glyph's outline from the font.
        for (const quint32 glyph : original->glyphs) {
            if (!mapped.count(glyph) && original->characters.contains(glyph))
                candidates.push_back({glyph, OriginalShape(original->raw, glyph)});
        }
        for (const int glyph : unmapped) {
            const std::optional<GlyphShape> shape = subset.shape(glyph);
            if (!shape)
                continue;
            auto best = candidates.end();
            // Starting one above the tolerance lets a distance of 40 pass and refuses 41. The
            // strict comparison below keeps the first of equal candidates, so the order of
            // original->glyphs decides ties.
            int bestDistance = kShapeTolerance + 1;
            for (auto it = candidates.begin(); it != candidates.end(); ++it) {
                const int distance = shape->distance(it->shape);
                if (distance >= 0 && distance < bestDistance) {
                    best = it;
                    bestDistance = distance;
                }
            }
            // With no shape near enough the glyph stays out of the map rather than getting a
            // guessed text.
            if (best == candidates.end())
                continue;
            const QList<char32_t> characters = original->characters.value(best->glyph);
            // There is no writer's text here, so chooseText() goes by typed characters first and
            // then by the lowest.
            mended[glyph] = chooseText(QString(), characters, printed);
            // One original glyph answers for one embedded glyph only. Erasing invalidates best, so
            // its characters are fetched before.
            candidates.erase(best);
        }
    }
    const std::string map = writeMap(mended);
    // The new map is plain text. The null filter and parameters take the place of the old ones,
    // which would otherwise be applied to bytes that are not encoded.
    qpdf_oh_replace_stream_data(pdf.get(), toUnicode,
                                reinterpret_cast<const unsigned char*>(map.data()), map.size(),
                                qpdf_oh_new_null(pdf.get()), qpdf_oh_new_null(pdf.get()));
}

} // namespace

bool MendTextLayer(QByteArray* pdf, const PrintedText& printed, QString* error)
{
    // Returns false so that a failing step can report and leave in one statement.
    const auto fail = [&](const QString& cause) {
        *error = QStringLiteral("Its text for copy and search could not be written: %1").arg(cause);
        return false;
    };
    Document document;
    // qpdf reads from the caller's buffer without copying it, so *pdf must not change until the
    // new file is written.
    if (qpdf_read_memory(document.get(), "printable test", pdf->constData(),
                         static_cast<unsigned long long>(pdf->size()), nullptr) != QPDF_SUCCESS)
        return fail(document.error());
    // Every font of every page, once.
    std::set<std::pair<int, int>> seen;
    // A failure here gives -1: the loop is skipped and the check after it reports the error.
    const int pages = qpdf_get_num_pages(document.get());
    for (int p = 0; p < pages; ++p) {
        const qpdf_oh fonts = document.key(
            document.key(qpdf_get_page_n(document.get(), size_t(p)), "/Resources"), "/Font");
        if (!qpdf_oh_is_dictionary(document.get(), fonts))
            continue;
        std::vector<std::string> names;
        // The iteration's state sits in the qpdf handle, and a returned name holds only until the
        // next call. The names are therefore copied out before the fonts are touched.
        qpdf_oh_begin_dict_key_iter(document.get(), fonts);
        while (qpdf_oh_dict_more_keys(document.get()))
            names.emplace_back(qpdf_oh_dict_next_key(document.get()));
        for (const std::string& name : names) {
            const qpdf_oh font = qpdf_oh_get_key(document.get(), fonts, name.c_str());
            const std::pair<int, int> id{qpdf_oh_get_object_id(document.get(), font),
                                         qpdf_oh_get_generation(document.get(), font)};
            // Pages share fonts, and the object number tells that one was already done. A direct
            // object has number 0 and no identity, so it is not looked up.
            if (id.first > 0 && !seen.insert(id).second)
                continue;
            if (document.isName(document.key(font, "/Subtype"), "/Type0"))
                mendFont(document, font, printed);
        }
    }
    // The object calls above do not report errors one by one; qpdf keeps them, and this one check
    // comes before anything is written.
    if (document.failed())
        return fail(document.error());
    // Must come before the settings below, which belong to the writer it creates.
    if (qpdf_init_write_memory(document.get()) != QPDF_SUCCESS)
        return fail(document.error());
    // The same document gives the same file; streams stay as written, only
    // the new maps are compressed.
    qpdf_set_deterministic_ID(document.get(), QPDF_TRUE);
    qpdf_set_decode_level(document.get(), qpdf_dl_none);
    // The output buffer belongs to the qpdf handle and goes with it, so the bytes are copied out
    // before document ends.
    if (qpdf_write(document.get()) != QPDF_SUCCESS)
        return fail(document.error());
    *pdf = QByteArray(reinterpret_cast<const char*>(qpdf_get_buffer(document.get())),
                      qsizetype(qpdf_get_buffer_length(document.get())));
    return true;
}
