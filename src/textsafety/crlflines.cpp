/*
 * Splits, joins and normalises UTF-8 text by one rule: CR LF, a lone CR and a lone LF are each a
 * single break.
 */
#include "crlflines.h"

std::string CrLfText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    AppendWithCrLf(text.data(), text.size(), LineSeparators::Text, out);
    return out;
}

std::vector<std::string> Lines(const std::string& text)
{
    // Starting with one line means that empty text gives one empty line, and a text ending in a
    // break gives an empty last line.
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
        // With "; " as separator, "a", CR LF, "b" becomes "a; b".
        if (i > 0)
            out += separator;
        out += lines[i];
    }
    return out;
}
