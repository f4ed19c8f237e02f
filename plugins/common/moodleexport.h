// What the Moodle formats (GIFT, Moodle XML, Aiken) share: which answers
// Moodle keeps, the questions they must leave out, and how the export ends.
#pragma once

#include "moodleweights.h"
#include "vorkel/plugin.h"

#include <functional>
#include <string>
#include <vector>

namespace vkp
{

// Why Moodle cannot take a question as a multiple-choice question.
enum class MoodleFault {
    None,
    NoRightAnswer,    // nothing to mark
    BlankRightAnswer, // Moodle drops a blank answer, the right one with it
    TooFewAnswers,    // fewer than two answers (one would read as short answer)
    MarksImpossible,  // the right answers cannot share 100 equally
};

// A question as Moodle keeps it. Moodle drops every answer that is blank
// (only spaces and line breaks), so a blank wrong answer is left out of the
// file here too, and the marks are those of the answers that stay.
struct MoodleQuestion {
    std::vector<uint32_t> answers; // the answers written, by position
    unsigned rightCount = 0;
    bool blankWrongAnswer = false; // a blank wrong answer was left out
    MoodleMarks marks;
    MoodleFault fault = MoodleFault::None;
};

MoodleQuestion ReadForMoodle(const VorkelQuestion& question);

// Whether a text is blank: nothing but spaces, tabs and line breaks.
bool IsBlank(const std::string& text);

struct MoodleExport {
    std::string text; // the whole file
    // Left out, by cause.
    std::vector<unsigned> withoutRightAnswer;
    std::vector<unsigned> blankRightAnswer;
    std::vector<unsigned> tooFewAnswers;
    std::vector<unsigned> marksImpossible;
    // Written without their blank wrong answers.
    std::vector<unsigned> blankWrongAnswer;
    unsigned written = 0;
};

// What a format writes for one question Moodle can mark: its position, the
// question and what Moodle keeps of it.
using MoodleQuestionWriter =
    std::function<void(unsigned index, const VorkelQuestion& question, const MoodleQuestion& kept)>;

// Leaves out (and lists in result) the questions Moodle cannot take, has
// write add each of the others to result.text, and counts them.
void WriteMarkableQuestions(const VorkelTest& test, MoodleExport& result,
                            const MoodleQuestionWriter& write);

// Tells the user about the questions left out and the answers dropped,
// naming each question, and writes the file unless no question could be
// written. formatName names the file in the message ("GIFT file").
void FinishMoodleExport(const VorkelTest& test, const MoodleExport& result,
                        const std::string& formatName, const char* filter,
                        const char* defaultExtension);

} // namespace vkp
