// Whether the fonts on this computer can draw a test's texts: a character no
// font has prints as an empty box, which the teacher must hear about.
#pragma once

#include "vorkel/plugin.h"

#include <QString>

#include <vector>

// The positions of the questions whose text or answers hold a character that
// no installed font can draw. Needs the graphical application (fonts).
std::vector<unsigned> QuestionsWithoutFont(const VorkelTest& test);

// "Question 3 (Which of these...)": how a message names a question.
QString NamedQuestion(const VorkelTest& test, unsigned index);
