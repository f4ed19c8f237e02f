// The marks of a multiple-choice question as Moodle takes them.
//
// Moodle accepts an answer's mark (a percentage) only from a fixed list of
// grades: 100, 90, 83.33333, 80, 75, 70, 66.66667, 60, 50, 40, 33.33333, 30,
// 25, 20, 16.66667, 14.28571, 12.5, 11.11111, 10, 5, 0 and their negatives;
// an import refuses any other. A question with several right answers must
// have right marks that add up to 100.
#pragma once

#include <string>

namespace vkp
{

struct MoodleMarks {
    // False when Moodle cannot share 100 equally among the right answers
    // (more than 10 of them, other than exactly 20).
    bool possible = false;
    std::string right; // the mark of each right answer, e.g. "33.33333"
    std::string wrong; // the mark of each wrong answer, e.g. "-50" or "0"
};

// The marks of a question with rightCount right and wrongCount wrong answers.
// One right answer: 100 and 0. Several: the right ones share 100, the wrong
// ones share -100 (so ticking every answer earns nothing); where -100 cannot
// be shared equally (11 or more wrong answers, other than 20), each wrong
// answer takes -10, so that together they still take at least 100 (a total
// below zero counts as zero).
MoodleMarks MarksFor(unsigned rightCount, unsigned wrongCount);

} // namespace vkp
