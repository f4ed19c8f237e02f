#include "textutil.h"

namespace vkp
{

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
        const std::size_t n = Utf8SequenceLength(line, cut);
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
