// Importing through a plugin, helper process included, beside opening the
// same test as a test file in the same run: an Aiken file of 10,000
// questions against the .xtest of that test (target: the import within 2 x
// the open). Then a hostile shape, a 10 MB line, beside an ordinary Aiken
// file of that size: refused in a time of the same order.
#include "benchcost.h"
#include "plugins/pluginimport.h"
#include "testfile/testfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <functional>

namespace
{

constexpr int kQuestions = 10000;

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The test as an Aiken file and as its questions, the same texts in both.
QByteArray aikenFile(int count, TQuests* quests)
{
    QByteArray aiken;
    for (int q = 0; q < count; ++q) {
        const QString text = QStringLiteral("Question %1: which of the following statements "
                                            "about topic %2 holds? Вопрос & <ответ>")
                                 .arg(q)
                                 .arg(q % 97);
        auto quest = TQuest(text);
        aiken += text.toUtf8() + '\n';
        for (int a = 0; a < 4; ++a) {
            const QString answer =
                QStringLiteral("Answer %1 to question %2, some text").arg(a).arg(q);
            auto item = TAnswer(answer);
            item.IsRight = a == q % 4;
            quest.Answers.push_back(std::move(item));
            aiken += char('A' + a) + QByteArray(". ") + answer.toUtf8() + '\n';
        }
        aiken += "ANSWER: " + QByteArray(1, char('A' + q % 4)) + "\n\n";
        if (quests)
            quests->push_back(std::move(quest));
    }
    return aiken;
}

ProgramPaths program()
{
    ProgramPaths paths = ProgramPathsIn(QStringLiteral(VORKEL_PROGRAM_DIR));
    paths.useHelpersIn(QStringLiteral(VORKEL_PROGRAM_DIR));
    return paths;
}

const QString kAiken = QStringLiteral(VORKEL_PROGRAM_DIR "/plugins/aiken.xpl");

} // namespace

class BenchImportAiken : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TQuests quests;
        m_aiken = m_dir.filePath(QStringLiteral("bank.txt"));
        m_xtest = m_dir.filePath(QStringLiteral("bank.xtest"));
        QVERIFY(writeAll(m_aiken, aikenFile(kQuestions, &quests)));
        QString error;
        QVERIFY2(WriteTestFile(m_xtest, QStringLiteral("bank"), quests, &error), qPrintable(error));
        // The import reads back the very test the open reads.
        const PluginImportResult imported = ImportWithPlugin(program(), kAiken, m_aiken);
        QCOMPARE(imported.error, QString());
        const TestFileRead read = ReadTestFile(m_xtest);
        QCOMPARE(imported.quests.size(), read.quests.size());
        for (qsizetype i = 0; i < read.quests.size(); ++i) {
            QCOMPARE(imported.quests[i].Text, read.quests[i].Text);
            QCOMPARE(imported.quests[i].answerCount(), read.quests[i].answerCount());
        }
    }

    void importAiken()
    {
        QBENCHMARK
        {
            QVERIFY(ImportWithPlugin(program(), kAiken, m_aiken).end ==
                    PluginImportResult::End::Imported);
        }
    }

    void openXtest()
    {
        QBENCHMARK
        {
            QCOMPARE(ReadTestFile(m_xtest).end, TestFileEnd::Complete);
        }
    }

    void ratios()
    {
        const ProgramPaths paths = program();
        qInfo("load average before: %s", LoadAverage().constData());
        // The CPU time is the editor's side alone; the wall time holds the helper too.
        const auto times = BestOfInTurns(
            {[&] { ImportWithPlugin(paths, kAiken, m_aiken); }, [&] { ReadTestFile(m_xtest); }}, 7);
        qInfo("import Aiken, %d questions (%.1f MB, helper included): %s | open the same test "
              "as .xtest (%.1f MB): %s | import / open = %.2f (target <= 2)",
              kQuestions, double(QFileInfo(m_aiken).size()) / 1e6,
              CostText(times[0], "editor's CPU").constData(),
              double(QFileInfo(m_xtest).size()) / 1e6,
              CostText(times[1], "editor's CPU").constData(), times[0].wall / times[1].wall);

        const QString hostile = m_dir.filePath(QStringLiteral("line.txt"));
        const QString ordinary = m_dir.filePath(QStringLiteral("ordinary.txt"));
        const QByteArray line = "Q?\n" + QByteArray(10 * 1024 * 1024, 'x') + "\nANSWER: A\n";
        QVERIFY(writeAll(hostile, line));
        QByteArray same = aikenFile(kQuestions, nullptr);
        while (same.size() < line.size())
            same += same;
        QVERIFY(writeAll(ordinary, same.left(same.lastIndexOf("\n\n", line.size()) + 2)));
        const auto shapes = BestOfInTurns({[&] { ImportWithPlugin(paths, kAiken, hostile); },
                                           [&] { ImportWithPlugin(paths, kAiken, ordinary); }},
                                          5);
        const PluginImportResult refused = ImportWithPlugin(paths, kAiken, hostile);
        qInfo("a 10 MB line (%s): %s | an ordinary Aiken file of that size %s | ratio %.2f",
              refused.end == PluginImportResult::End::Refused ? "refused" : "read",
              CostText(shapes[0], "editor's CPU").constData(),
              CostText(shapes[1], "editor's CPU").constData(), shapes[0].wall / shapes[1].wall);
        qInfo("load average after: %s", LoadAverage().constData());
    }

private:
    QTemporaryDir m_dir;
    QString m_aiken;
    QString m_xtest;
};

QTEST_GUILESS_MAIN(BenchImportAiken)
#include "bench_import_aiken.moc"
