/*
 * Sorts a test's questions into those Moodle can mark and those it cannot, and gathers both in one
 * MoodleExport. WriteMarkableQuestions has ReadForMoodle judge each question, then files its
 * position under the fault found or hands it to the format's writer. FinishMoodleExport has to
 * come after that, as it turns the lists of positions into one message and then saves result.text.
 */
#include "moodleexport.h"

#include "exportfile.h"
#include "questions.h"

namespace vkp
{

bool IsBlank(const std::string& text)
{
    // An empty text is blank as well, since nothing is found in it either.
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

MoodleQuestion ReadForMoodle(const VorkelQuestion& question)
{
    MoodleQuestion kept;
    bool blankRight = false;
    for (uint32_t k = 0; k < question.answer_count; ++k) {
        const VorkelAnswer& a = question.answers[k];
        if (IsBlank(AnswerText(a))) {
            if (a.is_right)
                blankRight = true;
            else
                kept.blankWrongAnswer = true;
            continue;
        }
        // Positions in question.answers are kept, not texts: when answer 0 is blank, the list
        // starts with 1.
        kept.answers.push_back(k);
        kept.rightCount += a.is_right ? 1u : 0u;
    }
    // One cause is kept per question, in this order. A blank right answer rules the question out
    // even when other right answers have text, since the file would then hold fewer right answers
    // than the test.
    if (kept.rightCount == 0 && !blankRight)
        kept.fault = MoodleFault::NoRightAnswer;
    else if (blankRight)
        kept.fault = MoodleFault::BlankRightAnswer;
    else if (kept.answers.size() < 2)
        kept.fault = MoodleFault::TooFewAnswers;
    if (kept.fault != MoodleFault::None)
        return kept;
    // The counts are those of the answers that stay: of 5 answers, 2 right and 1 blank wrong, 2
    // wrong ones remain, so the marks are 50 and -50.
    kept.marks = MarksFor(kept.rightCount, unsigned(kept.answers.size()) - kept.rightCount);
    if (!kept.marks.possible)
        kept.fault = MoodleFault::MarksImpossible;
    return kept;
}

void WriteMarkableQuestions(const VorkelTest& test, MoodleExport& result,
                            const MoodleQuestionWriter& write)
{
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        const MoodleQuestion kept = ReadForMoodle(q);
        switch (kept.fault) {
        case MoodleFault::NoRightAnswer:
            result.withoutRightAnswer.push_back(i);
            continue;
        case MoodleFault::BlankRightAnswer:
            result.blankRightAnswer.push_back(i);
            continue;
        case MoodleFault::TooFewAnswers:
            result.tooFewAnswers.push_back(i);
            continue;
        case MoodleFault::MarksImpossible:
            result.marksImpossible.push_back(i);
            continue;
        case MoodleFault::None:
            break;
        }
        // Noted after the faults are dealt with, so that a question left out is not also listed as
        // losing a blank answer.
        if (kept.blankWrongAnswer)
            result.blankWrongAnswer.push_back(i);
        write(i, q, kept);
        ++result.written;
    }
}

void FinishMoodleExport(const VorkelTest& test, const MoodleExport& result,
                        const std::string& formatName, const char* filter,
                        const char* defaultExtension)
{
    const VorkelHostServices* host = test.host;
    if (!HasQuestions(test))
        return;
    std::string leftOut;
    const auto add = [&](const char* intro, const std::vector<unsigned>& questions) {
        if (!questions.empty())
            leftOut += QuestionList(test, intro, questions) + "\n";
    };
    add("Moodle cannot mark a question without a right answer:", result.withoutRightAnswer);
    add("Moodle drops a blank answer, so these questions would lose their right answer:",
        result.blankRightAnswer);
    add("Moodle needs at least two answers for a multiple-choice question:", result.tooFewAnswers);
    add("Moodle can share the marks equally only among 1 to 10 or 20 right answers:",
        result.marksImpossible);
    // Each list in leftOut ends with a line break, so the one in front of the closing sentence
    // makes an empty line.
    if (result.written == 0) {
        Tell(host, leftOut + "\nNo question can be exported; nothing was written.");
        return;
    }
    std::string notes;
    if (!leftOut.empty())
        notes = leftOut + "\nThese questions are left out of the " + formatName + ".";
    if (!result.blankWrongAnswer.empty()) {
        if (!notes.empty())
            notes += "\n\n";
        notes += QuestionList(test,
                              "Moodle drops a blank answer: the blank wrong answers of these "
                              "questions are left out of the " +
                                  formatName + ":",
                              result.blankWrongAnswer);
    }
    if (!notes.empty())
        Tell(host, notes);
    ExportToFile(host, filter, defaultExtension, result.text);
}

} // namespace vkp
