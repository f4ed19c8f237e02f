// aiken.xpl: the test in the Aiken format, a plain text file that Moodle
// imports (Question bank > Import > Aiken format). Aiken holds only questions
// with exactly one right answer; a test with any other is refused whole.
#include "aikentext.h"
#include "exportfile.h"
#include "questions.h"

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "Aiken (.txt)";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest* questions, unsigned char, const char*,
                                     const char* alert_text, const char*)
{
    if (!questions || questions->version < 1 || !questions->host)
        return;
    const VorkelTest& test = *questions;
    if (!vkp::HasQuestions(test))
        return;
    const AikenCheck check = CheckForAiken(test);
    if (!check.ok()) {
        // The editor's own alert (in the user's language) says what to do;
        // the list says where.
        std::string text = alert_text ? alert_text : "";
        if (!check.notOneRight.empty())
            text += "\n\n" + vkp::QuestionList(test, "Aiken needs exactly one right answer in:",
                                               check.notOneRight);
        if (!check.tooManyAnswers.empty())
            text += "\n\n" + vkp::QuestionList(test, "Aiken allows at most 26 answers (A to Z) in:",
                                               check.tooManyAnswers);
        if (!check.misreadText.empty())
            text += "\n\n" + vkp::QuestionList(test,
                                               "Aiken would misread these question texts (empty, "
                                               "or starting like an answer or the ANSWER line):",
                                               check.misreadText);
        vkp::Tell(test.host, text + "\n\nNothing was exported.");
        return;
    }
    vkp::ExportToFile(test.host, "Aiken (*.txt);;All files (*)", "txt", AikenFile(test));
}
