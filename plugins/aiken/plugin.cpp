// aiken.xpl: the test in the Aiken format, a plain text file that Moodle
// imports (Question bank > Import > Aiken format). Aiken holds only questions
// with exactly one right answer; a test with any other is refused whole. It
// reads the format back too.
#include "aikenread.h"
#include "aikentext.h"
#include "exportfile.h"
#include "questions.h"

#include <cerrno>
#include <cstring>
#include <fstream>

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

VORKEL_PLUGIN_EXPORT void ImportFilter(const char** filter)
{
    *filter = "Aiken (*.txt);;All files (*)";
}

VORKEL_PLUGIN_EXPORT int ImportTest(const char* path, const VorkelImportSink* sink)
{
    if (!sink || sink->version < 1)
        return 1;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const std::string why = std::string("The file cannot be opened: ") + std::strerror(errno);
        sink->fail(sink->context, why.c_str());
        return 1;
    }
    // A file larger than every text the host accepts together cannot be a
    // test it takes; said before any of it is read.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > std::streamoff(VORKEL_IMPORT_MAX_TOTAL)) {
        const std::string why =
            "The file is larger than " + std::to_string(VORKEL_IMPORT_MAX_TOTAL) + " bytes.";
        sink->fail(sink->context, why.c_str());
        return 1;
    }
    std::string data(size > 0 ? std::size_t(size) : 0, '\0');
    in.read(data.data(), std::streamsize(data.size()));
    if (!in) {
        sink->fail(sink->context, "The file cannot be read.");
        return 1;
    }
    const AikenRead read = ReadAiken(data, VORKEL_IMPORT_MAX_TEXT);
    if (!read.error.empty()) {
        sink->fail(sink->context, read.error.c_str());
        return 1;
    }
    if (read.questions.empty()) {
        sink->fail(sink->context, "The file holds no Aiken question.");
        return 1;
    }
    // Aiken has no title: the editor names the test after the file.
    for (const AikenQuestion& q : read.questions) {
        sink->add_question(sink->context, q.text.c_str());
        for (std::size_t k = 0; k < q.options.size(); ++k)
            sink->add_answer(sink->context, q.options[k].c_str(), k == q.right ? 1 : 0);
    }
    return 0;
}
