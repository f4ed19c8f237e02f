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
    std::string text;
    const auto add = [&](const char* intro, const std::vector<unsigned>& list) {
        if (list.empty())
            return;
        if (!text.empty())
            text += "\n\n";
        text += vkp::QuestionList(test, intro, list);
    };
    if (!check.ok()) {
        // Each cause starts its own paragraph; the editor's own alert (in the
        // user's language) says what to do when the cause is the right answers.
        if (!check.notOneRight.empty())
            text = alert_text ? alert_text : "";
        add("Aiken needs exactly one right answer in:", check.notOneRight);
        add("Moodle drops a blank answer, so these questions would lose their right answer:",
            check.blankRightAnswer);
        add("Aiken needs at least two answers in:", check.tooFewAnswers);
        add("Aiken allows at most 26 answers (A to Z) in:", check.tooManyAnswers);
        add("Aiken would misread these question texts (shorter than two characters, or "
            "starting like an answer, a capital letter and . or ), or like the ANSWER line):",
            check.misreadText);
        vkp::Tell(test.host, text + "\n\nNothing was exported.");
        return;
    }
    add("Aiken holds each text on one line: the lines of these questions' texts are joined "
        "with spaces:",
        check.joinedLines);
    add("Moodle drops a blank answer: the blank wrong answers of these questions are left out "
        "of the Aiken file:",
        check.blankWrongAnswer);
    if (!text.empty())
        vkp::Tell(test.host, text);
    vkp::ExportToFile(test.host, "Aiken (*.txt);;All files (*)", "txt", AikenFile(test));
}
