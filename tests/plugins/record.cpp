// Writes everything ExportTest receives to "<its own path>.record", so that a
// test can compare it byte for byte with the test on screen.
#include "vorkel/plugin.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace
{

// Turns one export call into lines of text: ExportTest gathers the call's values, then each
// question followed by its answers, in one string and writes that beside the library, whose path
// ownPath finds. field puts the byte count before a text, so line breaks or colons inside it
// cannot blur where it ends.
std::string field(const char* text)
{
    if (!text)
        return "NULL";
    // "abc" gives 3:abc and an empty text gives 0:, which stays distinct from NULL.
    return std::to_string(std::strlen(text)) + ":" + text;
}

std::string ownPath()
{
    Dl_info info{};
    // Looks up the library holding this function's address, so a copy under another file name
    // finds its own path.
    if (!dladdr(reinterpret_cast<void*>(&ownPath), &info) || !info.dli_fname)
        return {};
    return info.dli_fname;
}

} // namespace

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "Recorder & Co";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest* questions, unsigned char one_right,
                                     const char* title, const char* alert_text,
                                     const char* app_title)
{
    std::string r;
    r += "version=" + std::to_string(questions->version) + "\n";
    r += "host=" + std::string(questions->host && questions->host->version >= 1 ? "yes" : "no") +
         "\n";
    r += "one_right=" + std::to_string(unsigned(one_right)) + "\n";
    r += "title=" + field(title) + "\n";
    r += "alert=" + field(alert_text) + "\n";
    r += "app=" + field(app_title) + "\n";
    r += "questions=" + std::to_string(questions->question_count) + "\n";
    for (uint32_t i = 0; i < questions->question_count; ++i) {
        const VorkelQuestion& q = questions->questions[i];
        r += "q=" + field(q.text) + "\n";
        for (uint32_t j = 0; j < q.answer_count; ++j)
            r += "a=" + std::to_string(unsigned(q.answers[j].is_right)) + "," +
                 field(q.answers[j].text) + "\n";
    }
    const std::string path = ownPath() + ".record";
    // Replaces the record of an earlier export; when the file cannot be opened, the export ends
    // silently.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(r.data(), 1, r.size(), f);
        std::fclose(f);
    }
}
