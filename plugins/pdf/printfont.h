// The font the sheet prints in, and whether the fonts on this computer can draw
// its texts: a character that no font has prints as an empty box, which the
// teacher must hear about.
#pragma once

#include "vorkel/plugin.h"

#include <QFont>
#include <QString>

#include <vector>

// The font the sheet prints in. Its families list the black-and-white fonts
// that hold emoji and symbols before the system's own fallback, which would
// pick a colour emoji font whose pictures a PDF cannot take (blank space).
QFont PrintFont(double points);

// The positions of the questions whose text or answers hold a character that
// no installed font can draw. Needs the graphical application (fonts).
std::vector<unsigned> QuestionsWithoutFont(const VorkelTest& test);

// "Question 3 (Which of these...)": how a message names a question.
QString NamedQuestion(const VorkelTest& test, unsigned index);
