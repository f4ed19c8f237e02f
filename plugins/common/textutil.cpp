#include "textutil.h"

namespace vkp
{

namespace
{

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not valid.
std::size_t utf8Length(const std::string& text, std::size_t i)
{
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    unsigned min = 0;
    unsigned cp = 0;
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
    // Overlong forms, surrogates and code points past Unicode are not UTF-8;
    // U+FFFE and U+FFFF are not XML characters.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
        return 0;
    return n;
}

} // namespace

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::string JoinLines(const std::string& text, const std::string& separator)
{
    std::string out;
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += separator;
        out += lines[i];
    }
    return out;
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
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') {
            ++i;
            continue;
        }
        const std::size_t n = utf8Length(text, i);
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

std::string FirstWords(const std::string& text, std::size_t maxChars)
{
    // One line, runs of white space as one space, no space at either end.
    std::string line;
    for (char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (space) {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        } else {
            line += c;
        }
    }
    if (!line.empty() && line.back() == ' ')
        line.pop_back();

    std::size_t chars = 0;
    std::size_t cut = 0; // byte length of the first maxChars characters
    while (cut < line.size() && chars < maxChars) {
        const std::size_t n = utf8Length(line, cut);
        cut += n == 0 ? 1 : n;
        ++chars;
    }
    if (cut >= line.size())
        return line;
    const std::size_t space = line.rfind(' ', cut);
    if (space != std::string::npos && space > 0)
        cut = space;
    return line.substr(0, cut) + "...";
}

} // namespace vkp
