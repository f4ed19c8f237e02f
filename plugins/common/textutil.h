// Texts as the export formats need them. Every text is UTF-8; a line break
// may be CR LF (as the editor sends it), a lone CR or a lone LF.
#pragma once

#include <string>
#include <vector>

namespace vkp
{

// The lines of text, split at every line break.
std::vector<std::string> Lines(const std::string& text);

// The lines joined with separator in place of each line break.
std::string JoinLines(const std::string& text, const std::string& separator);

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

// The first words of text on one line, at most maxChars characters (not
// bytes), cut at a word boundary where there is one and marked with "..."
// when cut.
std::string FirstWords(const std::string& text, std::size_t maxChars);

} // namespace vkp
