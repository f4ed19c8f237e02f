// A shipped plugin's import of a file, called as the helper calls it: the
// plugin loaded for the one call, its sink callbacks collecting the test, the
// notes and the failure, and any call out of order recorded.
//
// The imported questions compare best in the written form of pluginexport.h
// ("Capital?|+Paris|-Rome"), which WrittenQuestions gives.
#pragma once

#include "fixturequestions.h"
#include "vorkel/plugin.h"

#include <QFile>
#include <QStringList>

#include <dlfcn.h>

struct PluginImport {
    bool called = false; // the plugin loaded and its ImportTest ran
    int result = -1;     // what ImportTest returned
    bool titleSet = false;
    QString title;
    TQuests questions;
    QStringList notes;
    QStringList failures; // each sink->fail call
    QStringList misuse;   // calls the header does not allow (an answer before any question...)
};

// The plugin file (e.g. "gift.xpl") of the program folder, loaded as the
// helper loads it; nullptr with a warning when it cannot be.
inline void* LoadShippedPlugin(const QString& pluginFile)
{
    const QByteArray path =
        QFile::encodeName(QStringLiteral(VORKEL_PROGRAM_DIR "/plugins/") + pluginFile);
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        qWarning("%s", dlerror());
    return handle;
}

// The plugin's open dialog filter; empty when it has no ImportFilter.
inline QString ImportFilterOf(const QString& pluginFile)
{
    void* handle = LoadShippedPlugin(pluginFile);
    if (!handle)
        return {};
    QString filter;
    const auto f = reinterpret_cast<VorkelImportFilterFunc>(dlsym(handle, "ImportFilter"));
    if (f) {
        const char* text = nullptr;
        f(&text);
        filter = QString::fromUtf8(text ? text : "");
    }
    dlclose(handle);
    return filter;
}

// Imports the file at path with the plugin file of the program folder.
inline PluginImport ImportCase(const QString& pluginFile, const QString& path)
{
    PluginImport result;
    VorkelImportSink sink{};
    sink.version = VORKEL_IMPORT_SINK_VERSION;
    sink.context = &result;
    sink.set_title = [](void* c, const char* title) {
        PluginImport* r = static_cast<PluginImport*>(c);
        r->titleSet = true;
        r->title = QString::fromUtf8(title);
    };
    sink.add_question = [](void* c, const char* text) {
        static_cast<PluginImport*>(c)->questions << TQuest{QString::fromUtf8(text), {}};
    };
    sink.add_answer = [](void* c, const char* text, unsigned char right) {
        PluginImport* r = static_cast<PluginImport*>(c);
        if (r->questions.isEmpty()) {
            r->misuse << QStringLiteral("answer before any question");
            return;
        }
        if (right > 1)
            r->misuse << QStringLiteral("right flag %1").arg(right);
        r->questions.last().Answers << TAnswer{QString::fromUtf8(text), right != 0};
    };
    sink.note = [](void* c, const char* line) {
        static_cast<PluginImport*>(c)->notes << QString::fromUtf8(line);
    };
    sink.fail = [](void* c, const char* message) {
        static_cast<PluginImport*>(c)->failures << QString::fromUtf8(message);
    };
    // Records hold no field yet: only their place is checked.
    sink.set_question_record = [](void* c, const VorkelQuestionRecord*) {
        PluginImport* r = static_cast<PluginImport*>(c);
        if (r->questions.isEmpty())
            r->misuse << QStringLiteral("question record before any question");
    };
    sink.set_answer_record = [](void* c, const VorkelAnswerRecord*) {
        PluginImport* r = static_cast<PluginImport*>(c);
        if (r->questions.isEmpty() || r->questions.last().Answers.isEmpty())
            r->misuse << QStringLiteral("answer record before any answer");
    };

    void* handle = LoadShippedPlugin(pluginFile);
    if (!handle)
        return result;
    const auto importTest = reinterpret_cast<VorkelImportTestFunc>(dlsym(handle, "ImportTest"));
    if (importTest) {
        const QByteArray file = QFile::encodeName(path);
        result.result = importTest(file.constData(), &sink);
        result.called = true;
    }
    dlclose(handle);
    // A failure is one call with a nonzero result; success calls fail never.
    if (result.result != 0 && result.failures.size() != 1)
        result.misuse << QStringLiteral("failed with %1 messages").arg(result.failures.size());
    if (result.result == 0 && !result.failures.isEmpty())
        result.misuse << QStringLiteral("fail called on success");
    return result;
}

// The questions in the written form of pluginexport.h, one per entry.
inline QStringList WrittenQuestions(const TQuests& questions)
{
    QStringList written;
    for (const TQuest& q : questions) {
        QString line = q.Text;
        for (const TAnswer& a : q.Answers)
            line += (a.IsRight ? QStringLiteral("|+") : QStringLiteral("|-")) + a.Text;
        written << line;
    }
    return written;
}
