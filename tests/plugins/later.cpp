// A plugin of a later release than the host: built against today's header
// with one field more at the end of each record (later_text; see
// CMakeLists.txt), as the next field will be added. Its export writes beside
// itself ("<its own path>.record") what it received and which record fields
// it found; its import hands over the test of importer.cpp's "ok" with records
// of its own release, longer than the host's. The file's word picks a misuse
// instead: "early" (a question's record before any question), "early-answer"
// (an answer's record before any answer).
#include "vorkel/plugin.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

std::string field(const char* text)
{
    if (!text)
        return "NULL";
    return std::to_string(std::strlen(text)) + ":" + text;
}

std::string ownPath()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ownPath), &info) || !info.dli_fname)
        return {};
    return info.dli_fname;
}

// A record's stated size and whether it holds the field of this release.
template <typename Record> std::string described(const Record* record)
{
    if (!record)
        return "NULL";
    std::string d = std::to_string(record->size);
    d += VORKEL_RECORD_HOLDS(Record, record, reserved) ? ",reserved" : ",no reserved";
    d += VORKEL_RECORD_HOLDS(Record, record, later_text)
             ? ",later_text=" + field(record->later_text)
             : ",later_text absent";
    return d;
}

} // namespace

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "Later release";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest* test, unsigned char, const char*,
                                     const char*, const char*)
{
    std::string r = "version=" + std::to_string(test->version) + "\n";
    r += "questions=" + std::to_string(test->question_count) + "\n";
    const VorkelQuestionRecord* qr = test->version >= 2 ? test->question_records : nullptr;
    for (uint32_t i = 0; i < test->question_count; ++i) {
        const VorkelQuestion& q = test->questions[i];
        r += "q=" + field(q.text) + "\n";
        r += "qrecord=" + described(qr) + "\n";
        const VorkelAnswerRecord* ar = qr ? test->answer_records[i] : nullptr;
        for (uint32_t j = 0; j < q.answer_count; ++j) {
            r += "a=" + std::to_string(unsigned(q.answers[j].is_right)) + "," +
                 field(q.answers[j].text) + "\n";
            r += "arecord=" + described(ar) + "\n";
            if (ar)
                ar = VORKEL_NEXT_RECORD(VorkelAnswerRecord, ar);
        }
        if (qr)
            qr = VORKEL_NEXT_RECORD(VorkelQuestionRecord, qr);
    }
    const std::string path = ownPath() + ".record";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(r.data(), 1, r.size(), f);
        std::fclose(f);
    }
}

VORKEL_PLUGIN_EXPORT void ImportFilter(const char** filter)
{
    *filter = "Fixture (*.fix);;All files (*)";
}

VORKEL_PLUGIN_EXPORT int ImportTest(const char* path, const VorkelImportSink* sink)
{
    if (sink->version < 2)
        return 1;
    std::ifstream in(path, std::ios::binary);
    std::string word((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!word.empty() && (word.back() == '\n' || word.back() == '\r'))
        word.pop_back();
    void* c = sink->context;
    VorkelQuestionRecord question{};
    question.size = sizeof question;
    question.later_text = "a question's field the host does not know";
    VorkelAnswerRecord answer{};
    answer.size = sizeof answer;
    answer.later_text = "an answer's field the host does not know";
    if (word == "early") {
        sink->set_question_record(c, &question);
        sink->add_question(c, "too late");
        return 0;
    }
    if (word == "early-answer") {
        sink->add_question(c, "no answer yet");
        sink->set_answer_record(c, &answer);
        return 0;
    }
    sink->set_title(c, "Imported\xff title");
    sink->add_question(c, "First\nline two");
    sink->set_question_record(c, &question);
    sink->add_answer(c, "right", 1);
    sink->set_answer_record(c, &answer);
    sink->add_answer(c, nullptr, 0);
    sink->add_question(c, "Second");
    sink->set_question_record(c, &question);
    // A record handed twice replaces the first.
    sink->set_question_record(c, &question);
    sink->note(c, "Question 3 (an essay) was left out.");
    return 0;
}
