// Saving replaces the file at the path as a whole or not at all: a save that
// fails leaves the previous file byte for byte, and says why.
#include "testfile.h"
#include "testfiles.h"
#include "testsummary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace
{

std::vector<std::unique_ptr<TQuest>> manyQuests(int count)
{
    std::vector<std::unique_ptr<TQuest>> quests;
    for (int i = 0; i < count; ++i)
        quests.push_back(MakeQuest(QStringLiteral("Question %1").arg(i),
                                   {{QStringLiteral("yes"), true}, {QStringLiteral("no"), false}}));
    return quests;
}

// Caps the size of any file this process writes, as a full disk would; works
// for every user, root included, where folder permissions would not.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
    bool m_ok = false;
};

} // namespace

class TestFileSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void writeFailingPartWayKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("test.xtest"));
        const QByteArray old = "old content that must survive\r\n";
        QVERIFY(WriteFileBytes(path, old));

        QString error;
        bool written = true;
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.ok());
            written = WriteTestFile(path, QStringLiteral("big"), manyQuests(500), &error);
        }
        QVERIFY(!written);
        // Says where and why: the system's reason for the refused write.
        QVERIFY2(error.startsWith(QStringLiteral("Cannot write \"%1\": ").arg(path)),
                 qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("too large"), Qt::CaseInsensitive),
                 qPrintable(error));
        QCOMPARE(ReadFileBytes(path), old);
        // No half-written temporary file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("test.xtest")});
    }

    void folderThatCannotExist()
    {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("plain.txt"));
        QVERIFY(WriteFileBytes(notAFolder, "x"));
        const QString path = notAFolder + QStringLiteral("/test.xtest");
        QString error;
        QVERIFY(!WriteTestFile(path, QStringLiteral("t"), manyQuests(1), &error));
        QVERIFY2(error.startsWith(QStringLiteral("Cannot write \"%1\": ").arg(path)),
                 qPrintable(error));
        QCOMPARE(ReadFileBytes(notAFolder), QByteArray("x"));
    }

    void replacesWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("test.xtest"));
        QString error;
        QVERIFY(WriteTestFile(path, QStringLiteral("long"), manyQuests(50), &error));
        QVERIFY(WriteTestFile(path, QStringLiteral("Sample test"), SampleQuests(), &error));
        QCOMPARE(ReadFileBytes(path),
                 ReadFileBytes(QStringLiteral(VORKEL_TEST_DATA "/sample.xtest")));
    }

    void unwritableCharacter_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("quest");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral("fine\ttext\r\n");
        QTest::newRow("title") << QStringLiteral("a\x1b[1m") << ok << ok
                               << QStringLiteral("The title contains the character U+001B");
        QTest::newRow("question") << ok << QStringLiteral("bell\a") << ok
                                  << QStringLiteral("Question 2 contains the character U+0007");
        QTest::newRow("answer") << ok << ok << QStringLiteral("nul") + QChar(0)
                                << QStringLiteral("Answer 3 of question 2 contains the character "
                                                  "U+0000");
        QTest::newRow("lone surrogate")
            << ok << ok << QStringLiteral("x") + QChar(0xD83D)
            << QStringLiteral("Answer 3 of question 2 contains the character U+D83D");
        QTest::newRow("noncharacter") << ok << ok << QString(QChar(0xFFFE))
                                      << QStringLiteral("Answer 3 of question 2 contains the "
                                                        "character U+FFFE");
    }

    void unwritableCharacter()
    {
        QFETCH(QString, title);
        QFETCH(QString, quest);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("test.xtest"));
        QVERIFY(WriteFileBytes(path, "before"));
        std::vector<std::unique_ptr<TQuest>> quests;
        quests.push_back(MakeQuest(QStringLiteral("q1"), {{QStringLiteral("a"), true}}));
        quests.push_back(MakeQuest(
            quest, {{QStringLiteral("a"), true}, {QStringLiteral("b"), false}, {answer, false}}));
        QString error;
        QVERIFY(!WriteTestFile(path, title, quests, &error));
        QVERIFY2(error.startsWith(message), qPrintable(error));
        QCOMPARE(ReadFileBytes(path), QByteArray("before"));
    }
};

QTEST_GUILESS_MAIN(TestFileSaveTest)
#include "tst_testfile_save.moc"
