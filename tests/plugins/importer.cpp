// Imports by the word its file holds, so that one fixture covers every way an
// import can go wrong: crashing, hanging, throwing, writing garbage where the
// helper's replies go, passing the cheaper limits, failing with or without a
// cause.
// "ok" (or anything else) imports a small test with a note.
#include "vorkel/plugin.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "Importer";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
}

VORKEL_PLUGIN_EXPORT void ImportFilter(const char** filter)
{
    *filter = "Fixture (*.fix);;All files (*)";
}

VORKEL_PLUGIN_EXPORT int ImportTest(const char* path, const VorkelImportSink* sink)
{
    std::ifstream in(path, std::ios::binary);
    std::string word((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!word.empty() && (word.back() == '\n' || word.back() == '\r'))
        word.pop_back();
    void* c = sink->context;
    if (word == "crash") {
        sink->add_question(c, "half");
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
    }
    if (word == "hang") {
        for (;;)
            pause();
    }
    if (word == "throw")
        throw std::runtime_error("thrown");
    if (word == "garbage") {
        // Everywhere the helper might write its replies, and its own outputs.
        const char junk[] = "\xff\xff\xff\x7fgarbage\x00\x01";
        for (int fd = 1; fd < 64; ++fd)
            if (write(fd, junk, sizeof junk) < 0)
                continue;
        std::printf("garbage on standard output\n");
        std::fflush(stdout);
    }
    if (word == "fail") {
        sink->add_question(c, "dropped");
        sink->fail(c, "Line 3: not my format.");
        return 1;
    }
    if (word == "silent")
        return 2;
    if (word == "before") {
        sink->add_answer(c, "orphan", 1);
        return 0;
    }
    if (word == "answers") {
        sink->add_question(c, "many");
        for (unsigned i = 0; i <= VORKEL_IMPORT_MAX_ANSWERS; ++i)
            sink->add_answer(c, "", 0);
        return 0;
    }
    if (word == "text") {
        const std::string big(VORKEL_IMPORT_MAX_TEXT + 1, 'x');
        sink->add_question(c, big.c_str());
        return 0;
    }
    if (word == "notes") {
        sink->add_question(c, "q");
        for (unsigned i = 0; i <= VORKEL_IMPORT_MAX_NOTES; ++i)
            sink->note(c, "n");
        return 0;
    }
    sink->set_title(c, "Imported\xff title");
    sink->add_question(c, "First\nline two");
    sink->add_answer(c, "right", 1);
    sink->add_answer(c, nullptr, 0);
    sink->add_question(c, "Second");
    sink->note(c, "Question 3 (an essay) was left out.");
    return 0;
}
