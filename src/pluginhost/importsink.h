// Where ImportTest puts the test it reads: collects it as plain data for the
// reply, holding the plugin to the import limits as it goes.
#pragma once

#include "importlimits.h"
#include "plugins/pluginwire.h"
#include "vorkel/plugin.h"

#include <string>

class ImportSink
{
public:
    ImportSink();
    ImportSink(const ImportSink&) = delete;
    ImportSink& operator=(const ImportSink&) = delete;

    const VorkelImportSink* table() const { return &m_table; }

    // After the call, which returned result: the reply's outcome and test. A
    // limit passed, or a call of fail, makes it a failure whatever the
    // plugin returned; the test collected is then dropped.
    void finish(int result, PluginImportReply* reply);

private:
    static void setTitle(void* context, const char* title);
    static void addQuestion(void* context, const char* text);
    static void addAnswer(void* context, const char* text, unsigned char isRight);
    static void note(void* context, const char* line);
    static void fail(void* context, const char* message);
    static void setQuestionRecord(void* context, const VorkelQuestionRecord* record);
    static void setAnswerRecord(void* context, const VorkelAnswerRecord* record);

    // Whether to keep what the plugin hands over: false once the call is
    // over, a limit is passed or the plugin has failed. why: the tally's
    // verdict on the item.
    bool accept(const std::string& why);

    VorkelImportSink m_table{};
    ImportTally m_tally;
    PluginImportedTest m_test;
    std::string m_breach;
    bool m_failed = false;
    QString m_failure;
    bool m_open = true;
};
