// Saving replaces the file at the path as a whole or not at all: a save that
// fails leaves the previous file byte for byte, and says why.
#include "savechild.h"
#include "testfile/testfile.h"
#include "testfiles.h"
#include "testsummary.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Tells a rewritten file from a replaced one: writing in place keeps the inode number, while
// renaming a new file over the path changes it. Links are followed, and 0 stands for a failed
// stat.
ino_t inode(const QString& path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// Some tests call WriteTestFile in this process and read its error string. Those that depend on
// another user's rights go through SaveAsOtherUser and judge the save by exit code and output.
// Both kinds then compare the bytes on disk with what was there before or with the sample file.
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
        // Starts as true so that only a false returned by the save can satisfy the check after the
        // block.
        bool written = true;
        {
            // The inner block ends the limit's life before the checks that follow. 500 questions
            // pass 4096 bytes as soon as they average more than 8 bytes each, so the write is
            // refused part way.
            FileSizeLimit limit(4096);
            QVERIFY(limit.ok());
            written = WriteTestFile(path, QStringLiteral("big"), ManySaveQuests(500), &error);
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

    // Written in place (a folder the user cannot write), the new size is
    // checked and reserved before the old content is touched: a size limit
    // fails with the old file whole.
    void writeInPlaceFailingKeepsOldFile()
    {
        QTemporaryDir dir;
        // QTemporaryDir makes its folder for the owner alone. Without search permission for
        // others, the other user could not even reach the file inside.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString folder = dir.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/test.xtest");
        const QByteArray old = "old content that must survive\r\n";
        QVERIFY(WriteFileBytes(path, old));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        // The file stays writable for everyone but the folder does not, so the other user can
        // neither create a temporary file here nor rename one over the old. Writing in place is
        // the only way left. The lock comes after the file is made, since making it needs a
        // writable folder.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        // A failing check returns from the test at once, and the guard still runs then. Being
        // declared after dir, it is destroyed before it, so the folder is writable again when
        // QTemporaryDir removes its contents.
        const auto unlock =
            qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
        const ino_t before = inode(path);

        int exitCode = -1;
        QString output;
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.ok());
            // The limit is set in this process but has to hold for the save run as the other user,
            // whose output must name the 4096 bytes.
            QCOMPARE(SaveAsOtherUser(path, &exitCode, &output, SavedTest::Large),
                     QProcess::NormalExit);
        }
        QCOMPARE(ReadFileBytes(path), old);
        // Equal bytes alone would also fit a new file with the old content; the inode shows that
        // it is still the same file.
        QCOMPARE(inode(path), before);
        QCOMPARE(exitCode, 1);
        QVERIFY2(output.contains(QStringLiteral("Cannot write \"%1\": ").arg(path)),
                 qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("limit on file sizes is 4096 bytes")),
                 qPrintable(output));
    }

    void folderThatCannotExist()
    {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("plain.txt"));
        QVERIFY(WriteFileBytes(notAFolder, "x"));
        // The path uses a regular file as a folder. The system refuses that whatever the
        // permissions are, so the test holds for root too.
        const QString path = notAFolder + QStringLiteral("/test.xtest");
        QString error;
        QVERIFY(!WriteTestFile(path, QStringLiteral("t"), ManySaveQuests(1), &error));
        QVERIFY2(error.startsWith(QStringLiteral("Cannot write \"%1\": ").arg(path)),
                 qPrintable(error));
        QCOMPARE(ReadFileBytes(notAFolder), QByteArray("x"));
    }

    void replacesWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("test.xtest"));
        QString error;
        QVERIFY(WriteTestFile(path, QStringLiteral("long"), ManySaveQuests(50), &error));
        // The second save goes over the result of the first. Anything left of the earlier content,
        // such as a tail after a shorter text, would break the byte comparison with the sample.
        QVERIFY(WriteTestFile(path, QStringLiteral("Sample test"), SampleQuests(), &error));
        QCOMPARE(ReadFileBytes(path),
                 ReadFileBytes(QStringLiteral(VORKEL_TEST_DATA "/sample.xtest")));
    }

    // A save keeps the file's permissions. The file has a second hard link,
    // so it is written in place wherever it is, and both names show the new
    // content; in a folder the user cannot write, a file the user may not
    // write is not saved at all.
    void permissionsAndFolders_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("inPlace");
        // 0646 is a mode that a newly created file would hardly get by default, so a save that
        // lost the old permissions would show.
        QTest::newRow("writable folder") << 0777 << 0646 << true << true;
        QTest::newRow("locked folder, writable file") << 0555 << 0666 << true << true;
        // Nothing is saved in this row, so inPlace is true simply because the untouched file keeps
        // its inode.
        QTest::newRow("locked folder, read-only file") << 0555 << 0444 << false << true;
    }

    void permissionsAndFolders()
    {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(bool, saved);
        QFETCH(bool, inPlace);
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString folder = dir.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/test.xtest");
        const QString link = dir.filePath(QStringLiteral("link.xtest"));
        const QByteArray old = "old content\r\n";
        QVERIFY(WriteFileBytes(path, old));
        // The second name lies outside the folder, so the listing at the end still expects
        // test.xtest alone.
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) ==
                0);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        // Lets the temporary folder be removed whatever happens.
        const auto unlock =
            qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
        const ino_t before = inode(path);

        int exitCode = -1;
        QString output;
        // The way the process ended is checked first, because an exit code means nothing after a
        // crash.
        QCOMPARE(SaveAsOtherUser(path, &exitCode, &output), QProcess::NormalExit);
        QCOMPARE(exitCode, saved ? 0 : 1);

        const QByteArray sample = ReadFileBytes(QStringLiteral(VORKEL_TEST_DATA "/sample.xtest"));
        struct stat st {
        };
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        // The mask drops the file type bits and keeps the permissions: a regular file's 0100646
        // becomes 0646.
        QCOMPARE(int(st.st_mode & 07777), fileMode);
        QCOMPARE(ReadFileBytes(path), saved ? sample : old);
        QCOMPARE(st.st_ino == before, inPlace);
        // Had the path been given a new file, this name would still lead to the old content. It
        // shows the sample only when the shared file itself was rewritten.
        QCOMPARE(ReadFileBytes(link), saved && inPlace ? sample : old);
        if (!saved)
            QVERIFY2(output.contains(QStringLiteral("Cannot write \"%1\": ").arg(path)),
                     qPrintable(output));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("test.xtest")});
    }

    // Written in place, a file that the save had begun to write would be lost:
    // a text the file cannot hold, however late in a large test, stops the
    // save before the file is touched.
    void unwritableCharacterInPlace()
    {
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString folder = dir.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/test.xtest");
        const QByteArray old = "old content\r\n";
        QVERIFY(WriteFileBytes(path, old));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        const auto unlock =
            qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });

        int exitCode = -1;
        QString output;
        // The bad character sits in question 40000, so a save that checked texts while writing
        // would already have overwritten much of the file by then.
        QCOMPARE(SaveAsOtherUser(path, &exitCode, &output, SavedTest::UnwritableLast),
                 QProcess::NormalExit);
        QCOMPARE(exitCode, 1);
        QVERIFY2(output.contains(QStringLiteral("Answer 2 of question 40000 contains the "
                                                "character U+0000")),
                 qPrintable(output));
        QCOMPARE(ReadFileBytes(path), old);
    }

    void unwritableCharacter_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("quest");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        // Tab, carriage return and line feed are control characters that a file can hold. In the
        // answer rows the title and question carry them and must pass, or the message would name
        // the wrong place.
        const QString ok = QStringLiteral("fine\ttext\r\n");
        // The hexadecimal escape ends at "[", which is no hexadecimal digit, so the character is
        // U+001B.
        QTest::newRow("title") << QStringLiteral("a\x1b[1m") << ok << ok
                               << QStringLiteral("The title contains the character U+001B");
        QTest::newRow("question") << ok << QStringLiteral("bell\a") << ok
                                  << QStringLiteral("Question 2 contains the character U+0007");
        QTest::newRow("answer") << ok << ok << QStringLiteral("nul") + QChar(0)
                                << QStringLiteral("Answer 3 of question 2 contains the character "
                                                  "U+0000");
        // Half of a surrogate pair stands for no character and has no valid UTF-8 form.
        QTest::newRow("lone surrogate")
            << ok << ok << QStringLiteral("x") + QChar(0xD83D)
            << QStringLiteral("Answer 3 of question 2 contains the character U+D83D");
        QTest::newRow("noncharacter") << ok << ok << QString(QChar(0xFFFE))
                                      << QStringLiteral("Answer 3 of question 2 contains the "
                                                        "character U+FFFE");
        // Long plain texts are checked in blocks of several characters.
        const QString plain = QStringLiteral("a long plain text before it: ");
        QTest::newRow("control after a plain run")
            << ok << plain + QChar(0x1F) + plain << ok
            << QStringLiteral("Question 2 contains the character U+001F");
        QTest::newRow("first surrogate alone after a plain run")
            << ok << ok << plain + QChar(0xD800) + plain
            << QStringLiteral("Answer 3 of question 2 contains the character U+D800");
        // Both halves are present but in the wrong order, so they form no pair. The message names
        // the first one met, U+DC00.
        QTest::newRow("second surrogate first after a plain run")
            << plain + QChar(0xDC00) + QChar(0xD800) + plain << ok << ok
            << QStringLiteral("The title contains the character U+DC00");
        // The plain run is 29 characters long and the bad one is the last of the text, so a check
        // by blocks must also cover what remains after the final full block.
        QTest::newRow("U+FFFF at the end of a plain run")
            << ok << ok << plain + QChar(0xFFFF)
            << QStringLiteral("Answer 3 of question 2 contains the character U+FFFF");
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
        TQuests quests;
        // This clean question and the two clean answers below put the tested texts at question 2
        // and answer 3, which shows that the messages count from 1.
        quests.push_back(MakeQuest(QStringLiteral("q1"), {{QStringLiteral("a"), true}}));
        quests.push_back(MakeQuest(
            quest, {{QStringLiteral("a"), true}, {QStringLiteral("b"), false}, {answer, false}}));
        QString error;
        QVERIFY(!WriteTestFile(path, title, quests, &error));
        // Here the message opens with the place of the character, not with "Cannot write" and the
        // path as when the system refuses the write.
        QVERIFY2(error.startsWith(message), qPrintable(error));
        QCOMPARE(ReadFileBytes(path), QByteArray("before"));
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The same program also serves as the process that saves for SaveAsOtherUser. A result of 0 or
    // more is that process's exit code and ends it here, before any test could run inside it; a
    // negative one means an ordinary test run.
    if (const int code = RunSaveChild(); code >= 0)
        return code;
    TestFileSaveTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_testfile_save.moc"
