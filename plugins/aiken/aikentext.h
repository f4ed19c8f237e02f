// The test in the Aiken format: plain text, one question per block.
#pragma once

#include "vorkel/plugin.h"

#include <string>
#include <vector>

struct AikenCheck {
    // Questions that Aiken cannot hold: not exactly one right answer, a blank
    // right answer (Moodle drops blank answers), fewer than two answers, or
    // more answers than letters (26).
    std::vector<unsigned> notOneRight;
    std::vector<unsigned> blankRightAnswer;
    std::vector<unsigned> tooFewAnswers;
    std::vector<unsigned> tooManyAnswers;
    // Questions whose text the importer would misread: shorter than two
    // bytes (skipped), or taken for an answer line ("B." or "B)" with or
    // without a space after it) or for the "ANSWER:" line.
    std::vector<unsigned> misreadText;
    // Written, but changed: blank wrong answers left out, and texts whose
    // lines are joined into one.
    std::vector<unsigned> blankWrongAnswer;
    std::vector<unsigned> joinedLines;
    bool ok() const
    {
        return notOneRight.empty() && blankRightAnswer.empty() && tooFewAnswers.empty() &&
               tooManyAnswers.empty() && misreadText.empty();
    }
};

AikenCheck CheckForAiken(const VorkelTest& test);

// A text on one line, as Aiken needs it: each line break, with any spaces
// around it, becomes one space.
std::string AikenLine(const std::string& text);

// The Aiken file: per question its text, its answers as "A. text" and so on
// (blank wrong answers left out), "ANSWER: " and the right answer's letter,
// then a blank line. Only for a test that passes CheckForAiken. The title
// cannot be written: Aiken has no place for it.
std::string AikenFile(const VorkelTest& test);
