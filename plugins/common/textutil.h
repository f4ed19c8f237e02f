// Texts as the export formats need them. Every text is UTF-8; a line break
// may be CR LF (as the editor sends it), a lone CR or a lone LF.
#pragma once

#include "crlflines.h"
#include "markupescape.h"

#include <string>

namespace vkp
{

// The escaping and the line-break rule every plugin shares with the editor
// (vorkel_textsafety): MarkupEscaped, XmlEscaped, HtmlText, XmlSafe, Lines,
// JoinLines and CrLfText, under the names the plugins have always used.
using ::Apostrophe;
using ::CrLfText;
using ::HtmlText;
using ::JoinLines;
using ::Lines;
using ::MarkupEscaped;
using ::XmlEscaped;
using ::XmlSafe;

// The first words of text on one line, at most maxChars characters (not
// bytes), cut at a word boundary where there is one and marked with "..."
// when cut.
std::string FirstWords(const std::string& text, std::size_t maxChars);

} // namespace vkp
