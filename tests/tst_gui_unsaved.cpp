// Nothing typed is lost: an Open that cannot read its file keeps the test, and
// New, Open and Exit ask before unsaved changes would be dropped.
#include "editorinput.h"
#include "editorstate.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "windowsfixture.h"

#include "test/model.h"
#include "testfile/testfile.h"
#include "testfiles.h"
#include "testsummary.h"
#include "texts/interlang.h"

#include <QAbstractItemView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Types or opens a test, gives a command that would drop it, and checks what was asked and what is
// left. FakeDialogs takes the queued answers and records each question, while EditorState and
// Summary turn the editor and its questions into strings that can be compared before and after.
// The cases run from an Open that fails, through each kind of change, to New, Open and Exit with
// every answer, and end with the commands on an unchanged test. Answers must be queued before the
// command runs, because it asks while it is being carried out.
const QString kSample = QStringLiteral(VORKEL_TEST_DATA "/sample.xtest");
// The question followed by its buttons. In choiceAnswers 0 stands for Save, 1 for Discard and -1
// for Cancel.
const QString kSaveQuestion = QStringLiteral("Save changes to the test?|&Save|&Discard|Cancel");
const QString kExitQuestion = QStringLiteral("Warning!|Are you sure to exit?");

// Used as a column type in the test data, which is why it is declared to Qt's type system below.
enum class Command { New, Open, Exit };

// Gives the command as the user would. Open also needs a file name, queued here so that callers
// need not know of it; the close's result is left to wentAhead.
void run(Command command, TfmMain* m, FakeDialogs& dialogs)
{
    switch (command) {
    case Command::New:
        mmNew(m)->trigger();
        break;
    case Command::Open:
        dialogs.openAnswers << kSample;
        mmOpen(m)->trigger();
        break;
    case Command::Exit:
        m->close();
        break;
    }
}

// The command went ahead: the editor holds what it makes, or the window closed.
bool wentAhead(Command command, TfmMain* m)
{
    switch (command) {
    case Command::New:
        return questList(m)->count() == 0 && edTitle(m)->text().isEmpty();
    case Command::Open:
        return edTitle(m)->text() == u"Sample test";
    case Command::Exit:
        // Tells something only if the window was shown before the command, so the tests that use
        // it call show() first.
        return !m->isVisible();
    }
    // Reached only by a value outside the enumeration; the switch returns for each of its names.
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Command)

class TestGuiUnsaved : public QObject
{
    Q_OBJECT

private slots:
    // Each row: a file Open cannot read; the error box names the reason, and
    // the test, its selection, the editing box and the overview stay as they were.
    void openFailureKeepsTheTest_data()
    {
        QTest::addColumn<QByteArray>("xml"); // empty: no file at all
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // A good question placed before the fault. If questions went into the editor as they were
        // read, this one would show up in the comparison of states.
        const QByteArray q1 = "<quest questtext='Q1'><answer><answertext>a</answertext>"
                              "<isright>True</isright></answer></quest>";
        QTest::newRow("mistyped name")
            << QByteArray() << QStringLiteral("absent.xtest") << QStringLiteral("absent.xtest");
        QTest::newRow("a folder") << QByteArray() << QStringLiteral(".") << QStringLiteral("Line");
        // The closing tag of the root element is left out, so the fault is met only at the end of
        // the text.
        QTest::newRow("not well-formed") << "<testing title='T'>" + q1 << QStringLiteral("t.xtest")
                                         << QStringLiteral("Premature end of document.");
        QTest::newRow("bad right flag after a good question")
            << "<testing title='T'>" + q1 +
                   "<quest questtext='Q2'><answer><answertext>b</answertext>"
                   "<isright>maybe</isright></answer></quest></testing>"
            << QStringLiteral("t.xtest") << QStringLiteral("'maybe' is not a valid boolean value");
        QTest::newRow("question without text")
            << "<testing title='T'>" + q1 +
                   "<quest><answer><answertext>b</answertext><isright>0</isright></answer>"
                   "</quest></testing>"
            << QStringLiteral("t.xtest") << QStringLiteral("questtext");
    }

    // Types a test, lets Open fail and compares the editor's state with the one before. The New
    // that follows checks something the state may not show: that the failed Open did not mark the
    // changes as saved.
    void openFailureKeepsTheTest()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeUnsavedTest(m);
        const QString before = EditorState(m, w.lister());
        QTemporaryDir dir;
        // Without content only the path is handed over, so the file is absent, or is the folder
        // itself for the name ".".
        dialogs.openAnswers << (xml.isEmpty() ? dir.filePath(name) : WriteFileIn(dir, name, xml));
        mmOpen(m)->trigger();
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY2(dialogs.errors[0].contains(reason), qPrintable(dialogs.errors[0]));
        // Nothing was read, so nothing was asked about the changes.
        QVERIFY(dialogs.choices.isEmpty() && dialogs.messages.isEmpty());
        QCOMPARE(EditorState(m, w.lister()), before);
        // The changes are still unsaved: New asks about them.
        dialogs.choiceAnswers << -1;
        mmNew(m)->trigger();
        QCOMPARE(dialogs.choices, QStringList{kSaveQuestion});
        QCOMPARE(EditorState(m, w.lister()), before);
    }

    // Each row: one change to a test just opened; New asks about it, and
    // Cancel keeps the changed test.
    void everyChangeIsUnsaved_data()
    {
        // The number selects the case in the switch of everyChangeIsUnsaved; the two lists have to
        // be kept in step.
        QTest::addColumn<int>("change");
        QTest::newRow("title typed") << 0;
        QTest::newRow("question added") << 1;
        QTest::newRow("question deleted") << 2;
        QTest::newRow("question text saved") << 3;
        QTest::newRow("answer added") << 4;
        QTest::newRow("answer deleted") << 5;
        QTest::newRow("answer text saved") << 6;
        QTest::newRow("right mark toggled") << 7;
    }

    // First shows that looking around in an opened test does not count as a change, then opens it
    // again, makes one change and expects New to ask.
    void everyChangeIsUnsaved()
    {
        QFETCH(int, change);
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        dialogs.openAnswers << kSample;
        mmOpen(m)->trigger();
        // Showing questions and answers changes nothing.
        ClickRow(lbxQuests(m), 0);
        ClickRow(lbxAnswers(m), 1);
        mmNew(m)->trigger();
        // New went through without a question, although a question and an answer had been
        // selected.
        QVERIFY(dialogs.choices.isEmpty());
        // New has emptied the editor, so the sample is opened afresh as the unchanged starting
        // point.
        dialogs.openAnswers << kSample;
        mmOpen(m)->trigger();
        // The delete and save buttons work on the selected row, so a question and one of its
        // answers are selected before any of them is clicked.
        ClickRow(lbxQuests(m), 1);
        ClickRow(lbxAnswers(m), 1);
        moText(m)->setPlainText(QStringLiteral("changed"));
        switch (change) {
        case 0:
            // A key press goes through the line edit as typing does; setting the text from code
            // would not send Qt's textEdited signal.
            QTest::keyClick(edTitle(m), Qt::Key_X);
            break;
        case 1:
            btAddQuest(m)->click();
            break;
        case 2:
            btDelQuest(m)->click();
            break;
        case 3:
            btSaveQuest(m)->click();
            break;
        case 4:
            btAddAnswer(m)->click();
            break;
        case 5:
            btDelAnswer(m)->click();
            break;
        case 6:
            btSaveAnswer(m)->click();
            break;
        case 7:
            ClickRow(lbxAnswers(m), 0);
            btSetRight(m)->click();
            break;
        }
        QVERIFY(dialogs.errors.isEmpty());
        const QString changed = edTitle(m)->text() + Summary(questList(m)->quests());
        // Makes sure the step really changed something. Without it, a button that did nothing
        // would look like a change that went unnoticed.
        QVERIFY(changed != QStringLiteral("Sample test") + Summary(SampleQuests()));
        dialogs.choiceAnswers << -1;
        mmNew(m)->trigger();
        QCOMPARE(dialogs.choices, QStringList{kSaveQuestion});
        // Cancel must keep the changed test, not go back to the one in the file.
        QCOMPARE(edTitle(m)->text() + Summary(questList(m)->quests()), changed);
    }

    // Each row: a command, the answer to "Save changes to the test?" and the
    // save that follows; whether the command goes ahead and the file is written.
    void commandsAskAboutUnsavedChanges_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("save"); // 0: cancelled, 1: written, 2: fails
        QTest::addColumn<bool>("ahead");
        const QList<std::pair<const char*, Command>> commands = {
            {"New", Command::New}, {"Open", Command::Open}, {"Exit", Command::Exit}};
        // Five rows for each command, fifteen in all. Where the answer is not Save the save column
        // is 0, as no file dialog is expected then.
        for (const auto& [name, command] : commands) {
            QTest::addRow("%s, Save, saved", name) << command << 0 << 1 << true;
            QTest::addRow("%s, Save, dialog cancelled", name) << command << 0 << 0 << false;
            QTest::addRow("%s, Save, save fails", name) << command << 0 << 2 << false;
            QTest::addRow("%s, Discard", name) << command << 1 << 0 << true;
            QTest::addRow("%s, Cancel", name) << command << -1 << 0 << false;
        }
    }

    // The command may go ahead only after a successful save or a Discard. In the other rows the
    // editor must be exactly as before, and for Exit the window must still be open.
    void commandsAskAboutUnsavedChanges()
    {
        QFETCH(Command, command);
        QFETCH(int, answer);
        QFETCH(int, save);
        QFETCH(bool, ahead);
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        m->show();
        TypeUnsavedTest(m);
        const QString before = EditorState(m, w.lister());
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("saved.xtest"));
        // A regular file used below as if it were a folder, so that saving to a path inside it has
        // to fail.
        const QString blocked = WriteFileIn(dir, QStringLiteral("plain"), "x");
        // For save 0 nothing is queued, and the file dialog then counts as cancelled.
        if (save == 1)
            dialogs.saveAnswers << saved;
        if (save == 2)
            dialogs.saveAnswers << blocked + QStringLiteral("/test.xtest");
        dialogs.choiceAnswers << answer;
        run(command, m, dialogs);

        // One question, the save question, also at Exit.
        QCOMPARE(dialogs.choices, QStringList{kSaveQuestion});
        QVERIFY(dialogs.questions.isEmpty());
        // The file dialog comes up only after the answer Save, and just once even if the save
        // fails.
        QCOMPARE(dialogs.saveSpecs.size(), answer == 0 ? 1 : 0);
        QCOMPARE(dialogs.errors.size(), save == 2 ? 1 : 0);
        QCOMPARE(QFile::exists(saved), save == 1);
        if (save == 1) {
            // Read back from disk, so the file has to hold the typed test and not merely exist. In
            // the summary a plus marks a right answer and a minus a wrong one.
            const TestFileRead read = ReadTestFile(saved);
            QCOMPARE(read.title, QStringLiteral("typed"));
            QCOMPARE(Summary(read.quests), QStringLiteral("one: +a | -b ; two: -c | +d"));
        }
        QCOMPARE(wentAhead(command, m), ahead);
        if (!ahead)
            QCOMPARE(EditorState(m, w.lister()), before);
        // The settings are written as after a confirmed exit, and only then.
        const bool settingsWritten =
            QFile::exists(w.tempFolder->filePath(QStringLiteral("vorkel.ini")));
        // Answering the save question is enough to confirm the exit; New and Open leave the
        // settings file alone.
        QCOMPARE(settingsWritten, command == Command::Exit && ahead);
    }

    // Without unsaved changes the commands are as before: New and Open ask
    // nothing, Exit asks its own question.
    void noQuestionWithoutChanges_data()
    {
        // Chooses the steps that lead to a test without unsaved changes; 0 does nothing after the
        // start.
        QTest::addColumn<int>("history");
        QTest::newRow("just started") << 0;
        QTest::newRow("typed, then saved") << 1;
        QTest::newRow("opened") << 2;
        QTest::newRow("typed, then made new") << 3;
    }

    // Brings the editor to an unchanged state in one of four ways, then runs New, Open and Exit in
    // a row. Each command also checks the one before it: neither the emptied nor the opened test
    // may count as changed.
    void noQuestionWithoutChanges()
    {
        QFETCH(int, history);
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        m->show();
        QTemporaryDir dir;
        if (history == 1 || history == 3)
            TypeUnsavedTest(m);
        if (history == 1) {
            dialogs.saveAnswers << dir.filePath(QStringLiteral("saved.xtest"));
            mmSave(m)->trigger();
        }
        if (history == 2) {
            dialogs.openAnswers << kSample;
            mmOpen(m)->trigger();
        }
        if (history == 3) {
            // Discard, so that New drops the typed test.
            dialogs.choiceAnswers << 1;
            mmNew(m)->trigger();
            // That question was expected. It is cleared so that the check at the end covers only
            // the commands below.
            dialogs.choices.clear();
        }
        for (Command command : {Command::New, Command::Open}) {
            run(command, m, dialogs);
            QVERIFY(wentAhead(command, m));
        }
        // No to the exit question, so the window has to stay visible; this shows that the question
        // is a real one and not just recorded.
        dialogs.yesNoAnswers << false;
        run(Command::Exit, m, dialogs);
        QVERIFY(dialogs.choices.isEmpty());
        QCOMPARE(dialogs.questions, QStringList{kExitQuestion});
        QVERIFY(m->isVisible());
    }
};

QTEST_MAIN(TestGuiUnsaved)
#include "tst_gui_unsaved.moc"
