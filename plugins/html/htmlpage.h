// The HTML self-test page: every question with its answers to tick, and a
// little script that checks the ticks against the right answers.
#pragma once

#include "vorkel/plugin.h"

#include <string>

// HTML text with &, <, >, " and ' escaped and CR LF (or a lone CR or LF) as <br>.
std::string HtmlText(const char* text);

// True when some question has more than one right answer.
bool HasSeveralRightAnswers(const VorkelTest& test);

// The whole page. With one_right each question offers radio buttons, else
// check boxes; a question counts as right when exactly its right answers are
// ticked.
std::string HtmlPage(const VorkelTest& test, bool oneRight, const char* title,
                     const char* appTitle);
