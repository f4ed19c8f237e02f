/*
 * Turns HTML into plain text in one pass from left to right and records what gets lost on the way.
 * PlainFromHtml looks at the character under its index, settles what kind of piece starts there
 * (reference, white space, run of text, comment, tag) and moves the index past that piece. Output
 * goes through Builder, which holds white space back until the next character shows whether it is
 * needed. DecodeReference and AppendUtf8 turn character references into UTF-8 bytes. Removed tags
 * and images gather in the caller's HtmlLosses, whose describe() puts them into words.
 */
#include "htmltext.h"

#include <cstring>
#include <utility>

namespace vkp
{

namespace
{

// The named character references texts of tests use: markup, the Latin-1
// block and common typography. Others stay as written.
const std::pair<const char*, unsigned> kEntities[] = {
    {"amp", 38},      {"lt", 60},       {"gt", 62},       {"quot", 34},     {"apos", 39},
    {"nbsp", 160},    {"iexcl", 161},   {"cent", 162},    {"pound", 163},   {"curren", 164},
    {"yen", 165},     {"brvbar", 166},  {"sect", 167},    {"uml", 168},     {"copy", 169},
    {"ordf", 170},    {"laquo", 171},   {"not", 172},     {"shy", 173},     {"reg", 174},
    {"macr", 175},    {"deg", 176},     {"plusmn", 177},  {"sup2", 178},    {"sup3", 179},
    {"acute", 180},   {"micro", 181},   {"para", 182},    {"middot", 183},  {"cedil", 184},
    {"sup1", 185},    {"ordm", 186},    {"raquo", 187},   {"frac14", 188},  {"frac12", 189},
    {"frac34", 190},  {"iquest", 191},  {"Agrave", 192},  {"Aacute", 193},  {"Acirc", 194},
    {"Atilde", 195},  {"Auml", 196},    {"Aring", 197},   {"AElig", 198},   {"Ccedil", 199},
    {"Egrave", 200},  {"Eacute", 201},  {"Ecirc", 202},   {"Euml", 203},    {"Igrave", 204},
    {"Iacute", 205},  {"Icirc", 206},   {"Iuml", 207},    {"ETH", 208},     {"Ntilde", 209},
    {"Ograve", 210},  {"Oacute", 211},  {"Ocirc", 212},   {"Otilde", 213},  {"Ouml", 214},
    {"times", 215},   {"Oslash", 216},  {"Ugrave", 217},  {"Uacute", 218},  {"Ucirc", 219},
    {"Uuml", 220},    {"Yacute", 221},  {"THORN", 222},   {"szlig", 223},   {"agrave", 224},
    {"aacute", 225},  {"acirc", 226},   {"atilde", 227},  {"auml", 228},    {"aring", 229},
    {"aelig", 230},   {"ccedil", 231},  {"egrave", 232},  {"eacute", 233},  {"ecirc", 234},
    {"euml", 235},    {"igrave", 236},  {"iacute", 237},  {"icirc", 238},   {"iuml", 239},
    {"eth", 240},     {"ntilde", 241},  {"ograve", 242},  {"oacute", 243},  {"ocirc", 244},
    {"otilde", 245},  {"ouml", 246},    {"divide", 247},  {"oslash", 248},  {"ugrave", 249},
    {"uacute", 250},  {"ucirc", 251},   {"uuml", 252},    {"yacute", 253},  {"thorn", 254},
    {"yuml", 255},    {"OElig", 338},   {"oelig", 339},   {"Scaron", 352},  {"scaron", 353},
    {"Yuml", 376},    {"fnof", 402},    {"circ", 710},    {"tilde", 732},   {"ndash", 8211},
    {"mdash", 8212},  {"lsquo", 8216},  {"rsquo", 8217},  {"sbquo", 8218},  {"ldquo", 8220},
    {"rdquo", 8221},  {"bdquo", 8222},  {"dagger", 8224}, {"Dagger", 8225}, {"bull", 8226},
    {"hellip", 8230}, {"permil", 8240}, {"prime", 8242},  {"Prime", 8243},  {"lsaquo", 8249},
    {"rsaquo", 8250}, {"euro", 8364},   {"trade", 8482},  {"larr", 8592},   {"uarr", 8593},
    {"rarr", 8594},   {"darr", 8595},   {"harr", 8596},   {"minus", 8722},  {"radic", 8730},
    {"infin", 8734},  {"ne", 8800},     {"le", 8804},     {"ge", 8805},     {"asymp", 8776},
    {"alpha", 945},   {"beta", 946},    {"gamma", 947},   {"delta", 948},   {"epsilon", 949},
    {"lambda", 955},  {"mu", 956},      {"pi", 960},      {"sigma", 963},   {"omega", 969},
    {"Delta", 916},   {"Sigma", 931},   {"Omega", 937},   {"thinsp", 8201}, {"ensp", 8194},
    {"emsp", 8195},
};

// Tags that only make paragraphs or line breaks: nothing is lost with them.
bool isParagraphTag(const std::string& name)
{
    return name == "p" || name == "div" || name == "br";
}

// Tags after which a new line starts (besides the paragraph tags).
bool isBlockTag(const std::string& name)
{
    // These start a new line as paragraphs do, yet PlainFromHtml still reports them as lost, since
    // a list or table is flattened to bare lines. The comparison is exact, so the name must
    // already be in lower case.
    static const char* const blocks[] = {
        "li",      "ul",         "ol",      "h1",      "h2",         "h3",   "h4",
        "h5",      "h6",         "tr",      "table",   "blockquote", "pre",  "section",
        "article", "header",     "footer",  "dl",      "dt",         "dd",   "hr",
        "figure",  "figcaption", "address", "caption", "thead",      "tbody"};
    for (const char* b : blocks)
        if (name == b)
            return true;
    return false;
}

// The colon keeps a prefixed tag name such as o:p in one piece; PlainFromHtml later tests for that
// colon. Names of character references are scanned with the same set.
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == ':' || c == '_';
}

// Changes ASCII letters alone, so the bytes of a UTF-8 sequence pass through untouched whatever
// the locale.
char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The no-break space is not in this set, so it is neither collapsed nor trimmed.
bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Collapses white space while collecting the output: a run merely sets pendingSpace, and the next
// character decides whether a single space is written. "a", two blanks, a line feed and "b" give
// "a b".
struct Builder {
    std::string out;
    bool pendingSpace = false; // white space read since the last character
    bool lineStart = true;     // at the start of a line: white space is dropped

    void text(char c)
    {
        if (pendingSpace && !lineStart)
            out += ' ';
        pendingSpace = false;
        lineStart = false;
        out += c;
    }
    void texts(const char* s, std::size_t length)
    {
        // An empty piece must leave the pending space and the line start as they are.
        if (length == 0)
            return;
        if (pendingSpace && !lineStart)
            out += ' ';
        pendingSpace = false;
        lineStart = false;
        out.append(s, length);
    }
    // Breaks without any condition, so two br tags in a row leave an empty line. Dropping the
    // pending space keeps collapsed white space off the end of the line.
    void breakLine()
    {
        pendingSpace = false;
        out += "\r\n";
        lineStart = true;
    }
    // A new line unless one has just started (paragraph and block edges).
    void blockEdge()
    {
        pendingSpace = false;
        // The closing tag of one paragraph and the opening tag of the next both call this; the
        // second finds lineStart set and adds nothing, so one break results, not two. Nothing is
        // added at the very start either.
        if (!out.empty() && !lineStart)
            breakLine();
    }
};

} // namespace

void AppendUtf8(std::string& out, unsigned long cp)
{
    // Zero, surrogates and values past the Unicode range have no valid form here and become the
    // replacement character U+FFFD, so at least one byte is always appended.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // The lead byte takes the top 4 bits and two more bytes take 6 bits each: the euro sign,
        // 0x20AC, becomes E2 82 AC.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Expects text[pos] to be the ampersand and does not check it. On failure pos and out stay
// unchanged, so the caller can write the ampersand as plain text and go on behind it.
bool DecodeReference(const std::string& text, std::size_t& pos, std::string& out)
{
    std::size_t i = pos + 1;
    if (i < text.size() && text[i] == '#') {
        ++i;
        const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex)
            ++i;
        unsigned long value = 0;
        std::size_t digits = 0;
        // Eight digits at most keep value within 32 bits even in hexadecimal (FFFFFFFF). A ninth
        // digit then stands where the semicolon is required, and the reference is refused.
        for (; i < text.size() && digits < 8; ++i, ++digits) {
            const char c = text[i];
            unsigned d = 0;
            if (c >= '0' && c <= '9')
                d = unsigned(c - '0');
            else if (hex && c >= 'a' && c <= 'f')
                d = unsigned(c - 'a' + 10);
            else if (hex && c >= 'A' && c <= 'F')
                d = unsigned(c - 'A' + 10);
            else
                break;
            value = value * (hex ? 16 : 10) + d;
        }
        if (digits == 0 || i >= text.size() || text[i] != ';')
            return false;
        AppendUtf8(out, value);
        pos = i + 1;
        return true;
    }
    std::size_t end = i;
    // The limit of 10 characters stops the scan early at a bare ampersand in running text; it is
    // longer than any name in kEntities.
    while (end < text.size() && end - i < 10 && isNameChar(text[end]))
        ++end;
    if (end == i || end >= text.size() || text[end] != ';')
        return false;
    const std::string name = text.substr(i, end - i);
    for (const auto& e : kEntities) {
        // Case matters: "Agrave" is 192 and "agrave" is 224.
        if (name == e.first) {
            AppendUtf8(out, e.second);
            pos = end + 1;
            return true;
        }
    }
    return false;
}

std::string HtmlLosses::describe() const
{
    std::string out;
    std::string names;
    for (const std::string& t : tags) {
        // Images are counted in their own field and worded below, so the tag list leaves them out.
        if (t == "img")
            continue;
        names += (names.empty() ? "<" : ", <") + t + ">";
    }
    if (!names.empty())
        out = "formatting removed (" + names + ")";
    if (images > 0) {
        if (!out.empty())
            out += "; ";
        out += images == 1 ? std::string("an image left out")
                           : std::to_string(images) + " images left out";
    }
    if (pluginFiles) {
        if (!out.empty())
            out += "; ";
        out += "files embedded in the question (@@PLUGINFILE@@) left out";
    }
    return out;
}

// losses must not be null. It is added to and never reset, so one object can gather the losses of
// several texts.
std::string PlainFromHtml(const std::string& html, HtmlLosses* losses)
{
    Builder b;
    // No piece writes more bytes than it took from html (a br tag of four characters gives two),
    // so this one reservation is enough.
    b.out.reserve(html.size());
    const std::size_t n = html.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = html[i];
        if (c == '&') {
            std::string decoded;
            // DecodeReference moves i itself. The decoded character is not scanned again, so an
            // escaped ampersand followed by "lt;" stays the text of a reference and does not turn
            // into "<".
            if (DecodeReference(html, i, decoded)) {
                b.texts(decoded.data(), decoded.size());
            } else {
                b.text('&');
                ++i;
            }
            continue;
        }
        if (isWhite(c)) {
            b.pendingSpace = true;
            ++i;
            continue;
        }
        if (c != '<') {
            // A run of plain characters at once.
            std::size_t end = i + 1;
            while (end < n && html[end] != '<' && html[end] != '&' && !isWhite(html[end]))
                ++end;
            b.texts(html.data() + i, end - i);
            i = end;
            continue;
        }
        // Comments, CDATA sections, declarations and processing instructions.
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", i + 4);
            // A comment that is never closed takes the rest of the text with it; the other skipped
            // sections below do the same. Comments and CDATA are tested before the general "<!"
            // case because they may hold a ">" of their own.
            i = end == std::string::npos ? n : end + 3;
            continue;
        }
        if (html.compare(i, 9, "<![CDATA[") == 0) {
            const std::size_t end = html.find("]]>", i + 9);
            const std::size_t stop = end == std::string::npos ? n : end;
            // Markup and references inside CDATA are plain characters, but white space still
            // collapses as elsewhere.
            for (std::size_t k = i + 9; k < stop; ++k) {
                if (isWhite(html[k]))
                    b.pendingSpace = true;
                else
                    b.text(html[k]);
            }
            i = end == std::string::npos ? n : end + 3;
            continue;
        }
        if (i + 1 < n && (html[i + 1] == '!' || html[i + 1] == '?')) {
            const std::size_t end = html.find('>', i + 2);
            i = end == std::string::npos ? n : end + 1;
            continue;
        }
        std::size_t k = i + 1;
        const bool closing = k < n && html[k] == '/';
        if (closing)
            ++k;
        const std::size_t nameStart = k;
        // A tag name must start with a letter, so the "<" in "a < b" or "x<3" is kept as text.
        if (k >= n || !((html[k] >= 'a' && html[k] <= 'z') || (html[k] >= 'A' && html[k] <= 'Z'))) {
            // Not a tag: a lone '<' is text.
            b.text('<');
            ++i;
            continue;
        }
        while (k < n && isNameChar(html[k]))
            ++k;
        std::string name;
        for (std::size_t p = nameStart; p < k; ++p)
            name += lower(html[p]);
        // The attributes, up to the tag's end (quoted values may hold '>').
        const std::size_t attrStart = k;
        char quote = 0;
        while (k < n && (quote || html[k] != '>')) {
            // Only the same kind of quote ends a value, so an apostrophe inside double quotes does
            // not.
            if (quote && html[k] == quote)
                quote = 0;
            else if (!quote && (html[k] == '"' || html[k] == '\''))
                quote = html[k];
            ++k;
        }
        const std::string attributes = html.substr(attrStart, k - attrStart);
        i = k < n ? k + 1 : n;

        // The content of these elements is code, not text, so an opening tag skips everything up
        // to its closing tag.
        if (name == "script" || name == "style") {
            if (!closing) {
                const std::string end = "</" + name;
                std::size_t stop = i;
                while (stop < n) {
                    stop = html.find("</", stop);
                    if (stop == std::string::npos) {
                        stop = n;
                        break;
                    }
                    // Compares in lower case, so "</SCRIPT" ends a script too. Another "</" inside
                    // the code does not match, and the search resumes two characters on.
                    std::string found;
                    for (std::size_t p = stop; p < n && p < stop + end.size(); ++p)
                        found += lower(html[p]);
                    if (found == end)
                        break;
                    stop += 2;
                }
                // When no closing tag was found, stop is n, this search fails as well and the rest
                // of the text is dropped.
                const std::size_t close = html.find('>', stop);
                i = close == std::string::npos ? n : close + 1;
            }
            losses->tags.insert(name);
            continue;
        }
        if (name == "br") {
            b.breakLine();
            continue;
        }
        if (isParagraphTag(name)) {
            b.blockEdge();
            continue;
        }
        // Has to come before the img case, which leaves the loop: an image from the question's own
        // files sets this flag and is counted too.
        if (name.find(':') == std::string::npos &&
            attributes.find("@@PLUGINFILE@@") != std::string::npos)
            losses->pluginFiles = true;
        if (name == "img") {
            ++losses->images;
            continue;
        }
        // Opening tags alone are recorded, so a stray closing tag is no loss. A list with the
        // items a and b records li and ul and gives two lines.
        if (!closing)
            losses->tags.insert(name);
        if (isBlockTag(name))
            b.blockEdge();
    }
    // Trailing white space and line breaks go.
    std::string& out = b.out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
        out.pop_back();
    // out is a reference to a member, not a local variable, so without the move the whole text
    // would be copied.
    return std::move(out);
}

} // namespace vkp
