#include "moodleexport.h"

#include "exportfile.h"
#include "questions.h"

namespace vkp
{

void FinishMoodleExport(const VorkelTest& test, const MoodleExport& result,
                        const std::string& formatName, const char* filter,
                        const char* defaultExtension)
{
    const VorkelHostServices* host = test.host;
    if (test.question_count == 0) {
        Tell(host, "The test has no questions: nothing to export.");
        return;
    }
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
