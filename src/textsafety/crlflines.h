// A line break inside a question, answer or title is CR LF, however it was
// typed, pasted or imported: the test file, the plugins and the overview all
// see one convention. This is the one rule of what breaks a line, for the
// editor's texts (UTF-16) and the plugins' (UTF-8) alike.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Whether the Unicode line and paragraph separators (U+2028, U+2029) break a
// line too: they do between the lines of the editor's multi-line boxes; in
// the UTF-8 an importer reads, which is taken byte by byte, they stay text.
enum class LineSeparators { Text, Breaks };

// Appends the size units of text to out with every line break as CR LF: a
// lone LF, a lone CR (and, with Breaks, each separator) becomes CR LF; a CR
// LF pair stays one break. Char is char (UTF-8) or char16_t (UTF-16); out
// takes push_back of a Char.
template <typename Char, typename Out>
void AppendWithCrLf(const Char* text, std::size_t size, LineSeparators separators, Out& out)
{
    const bool unicodeBreaks = separators == LineSeparators::Breaks;
    for (std::size_t i = 0; i < size; ++i) {
        const Char c = text[i];
        if (c == Char('\r')) {
            if (i + 1 < size && text[i + 1] == Char('\n'))
                ++i;
        } else if (c != Char('\n') &&
                   !(unicodeBreaks && (char32_t(c) == 0x2028 || char32_t(c) == 0x2029))) {
            out.push_back(c);
            continue;
        }
        out.push_back(Char('\r'));
        out.push_back(Char('\n'));
    }
}

// The UTF-8 text with every line break (CR LF, CR, LF) as CR LF.
std::string CrLfText(const std::string& text);

// The lines of the UTF-8 text, split at every line break (CR LF, CR, LF).
std::vector<std::string> Lines(const std::string& text);

// The lines joined with separator in place of each line break.
std::string JoinLines(const std::string& text, const std::string& separator);
