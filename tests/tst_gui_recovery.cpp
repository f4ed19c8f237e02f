// The recovery copy of a test with unsaved changes: kept while the changes
// are unsaved, offered at the next start when an editor left it behind, one
// copy per running editor.
#include "editorinput.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "windowsfixture.h"

#include "program/programfolder.h"
#include "test/model.h"
#include "testfile/testfile.h"
#include "testsummary.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QString kRestoreQuestion =
    QStringLiteral("The editor ended last time while a test had unsaved changes.\r\n"
                   "Restore that test?|&Restore|&Discard");

// Writing a copy runs on a timer and a thread of its own: the tests wait for
// its result, however long the machine takes.
constexpr int kWait = 60000;

struct Editor {
    Editor(FakeDialogs& dialogs, const QTemporaryDir& program, const QString& state)
    {
        ProgramPaths paths = ProgramPathsIn(program.path());
        paths.recoveryFolder = AddTrailingDelimiter(state);
        windows = std::make_unique<WindowsFixture>(dialogs, paths);
    }
    TfmMain* main() const { return windows->main(); }
    std::unique_ptr<WindowsFixture> windows;
};

QStringList copies(const QString& state)
{
    return QDir(state).entryList({QStringLiteral("*.xtest")}, QDir::Files);
}

QString copySummary(const QString& state, const QString& name)
{
    const TestFileRead read = ReadRecoveryCopy(QDir(state).filePath(name));
    return read.title + QStringLiteral(" / ") + Summary(read.quests);
}

QString editorSummary(const TfmMain* m)
{
    return edTitle(m)->text() + QStringLiteral(" / ") + Summary(questList(m)->quests());
}

// A test being typed: its last question has no answer yet.
void typeUnfinishedTest(TfmMain* m, const QString& title)
{
    edTitle(m)->setText(title);
    TypeQuestion(m, QStringLiteral("one"), {QStringLiteral("a"), QStringLiteral("b")}, 1);
    TypeQuestion(m, QStringLiteral("two\nlines"));
}

} // namespace

class TestGuiRecovery : public QObject
{
    Q_OBJECT

private slots:
    void copyFollowsUnsavedChanges()
    {
        QTemporaryDir program;
        QTemporaryDir state;
        FakeDialogs dialogs;
        Editor editor(dialogs, program, state.path());
        TfmMain* m = editor.main();
        // Nothing unsaved, nothing kept.
        QVERIFY(copies(state.path()).isEmpty());
        typeUnfinishedTest(m, QStringLiteral("first"));
        QTRY_COMPARE_WITH_TIMEOUT(copies(state.path()).size(), 1, kWait);
        const QString name = copies(state.path()).constFirst();
        QTRY_COMPARE_WITH_TIMEOUT(copySummary(state.path(), name), editorSummary(m), kWait);
        // Only the user may read the copies.
        QCOMPARE(QFile::permissions(state.path()) & 0x0077, QFileDevice::Permissions());

        // Saved: the copy goes.
        QTemporaryDir saved;
        dialogs.saveAnswers << saved.filePath(QStringLiteral("t.xtest"));
        mmSave(m)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(copies(state.path()).isEmpty(), kWait);

        // Changed again, it comes back with the change.
        edTitle(m)->setText(QStringLiteral("second"));
        QTRY_COMPARE_WITH_TIMEOUT(copies(state.path()).size(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(copySummary(state.path(), copies(state.path()).constFirst()),
                                  editorSummary(m), kWait);

        // Dropped with New, Discard: gone again.
        dialogs.choiceAnswers << 1;
        mmNew(m)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(copies(state.path()).isEmpty(), kWait);

        // A normal end removes the copy at once.
        edTitle(m)->setText(QStringLiteral("third"));
        QTRY_COMPARE_WITH_TIMEOUT(copies(state.path()).size(), 1, kWait);
        dialogs.choiceAnswers << 1;
        m->close();
        QVERIFY(copies(state.path()).isEmpty());
        QVERIFY(QDir(state.path()).entryList(QDir::Files).isEmpty());
    }

    // Each row: the answer to the restore question at the next start; what the
    // editor then holds and whether the copy is still there.
    void leftCopyOfferedAtStart_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("copyKept");
        QTest::newRow("Restore") << 0 << true << true;
        QTest::newRow("Discard") << 1 << false << false;
        QTest::newRow("Escape") << -1 << false << true;
    }

    void leftCopyOfferedAtStart()
    {
        QFETCH(int, answer);
        QFETCH(bool, restored);
        QFETCH(bool, copyKept);
        QTemporaryDir program;
        QTemporaryDir state;
        QString typed;
        {
            // An editor that ends without closing its window, as a killed one.
            FakeDialogs dialogs;
            Editor editor(dialogs, program, state.path());
            typeUnfinishedTest(editor.main(), QStringLiteral("left behind"));
            typed = editorSummary(editor.main());
            QTRY_COMPARE_WITH_TIMEOUT(copies(state.path()).size(), 1, kWait);
            QTRY_COMPARE_WITH_TIMEOUT(copySummary(state.path(), copies(state.path()).constFirst()),
                                      typed, kWait);
        }
        FakeDialogs dialogs;
        dialogs.choiceAnswers << answer;
        Editor editor(dialogs, program, state.path());
        TfmMain* m = editor.main();
        QCOMPARE(dialogs.choices, QStringList{kRestoreQuestion});
        QVERIFY(dialogs.errors.isEmpty());
        QCOMPARE(editorSummary(m), restored ? typed : QStringLiteral(" / "));
        QCOMPARE(copies(state.path()).size(), copyKept ? 1 : 0);
        // A restored test has unsaved changes.
        dialogs.choiceAnswers << -1;
        mmNew(m)->trigger();
        QCOMPARE(dialogs.choices.size(), restored ? 2 : 1);
        if (restored) {
            // The restored copy is this editor's own: a normal end removes it.
            dialogs.choiceAnswers << 1;
            m->close();
            QVERIFY(copies(state.path()).isEmpty());
        }
    }

    // Two editors at once keep a copy each; a third, started meanwhile, finds
    // no copy left behind; once one of them has gone, its copy is offered.
    void oneCopyPerRunningEditor()
    {
        QTemporaryDir program;
        QTemporaryDir state;
        FakeDialogs dialogsA;
        auto a = std::make_unique<Editor>(dialogsA, program, state.path());
        FakeDialogs dialogsB;
        Editor b(dialogsB, program, state.path());
        typeUnfinishedTest(a->main(), QStringLiteral("A"));
        typeUnfinishedTest(b.main(), QStringLiteral("B"));
        const QString typedA = editorSummary(a->main());
        QTRY_COMPARE_WITH_TIMEOUT(copies(state.path()).size(), 2, kWait);
        QStringList kept;
        QTRY_VERIFY_WITH_TIMEOUT((kept = {copySummary(state.path(), copies(state.path()).value(0)),
                                          copySummary(state.path(), copies(state.path()).value(1))},
                                  kept.contains(typedA) && kept.contains(editorSummary(b.main()))),
                                 kWait);
        {
            FakeDialogs dialogsC;
            Editor c(dialogsC, program, state.path());
            QVERIFY(dialogsC.choices.isEmpty());
        }
        a.reset();
        FakeDialogs dialogsD;
        dialogsD.choiceAnswers << 0;
        Editor d(dialogsD, program, state.path());
        QCOMPARE(dialogsD.choices, QStringList{kRestoreQuestion});
        QCOMPARE(editorSummary(d.main()), typedA);
    }
};

QTEST_MAIN(TestGuiRecovery)
#include "tst_gui_recovery.moc"
