// Thousands of random commands on the real main window, through its buttons,
// keys, list clicks and menu items, each followed by a check of everything the
// window shows against what the commands' rules say it should show: the
// question list, the answer view of the selected question, the labels, the
// overview line for line, the editing box, the one-right rule, and the test as
// a save writes it and an open reads it back.
//
// The seed is fixed; VORKEL_MONKEY_SEED picks another, VORKEL_MONKEY_STEPS
// another length. A failure prints the seed and every step up to it.
#include "fakedialogs.h"
#include "monkey.h"
#include "windowsfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace
{

constexpr quint32 kDefaultSeed = 20261217;
constexpr int kDefaultSteps = 5000;

quint32 EnvironmentNumber(const char* name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// A program folder with the shipped languages and a language whose file is a
// folder (picking it shows the missing-file message).
bool MakeProgramFolder(const QString& folder)
{
    QDir lang(folder);
    if (!lang.mkpath(QStringLiteral("lang/Gone.lng")) || !lang.cd(QStringLiteral("lang")))
        return false;
    const QDir shipped(QStringLiteral(VORKEL_PROGRAM_DIR "/lang"));
    const QStringList files = shipped.entryList({QStringLiteral("*.lng")}, QDir::Files);
    if (files.isEmpty())
        return false;
    for (const QString& name : files) {
        if (!QFile::copy(shipped.filePath(name), lang.filePath(name)))
            return false;
    }
    return true;
}

} // namespace

class TestGuiMonkey : public QObject
{
    Q_OBJECT
private slots:
    void randomCommandsKeepTheWindowTrue();
};

void TestGuiMonkey::randomCommandsKeepTheWindowTrue()
{
    const quint32 seed = EnvironmentNumber("VORKEL_MONKEY_SEED", kDefaultSeed);
    const int count = int(EnvironmentNumber("VORKEL_MONKEY_STEPS", kDefaultSteps));
    QTemporaryDir folder;
    QVERIFY(MakeProgramFolder(folder.path()));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, folder.path());
    QWidget* main = windows.main();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    // Every step saves the test through File > Save to check it: in a folder
    // in memory where the system has one, so that a run costs no disk flushes.
    const QString memory = QStringLiteral("/dev/shm");
    QTemporaryDir saves(QFileInfo(memory).isDir() && QFileInfo(memory).isWritable()
                            ? memory + QStringLiteral("/vorkel-monkey-XXXXXX")
                            : QDir::tempPath() + QStringLiteral("/vorkel-monkey-XXXXXX"));
    QVERIFY2(saves.isValid(), qPrintable(saves.errorString()));
    Monkey monkey(main, dialogs, folder.path(), saves.path(), seed);
    for (int i = 0; i < count; ++i) {
        if (monkey.step())
            continue;
        qWarning().noquote() << "Monkey seed" << seed << "(VORKEL_MONKEY_SEED), steps:";
        for (int s = 0; s < monkey.steps.size(); ++s)
            qWarning().noquote() << QStringLiteral("%1: %2").arg(s + 1).arg(monkey.steps.at(s));
        QFAIL(qPrintable(QStringLiteral("seed %1, step %2 (%3): %4")
                             .arg(seed)
                             .arg(i + 1)
                             .arg(monkey.steps.constLast(), monkey.failure)));
    }
    qInfo().noquote() << "seed" << seed << "," << count << "steps:" << monkey.reach();
}

QTEST_MAIN(TestGuiMonkey)
#include "tst_gui_monkey.moc"
