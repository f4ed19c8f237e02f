// What the HTML page needs to know about a question before it is written.
#pragma once

#include "vorkel/plugin.h"

#include <string>

// The question as the user recognises it: its number and its first words
// ("3. Which of these …"), on one line.
std::string QuestionLabel(int number, const char* text);

// The warning about the questions that have answers but none marked right,
// naming each; empty when there are none.
std::string NoRightAnswerWarning(const VorkelTest& test);
