// The test in Moodle XML format.
#pragma once

#include "moodleexport.h"
#include "vorkel/plugin.h"

#include <string>

// The Moodle XML file for the test: a quiz of multichoice questions, the title
// in a comment. Each question is named after its first words; single is true
// exactly when one answer is right; answers are shuffled. Texts are HTML with
// the markup characters escaped (so they show as typed) and line breaks as
// <br>, then escaped again as XML. Marks: one right answer 100, wrong ones 0;
// several right answers share 100 and the wrong ones at least -100. A
// question Moodle cannot take as multiple choice (see ReadForMoodle) is left
// out and listed; blank wrong answers are left out.
vkp::MoodleExport MoodleXmlFile(const VorkelTest& test, const char* title);
