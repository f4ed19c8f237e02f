// A shipped plugin's export of a small test written out in a test's table:
// the plugin loaded as the helper loads it, its file-name request answered
// with a fresh file, its messages kept.
//
// A question is written as one text: its text, then each answer after a "|",
// marked "+" when right and "-" when wrong ("Capital?|+Paris|-Rome").
#pragma once

#include "fixturequestions.h"
#include "testfiles.h"
#include "vorkel/plugin.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <dlfcn.h>
#include <string>
#include <vector>

// The questions written as above.
inline TQuests CaseQuestions(const QStringList& written)
{
    TQuests questions;
    for (const QString& q : written) {
        const QStringList parts = q.split(u'|');
        TQuest question{parts.value(0), {}};
        for (qsizetype k = 1; k < parts.size(); ++k)
            question.Answers << TAnswer{parts[k].mid(1), parts[k].startsWith(u'+')};
        questions << question;
    }
    return questions;
}

struct PluginExport {
    bool called = false; // the plugin loaded and its ExportTest ran
    QStringList messages;
    bool written = false; // the file was written
    QByteArray file;
    QString path;       // where it was written (gone with the result)
    QStringList folder; // what the folder holds afterwards
};

// Exports the questions with the plugin file (e.g. "gift.xpl") of the
// program folder, as if "Only one right answer" were oneRight.
inline PluginExport ExportCase(const QString& pluginFile, const TQuests& questions,
                               bool oneRight = false, const QByteArray& title = "Title")
{
    PluginExport result;
    struct Host {
        QByteArray answer;
        QStringList messages;
    } host;
    QTemporaryDir dir;
    host.answer = QFile::encodeName(dir.filePath(QStringLiteral("out")));
    result.path = dir.filePath(QStringLiteral("out"));

    VorkelHostServices services{};
    services.version = VORKEL_HOST_SERVICES_VERSION;
    services.context = &host;
    services.ask_export_file_name = [](void* c, const char*, const char*) {
        return static_cast<const char*>(static_cast<Host*>(c)->answer.constData());
    };
    services.show_message = [](void* c, const char* text) {
        static_cast<Host*>(c)->messages << QString::fromUtf8(text);
    };

    // The texts as UTF-8, kept alive for the call.
    std::deque<std::string> texts;
    std::vector<std::vector<VorkelAnswer>> answers(std::size_t(questions.size()));
    const auto keep = [&texts](const QString& s) {
        texts.push_back(s.toStdString());
        return texts.back().c_str();
    };
    std::vector<VorkelQuestion> list;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const TQuest& q = questions[i];
        for (const TAnswer& a : q.Answers)
            answers[std::size_t(i)].push_back(
                {keep(a.Text), static_cast<unsigned char>(a.IsRight)});
        list.push_back(
            {keep(q.Text), uint32_t(q.Answers.size()),
             answers[std::size_t(i)].empty() ? nullptr : answers[std::size_t(i)].data()});
    }
    // One record per question and per answer, with every field zero, as the
    // host lays them out.
    VorkelQuestionRecord questionRecord{};
    questionRecord.size = sizeof questionRecord;
    VorkelAnswerRecord answerRecord{};
    answerRecord.size = sizeof answerRecord;
    const std::vector<VorkelQuestionRecord> questionRecords(list.size(), questionRecord);
    std::vector<std::vector<VorkelAnswerRecord>> answerRecords;
    for (const VorkelQuestion& q : list)
        answerRecords.emplace_back(q.answer_count, answerRecord);
    std::vector<const VorkelAnswerRecord*> firstAnswerRecords;
    for (const std::vector<VorkelAnswerRecord>& a : answerRecords)
        firstAnswerRecords.push_back(a.empty() ? nullptr : a.data());
    const VorkelTest test{VORKEL_TEST_VERSION,
                          uint32_t(list.size()),
                          list.empty() ? nullptr : list.data(),
                          &services,
                          list.empty() ? nullptr : questionRecords.data(),
                          list.empty() ? nullptr : firstAnswerRecords.data()};

    const QByteArray pluginPath =
        QFile::encodeName(QStringLiteral(VORKEL_PROGRAM_DIR "/plugins/") + pluginFile);
    void* handle = dlopen(pluginPath.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qWarning("%s", dlerror());
        return result;
    }
    const auto exportTest = reinterpret_cast<VorkelExportTestFunc>(dlsym(handle, "ExportTest"));
    if (exportTest) {
        exportTest(
            &test, oneRight ? 1 : 0, title.constData(),
            "Menu item Options->Only one right answer\r\nmust be checked! Examine your test!",
            "Vorkel 1.0 beta 3");
        result.called = true;
    }
    dlclose(handle);
    result.messages = host.messages;
    result.written = QFile::exists(result.path);
    result.file = ReadFileBytes(result.path);
    result.folder =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    return result;
}

// Empty when the export's messages name every text of named, and say nothing
// at all when named is empty; else what is wrong, to show in the failure.
inline QString NamedMismatch(const PluginExport& e, const QStringList& named)
{
    const QString message = e.messages.join(u'\n');
    for (const QString& n : named)
        if (!message.contains(n))
            return QStringLiteral("not named: \"%1\"; messages: %2").arg(n, message);
    if (named.isEmpty() && !e.messages.isEmpty())
        return QStringLiteral("unexpected messages: %1").arg(message);
    return {};
}
