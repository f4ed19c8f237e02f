// The HTML self-test page: every question with its answers to tick, and a
// little script that checks the ticks against the right answers.
#pragma once

#include "vorkel/plugin.h"

#include <string>

// HTML text with &, <, >, " and ' escaped and CR LF (or a lone CR or LF) as
// <br>. The page escapes ' where the learning-platform files keep it as
// typed (vkp::XmlEscaped): both are safe in double-quoted attributes, and
// each keeps writing the bytes it always has.
std::string HtmlText(const char* text);

// HTML text on one line, for the browser's tab: line breaks become spaces.
std::string HtmlLine(const char* text);

// The whole page. A question with exactly one right answer offers radio
// buttons, any other check boxes (so that "none" can be answered too); a
// question counts as right when exactly its right answers are ticked.
std::string HtmlPage(const VorkelTest& test, const char* title, const char* appTitle);
