// Shared pieces of the importers' tests: a file written for one import,
// a test of random questions with a fixed seed for the round trips, and the
// export-then-import round trip itself.
#pragma once

#include "pluginexport.h"
#include "pluginimport.h"
#include "testfiles.h"
#include "toolrun.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Imports bytes written to a file named name with the plugin file.
inline PluginImport ImportBytes(const QString& pluginFile, const QString& name,
                                const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = WriteFileIn(dir, name, bytes);
    return ImportCase(pluginFile, path);
}

// Exports the questions (written as in pluginexport.h) with the plugin and
// imports its file again; called false when either step did not run.
inline PluginImport RoundTrip(const QString& pluginFile, const TQuests& questions,
                              const QByteArray& title, const QString& fileName)
{
    const PluginExport e = ExportCase(pluginFile, questions, false, title);
    if (!e.called || !e.written) {
        qWarning("the export wrote nothing: %s", qPrintable(e.messages.join(u'\n')));
        return {};
    }
    return ImportBytes(pluginFile, fileName, e.file);
}

// What every import that should go through cleanly shows: the plugin ran,
// succeeded, kept to the sink's rules and had nothing to note. A failed check
// returns from here only, so callers go on with
//   CheckCleanImport(i);
//   if (QTest::currentTestFailed()) return;
inline void CheckCleanImport(const PluginImport& i)
{
    QVERIFY(i.called);
    QCOMPARE(i.result, 0);
    QCOMPARE(i.misuse, QStringList());
    QCOMPARE(i.notes, QStringList());
}

// A text of 1 to maxWords random words from an alphabet rich in what the
// formats escape (markup, GIFT's special characters, percent and brackets),
// non-Latin letters, and line breaks between words. Single spaces only and
// none at either end or beside a line break: the HTML texts the formats carry
// show runs of white space as one space.
inline QString RandomText(QRandomGenerator& random, int maxWords)
{
    static const QString letters =
        QStringLiteral("abcdefghXYZ0123456789~=#{}:\\<>&\"'%[]/;!?.,ßéяж中");
    const int words = 1 + int(random.bounded(maxWords));
    QString text;
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            text += random.bounded(6) == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
        const int length = 1 + int(random.bounded(7));
        for (int c = 0; c < length; ++c)
            text += letters[int(random.bounded(int(letters.size())))];
    }
    return text;
}

// count random questions, each with 2 to 6 answers of which 1 to 3 are right.
inline TQuests RandomQuestions(quint32 seed, int count)
{
    QRandomGenerator random(seed);
    TQuests questions;
    for (int i = 0; i < count; ++i) {
        TQuest q{RandomText(random, 12), {}};
        const int answers = 2 + int(random.bounded(5));
        const int right = 1 + int(random.bounded(qMin(3, answers - 1)));
        for (int k = 0; k < answers; ++k)
            q.Answers << TAnswer{RandomText(random, 5), k < right};
        // The right ones anywhere among the answers.
        for (int k = int(q.Answers.size()) - 1; k > 0; --k)
            q.Answers.swapItemsAt(k, int(random.bounded(k + 1)));
        questions << q;
    }
    return questions;
}

// count random questions (seed fixed) exported with the plugin to a file
// named fileName and imported again: the same questions, nothing noted.
inline void CheckRandomRoundTrip(const QString& pluginFile, quint32 seed, int count,
                                 const QString& fileName)
{
    const TQuests questions = RandomQuestions(seed, count);
    const PluginImport i = RoundTrip(pluginFile, questions, "Random", fileName);
    CheckCleanImport(i);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(WrittenQuestions(i.questions), WrittenQuestions(questions));
}

// The questions written to a test file, exported with vorkel-tool export
// --plugin plugin to a file named fileName and imported again with
// vorkel-tool import: the test file the import wrote, as the editor reads it,
// and what the tool printed.
struct ToolRoundTripResult {
    int exportStatus = -1;
    int importStatus = -1;
    QByteArray messages; // standard error of both runs
    QString title;
    TQuests questions;
};

inline ToolRoundTripResult ToolRoundTrip(const QString& plugin, const TQuests& questions,
                                         const QString& title, const QString& fileName)
{
    ToolRoundTripResult result;
    QTemporaryDir dir;
    const TQuests quests = questions;
    const QString source = dir.filePath(QStringLiteral("source.xtest"));
    QString error;
    if (!WriteTestFile(source, title, quests, &error))
        return result;
    const QString tool = QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-tool");
    const QString exported = dir.filePath(fileName);
    const QString imported = dir.filePath(QStringLiteral("imported.xtest"));
    ToolRun run = RunTool(tool, {QStringLiteral("export"), QStringLiteral("--plugin"), plugin,
                                 source, QStringLiteral("-o"), exported});
    result.exportStatus = run.finished ? run.exitCode : -1;
    result.messages += run.err;
    run = RunTool(tool, {QStringLiteral("import"), QStringLiteral("--plugin"), plugin, exported,
                         QStringLiteral("-o"), imported});
    result.importStatus = run.finished ? run.exitCode : -1;
    result.messages += run.err;
    const TestFileRead read = ReadTestFile(imported);
    result.title = read.title;
    result.questions = read.quests;
    return result;
}

// count random questions (seed fixed) through vorkel-tool export and import
// with the plugin named plugin, by way of a file named fileName: the same
// questions and title in the test file the import wrote.
inline void CheckToolRoundTrip(const QString& plugin, quint32 seed, int count,
                               const QString& fileName)
{
    const TQuests questions = RandomQuestions(seed, count);
    const ToolRoundTripResult r =
        ToolRoundTrip(plugin, questions, QStringLiteral("Tool title"), fileName);
    QVERIFY2(r.exportStatus == 0 && r.importStatus == 0, r.messages.constData());
    QCOMPARE(r.title, QStringLiteral("Tool title"));
    QCOMPARE(WrittenQuestions(r.questions), WrittenQuestions(questions));
}

// bytes, written to a file named fileName, refused by the plugin with the one
// failure given, without misusing the sink or handing over any question.
inline void CheckRefused(const QString& pluginFile, const QString& fileName,
                         const QByteArray& bytes, const QString& failure)
{
    const PluginImport i = ImportBytes(pluginFile, fileName, bytes);
    QVERIFY(i.result != 0);
    QCOMPARE(i.failures, QStringList{failure});
    QCOMPARE(i.misuse, QStringList());
    QVERIFY(i.questions.isEmpty());
}
