// The recovery copies' files without a window: a copy written and read back,
// the lock that keeps a running editor's copy its own, a lock whose process
// has gone, and a damaged copy.
#include "recovery/recoveryfolder.h"
#include "testfile/testfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

namespace
{

QString folderOf(const QTemporaryDir& dir)
{
    return dir.path() + u'/';
}

QStringList copies(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList({QStringLiteral("*.xtest")}, QDir::Files);
}

// A copy as a test being typed leaves it: every field set on some answer, a
// question without answers last, line breaks of every kind in the texts.
TestContent typedTest()
{
    return {QStringLiteral("Title \"<&>\"\r\nwith a break"),
            {TQuest(QStringLiteral("one\r\ntwo"),
                    {{QStringLiteral("right"), true},
                     {QString(), false},
                     {QStringLiteral("also right \u00e9\U0001F600"), true}}),
             TQuest(QStringLiteral("unfinished"))}};
}

// The process id of a process that has ended.
qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    if (!process.waitForStarted())
        qFatal("cannot start a process");
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

// A copy left with a lock file that names process pid, as an editor that was
// killed leaves it (its lock file is never removed).
QString leaveCopyLockedBy(const QTemporaryDir& dir, qint64 pid)
{
    const QString path = dir.filePath(QStringLiteral("left.xtest"));
    QString error;
    if (!WriteTestFile(path, typedTest().title, typedTest().quests, &error))
        qFatal("copy not written: %s", qPrintable(error));
    QFile lock(RecoveryLockPath(path));
    if (!lock.open(QIODevice::WriteOnly))
        qFatal("lock not written");
    lock.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() +
               '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    return path;
}

} // namespace

class TestRecoveryCopy : public QObject
{
    Q_OBJECT
private slots:
    void copyReadsBackAsWritten_data()
    {
        QTest::addColumn<TestContent>("test");
        QTest::newRow("typed") << typedTest();
        QTest::newRow("untitled, no questions") << TestContent{};
        QTest::newRow("only a question")
            << TestContent{QStringLiteral("t"), {TQuest(QStringLiteral("q"))}};
    }

    void copyReadsBackAsWritten()
    {
        QFETCH(TestContent, test);
        QTemporaryDir dir;
        RecoveryFolder folder(folderOf(dir) + QStringLiteral("state/"));
        QVERIFY(!folder.hasCopy());
        QVERIFY(folder.write(test));
        folder.waitForWrites();
        QVERIFY(folder.hasCopy());
        QVERIFY(QFile::exists(folder.ownPath()));
        // Only the user may read the copies.
        QCOMPARE(QFile::permissions(folderOf(dir) + QStringLiteral("state")) & 0x0077,
                 QFileDevice::Permissions());

        const TestFileRead read = ReadRecoveryCopy(folder.ownPath());
        QCOMPARE(int(read.end), int(TestFileEnd::Complete));
        QCOMPARE(read.title, test.title);
        QVERIFY(read.quests == test.quests);
    }

    void laterWriteReplacesTheCopyAndRemoveTakesIt()
    {
        QTemporaryDir dir;
        RecoveryFolder folder(folderOf(dir));
        QVERIFY(folder.write(typedTest()));
        TestContent changed = typedTest();
        changed.quests[0].Answers[1].IsRight = true;
        QVERIFY(folder.write(changed));
        folder.waitForWrites();
        QCOMPARE(copies(dir).size(), 1);
        QVERIFY(ReadRecoveryCopy(folder.ownPath()).quests == changed.quests);

        folder.remove();
        folder.waitForWrites();
        QVERIFY(!folder.hasCopy());
        QVERIFY(copies(dir).isEmpty());
        // The lock stays while the editor runs; a normal end takes it too.
        QVERIFY(QFile::exists(RecoveryLockPath(folder.ownPath())));
        folder.removeNow();
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void noFolderKeepsNoCopy()
    {
        RecoveryFolder folder{QString()};
        QVERIFY(!folder.keepsCopies());
        QVERIFY(!folder.write(typedTest()));
        QVERIFY(folder.claimLeftCopy().isEmpty());
    }

    // A running editor's copy is never offered to another; once that editor
    // has ended without removing it, the next one claims it, and while it
    // holds the claim no third one can.
    void runningEditorsCopyStaysItsOwn()
    {
        QTemporaryDir dir;
        auto running = std::make_unique<RecoveryFolder>(folderOf(dir));
        QVERIFY(running->write(typedTest()));
        running->waitForWrites();
        const QString path = running->ownPath();

        RecoveryFolder other(folderOf(dir));
        QVERIFY(other.claimLeftCopy().isEmpty());
        running.reset();
        QCOMPARE(copies(dir).size(), 1);
        QCOMPARE(other.claimLeftCopy(), path);

        RecoveryFolder third(folderOf(dir));
        QVERIFY(third.claimLeftCopy().isEmpty());

        // Adopted, it is the claiming editor's own copy: its end removes it.
        other.adoptClaimed();
        QCOMPARE(other.ownPath(), path);
        QVERIFY(other.hasCopy());
        other.removeNow();
        QVERIFY(copies(dir).isEmpty());
    }

    void claimedCopyReleasedOrRemoved()
    {
        QTemporaryDir dir;
        {
            RecoveryFolder left(folderOf(dir));
            QVERIFY(left.write(typedTest()));
        }
        RecoveryFolder first(folderOf(dir));
        const QString path = first.claimLeftCopy();
        QVERIFY(!path.isEmpty());
        first.releaseClaimed();
        RecoveryFolder second(folderOf(dir));
        QCOMPARE(second.claimLeftCopy(), path);
        second.removeClaimed();
        QVERIFY(!QFile::exists(path));
        QVERIFY(RecoveryFolder(folderOf(dir)).claimLeftCopy().isEmpty());
    }

    // A lock file stays when an editor is killed: it is stale once the
    // process it names has gone, however young, and never while it runs.
    void lockOfAGoneProcessIsTakenOver_data()
    {
        QTest::addColumn<bool>("gone");
        QTest::newRow("process gone") << true;
        QTest::newRow("process running") << false;
    }

    void lockOfAGoneProcessIsTakenOver()
    {
        QFETCH(bool, gone);
        QTemporaryDir dir;
        const QString path =
            leaveCopyLockedBy(dir, gone ? endedProcessId() : QCoreApplication::applicationPid());
        RecoveryFolder folder(folderOf(dir));
        QCOMPARE(folder.claimLeftCopy(), gone ? path : QString());
    }

    // A copy cut short (a crash while it was written by another program, a
    // full disk) is refused with its cause, not restored in part.
    void damagedCopyIsRefused()
    {
        QTemporaryDir dir;
        RecoveryFolder folder(folderOf(dir));
        QVERIFY(folder.write(typedTest()));
        folder.waitForWrites();
        QFile copy(folder.ownPath());
        QVERIFY(copy.open(QIODevice::ReadWrite));
        QVERIFY(copy.resize(copy.size() / 2));
        copy.close();
        const TestFileRead read = ReadRecoveryCopy(folder.ownPath());
        QCOMPARE(int(read.end), int(TestFileEnd::Failed));
        QVERIFY(!read.error.isEmpty());
    }
};

QTEST_MAIN(TestRecoveryCopy)
#include "tst_recoverycopy.moc"
