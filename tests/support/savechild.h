// Saving from a child process of the test program, as another user when the
// tests run as root (folder permissions do not hold root back, so a root test
// run saves as "nobody"), and a limit on the size of written files.
//
// A test program that uses SaveAsOtherUser starts with
//     if (const int code = RunSaveChild(); code >= 0) return code;
// in its main(), before its tests.
#pragma once

#include "testfile/testfile.h"
#include "testfiles.h"
#include "testsummary.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

// The user a root test run saves as.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

inline TQuests ManySaveQuests(int count)
{
    TQuests quests;
    quests.reserve(count);
    for (int i = 0; i < count; ++i)
        quests.push_back(MakeQuest(QStringLiteral("Question %1").arg(i),
                                   {{QStringLiteral("yes"), true}, {QStringLiteral("no"), false}}));
    return quests;
}

// What the child saves.
enum class SavedTest {
    // The sample test of tests/data/sample.xtest.
    Sample,
    // A test of several megabytes whose last answer holds a character a test
    // file cannot hold.
    UnwritableLast,
    // 500 questions: well over 4 KiB.
    Large,
};

namespace savechild
{
// The path the child saves to, and which test.
inline const char* const kPath = "VORKEL_TEST_SAVE_AS_OTHER_USER";
inline const char* const kTest = "VORKEL_TEST_SAVE_TEST";
} // namespace savechild

// Caps the size of any file this process (and a child it starts) writes, as a
// full disk would; works for every user, root included, where folder
// permissions would not.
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
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
    bool m_ok = false;
};

// Saves test at path in a child process, as kOtherUser when this process is
// root: its exit code (0 saved, 1 not) and what it printed (the error).
inline QProcess::ExitStatus SaveAsOtherUser(const QString& path, int* exitCode, QString* output,
                                            SavedTest test = SavedTest::Sample)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(savechild::kPath), path);
    env.insert(QString::fromLatin1(savechild::kTest), QString::number(int(test)));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([] {
        if (::geteuid() == 0 && (::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0))
            ::_exit(3);
    });
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(120000))
        return QProcess::CrashExit;
    *exitCode = child.exitCode();
    *output = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus();
}

// In the child: saves and returns the exit code; -1 in the test program itself.
inline int RunSaveChild()
{
    const QByteArray path = qgetenv(savechild::kPath);
    if (path.isEmpty())
        return -1;
    TQuests quests;
    QString title = QStringLiteral("Sample test");
    switch (SavedTest(qEnvironmentVariableIntValue(savechild::kTest))) {
    case SavedTest::Sample:
        quests = SampleQuests();
        break;
    case SavedTest::UnwritableLast:
        title = QStringLiteral("Large test");
        quests = ManySaveQuests(40000);
        quests.back().Answers.back().Text = QStringLiteral("no") + QChar(0);
        break;
    case SavedTest::Large:
        title = QStringLiteral("big");
        quests = ManySaveQuests(500);
        break;
    }
    QString error;
    if (WriteTestFile(QFile::decodeName(path), title, quests, &error))
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
}
