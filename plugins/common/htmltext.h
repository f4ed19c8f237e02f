// HTML texts (of Moodle questions, GIFT [html] texts, QTI item bodies) as the
// plain text a test holds: a line break for each <br> and between paragraphs,
// character references decoded, every other tag removed. A raw line break in
// the HTML is white space, as a browser shows it; so is white space at the
// start and end of a line.
#pragma once

#include <set>
#include <string>

namespace vkp
{

// What turning HTML into plain text lost.
struct HtmlLosses {
    std::set<std::string> tags; // names of the tags removed with their effect, e.g. "b"
    unsigned images = 0;        // <img> elements
    bool pluginFiles = false;   // an image or link into the question's own files (@@PLUGINFILE@@)
    bool empty() const { return tags.empty() && images == 0 && !pluginFiles; }
    // "formatting removed (<b>, <span>); 2 images left out", or "" when nothing.
    std::string describe() const;
};

// The plain text of html with line breaks as CR LF, trimmed. Paragraph and
// line tags (<p>, <div>, <br>) map to line breaks without loss; what else is
// removed is added to losses.
std::string PlainFromHtml(const std::string& html, HtmlLosses* losses);

// Decodes one character reference at text[pos] ('&'); on success appends
// the character to out, sets pos past the ';' and returns true.
bool DecodeReference(const std::string& text, std::size_t& pos, std::string& out);

// The code point as UTF-8.
void AppendUtf8(std::string& out, unsigned long codePoint);

} // namespace vkp
