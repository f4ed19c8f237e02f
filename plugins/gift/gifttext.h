// The test in Moodle's GIFT format.
#pragma once

#include "moodleexport.h"
#include "vorkel/plugin.h"

#include <string>

// text with GIFT's special characters ~ = # { } : and the backslash escaped.
std::string GiftEscaped(const std::string& text);

// The GIFT file for the test: the title as comment lines, then one block per
// question, separated by a blank line. Texts are HTML ([html]): markup
// characters are escaped, so they show as typed, and a line break is <br>.
// One right answer is written with = and ~; several with weights (the right
// answers share 100, the wrong ones at least -100, as Moodle lists them). A
// question Moodle cannot take as multiple choice (see ReadForMoodle) is left
// out and listed; blank wrong answers are left out.
vkp::MoodleExport GiftFile(const VorkelTest& test, const char* title);
