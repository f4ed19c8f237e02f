#include "moodleexport.h"

#include "exportfile.h"
#include "questions.h"

namespace vkp
{

void WriteMarkableQuestions(const VorkelTest& test, MoodleExport& result,
                            const MoodleQuestionWriter& write)
{
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        const unsigned right = RightCount(q);
        if (right == 0) {
            result.withoutRightAnswer.push_back(i);
            continue;
        }
        const MoodleMarks marks = MarksFor(right, q.answer_count - right);
        if (!marks.possible) {
            result.marksImpossible.push_back(i);
            continue;
        }
        write(i, q, right, marks);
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
    std::string notes;
    if (!result.withoutRightAnswer.empty())
        notes += QuestionList(test, "Moodle cannot mark a question without a right answer:",
                              result.withoutRightAnswer) +
                 "\n";
    if (!result.marksImpossible.empty())
        notes += QuestionList(test,
                              "Moodle can share the marks equally only among 1 to 10 or 20 "
                              "right answers:",
                              result.marksImpossible) +
                 "\n";
    if (result.written == 0) {
        Tell(host, notes + "\nNo question can be exported; nothing was written.");
        return;
    }
    if (!notes.empty())
        Tell(host, notes + "\nThese questions are left out of the " + formatName + ".");
    ExportToFile(host, filter, defaultExtension, result.text);
}

} // namespace vkp
