// export_driver: calls one plugin's ExportTest in this process, the way the
// helper does, but with host services that answer from the command line, and
// with no application object of any kind, as in a run without a display.
//
//   export_driver PLUGIN.xpl TEST.xtest [--one-right] [--title TEXT]
//                 [--app core|gui] (-o OUT | --cancel)
//
// --app makes the application object first that a host program may have: a
// non-graphical one, or a graphical one on the offscreen platform as in the
// helper.
//
// Every message the plugin shows is printed to standard output between a
// line "--- message" and a line "--- end". Exit status 0 when ExportTest was
// called, 2 for a wrong command line, a test that cannot be read or a plugin
// that cannot be loaded.
#include "testfile/testfile.h"
#include "testrecords.h"
#include "vorkel/plugin.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <memory>
#include <vector>

namespace
{

struct Answers {
    QByteArray out;
    bool cancel = false;
};

const char* askFileName(void* context, const char*, const char*)
{
    auto* answers = static_cast<Answers*>(context);
    return answers->cancel ? nullptr : answers->out.constData();
}

void showMessage(void*, const char* text)
{
    std::printf("--- message\n%s\n--- end\n", text ? text : "(null)");
    std::fflush(stdout);
}

int usage()
{
    std::fprintf(stderr, "usage: export_driver PLUGIN.xpl TEST.xtest [--one-right] "
                         "[--title TEXT] [--app core|gui] (-o OUT | --cancel)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return usage();
    const char* pluginPath = argv[1];
    const QString testPath = QString::fromLocal8Bit(argv[2]);
    Answers answers;
    bool oneRight = false;
    bool haveTitle = false;
    QByteArray title;
    bool haveTarget = false;
    QByteArray app;
    for (int i = 3; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--one-right")) {
            oneRight = true;
        } else if (!std::strcmp(argv[i], "--cancel")) {
            answers.cancel = true;
            haveTarget = true;
        } else if (!std::strcmp(argv[i], "--title") && i + 1 < argc) {
            title = argv[++i];
            haveTitle = true;
        } else if (!std::strcmp(argv[i], "--app") && i + 1 < argc) {
            app = argv[++i];
        } else if (!std::strcmp(argv[i], "-o") && i + 1 < argc) {
            answers.out = argv[++i];
            haveTarget = true;
        } else {
            return usage();
        }
    }
    if (!haveTarget || !(app.isEmpty() || app == "core" || app == "gui"))
        return usage();
    int appArgc = 1;
    char* appArgv[] = {argv[0], nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (app == "core") {
        application = std::make_unique<QCoreApplication>(appArgc, appArgv);
    } else if (app == "gui") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(appArgc, appArgv);
    }

    const TestFileRead read = ReadTestFile(testPath);
    // A file without questions stands for the editor's empty test.
    if (read.end != TestFileEnd::Complete && read.end != TestFileEnd::NoQuestions) {
        std::fprintf(stderr, "export_driver: cannot read %s: %s\n", argv[2],
                     qPrintable(read.error));
        return 2;
    }
    if (!haveTitle && read.hasTitle)
        title = read.title.toUtf8();

    // The plain copy the plugin receives; deques keep the texts in place.
    std::deque<QByteArray> texts;
    std::deque<std::vector<VorkelAnswer>> answerLists;
    std::vector<VorkelQuestion> questions;
    auto keep = [&texts](const QString& text) {
        return texts.emplace_back(text.toUtf8()).constData();
    };
    for (const auto& quest : read.quests) {
        std::vector<VorkelAnswer>& list = answerLists.emplace_back();
        for (const auto& answer : quest.Answers)
            list.push_back(
                VorkelAnswer{keep(answer.Text), static_cast<unsigned char>(answer.IsRight)});
        questions.push_back(VorkelQuestion{keep(quest.Text), uint32_t(list.size()),
                                           list.empty() ? nullptr : list.data()});
    }
    VorkelHostServices host{};
    host.version = VORKEL_HOST_SERVICES_VERSION;
    host.context = &answers;
    host.ask_export_file_name = &askFileName;
    host.show_message = &showMessage;
    VorkelTest test{};
    test.version = VORKEL_TEST_VERSION;
    test.question_count = uint32_t(questions.size());
    test.questions = questions.empty() ? nullptr : questions.data();
    test.host = &host;
    TestRecords records;
    records.build(test.questions, test.question_count);
    records.attachTo(&test);

    void* handle = dlopen(pluginPath, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "export_driver: %s\n", dlerror());
        return 2;
    }
    const auto exportTest = reinterpret_cast<VorkelExportTestFunc>(dlsym(handle, "ExportTest"));
    if (!exportTest) {
        std::fprintf(stderr, "export_driver: %s has no ExportTest\n", pluginPath);
        return 2;
    }
    exportTest(&test, oneRight ? 1 : 0, title.constData(),
               "Menu item Options->Only one right answer\r\nmust be checked! Examine your test!",
               "Vorkel 1.0 beta 3");
    dlclose(handle);
    return 0;
}
