// The key commands: which control runs which command on a key release, on any
// keyboard layout, and never twice for one key stroke; each editing command is
// one action, which its button and its key trigger.
#include "editingsteps.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "windowsfixture.h"

#include "test/model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace
{

// Every question and answer of the test the window shows, with the marks.
QString testText(const QObject* m)
{
    // One line goes out for each question, followed by its answers, each led by its mark: a
    // question Q with a right answer A and a wrong answer B gives "Q\n+A\n-B\n". Two such
    // snapshots differ when a text, the order or a mark has changed, but text still unsaved in the
    // editing box does not show.
    QString text;
    const TQuestList* quests = questList(m);
    for (int i = 0; i < quests->count(); ++i) {
        text += quests->at(i)->Text + u'\n';
        for (int k = 0; k < quests->at(i)->answerCount(); ++k)
            text += (quests->at(i)->answerAt(k)->IsRight ? u'+' : u'-') +
                    quests->at(i)->answerAt(k)->Text + u'\n';
    }
    return text;
}

} // namespace

// The tests send keys straight to a control and then count what the model holds, so they check the
// effect of a command and not just that a key was taken. In each test the fake dialogs are
// declared before the window fixture built on them, so they are destroyed after it.
class TestGuiKeyCommands : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a key stroke and the totals it must leave. A row that expects 1 and 1 says
    // that the stroke does nothing in that control.
    void keyCommands_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<int>("questions"); // after the key, starting from 1 question, 1 answer
        QTest::addColumn<int>("answers");
        // The int here, the casts below and the u suffix of the scan codes match the column types:
        // QTest checks the type of each value against its column and stops the run on a mismatch.
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("editor Ctrl+Q adds a question")
            << "moText" << int(Qt::Key_Q) << ctrl << 24u << 2 << 1;
        QTest::newRow("editor Ctrl+A adds an answer")
            << "moText" << int(Qt::Key_A) << ctrl << 38u << 1 << 2;
        // The key value is not Qt::Key_A, but the scan code is the 38 of the row above, so only
        // the physical key can lead to the command.
        QTest::newRow("editor Russian layout Ctrl+A")
            << "moText" << 0x0424 << ctrl << 38u << 1 << 2;
        // One modifier too many must not count as Ctrl+A: the totals stay at 1 and 1.
        QTest::newRow("editor Ctrl+Shift+A")
            << "moText" << int(Qt::Key_A) << int(ctrl | Qt::ShiftModifier) << 38u << 1 << 1;
        // The question goes together with its answer, hence 0 and 0.
        QTest::newRow("editor Ctrl+D deletes")
            << "moText" << int(Qt::Key_D) << ctrl << 40u << 0 << 0;
        QTest::newRow("question list Ctrl+Q")
            << "lbxQuests" << int(Qt::Key_Q) << ctrl << 24u << 2 << 1;
        QTest::newRow("answer list Ctrl+A")
            << "lbxAnswers" << int(Qt::Key_A) << ctrl << 38u << 1 << 2;
        // The answer list takes Ctrl+A, as the row above shows, but not the commands that add or
        // delete a question. The same stroke in the question list or the editor does add one.
        QTest::newRow("answer list Ctrl+Q does nothing")
            << "lbxAnswers" << int(Qt::Key_Q) << ctrl << 24u << 1 << 1;
        QTest::newRow("answer list Ctrl+D does nothing")
            << "lbxAnswers" << int(Qt::Key_D) << ctrl << 40u << 1 << 1;
        QTest::newRow("title box has no key commands")
            << "edTitle" << int(Qt::Key_Q) << ctrl << 24u << 1 << 1;
    }

    void keyCommands()
    {
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(int, questions);
        QFETCH(int, answers);
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("A")});
        // Gives the add commands a text to work with. That typed text becomes the text of the new
        // answer is checked in ctrlAConsumedOnPressStillAddsOnRelease().
        type(m, QStringLiteral("typed"));
        QWidget* widget = m->findChild<QWidget*>(target);
        QVERIFY(widget);
        widget->setFocus();
        sendKeyRelease(widget, key, Qt::KeyboardModifiers(modifiers), scanCode);
        QCOMPARE(questList(m)->count(), questions);
        // After the delete row no question is left, and the total is then taken as 0 without
        // asking the empty list for it.
        const int total = questList(m)->count() ? questList(m)->totalAnswers() : 0;
        QCOMPARE(total, answers);
    }

    // The same keys are sent first to the answer list, then to the editor, to show that the
    // receiving control decides: saving works from the list, while deleting and marking an answer
    // work from the editor only.
    void keyCommandsInTheAnswerList()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("A"), QStringLiteral("B")});
        selectAnswer(m, 1);
        type(m, QStringLiteral("B2"));
        // Answer 1 is B, and the box now holds B2. Ctrl+P sent to the list must store the text of
        // the box in the selected answer.
        sendKeyRelease(lbxAnswers(m), Qt::Key_P, Qt::ControlModifier, 33);
        QCOMPARE(questList(m)->at(0)->answerAt(1)->Text, QStringLiteral("B2"));
        // Ctrl+W and the keypad plus do nothing here.
        selectAnswer(m, 1);
        sendKeyRelease(lbxAnswers(m), Qt::Key_W, Qt::ControlModifier, 25);
        sendKeyRelease(lbxAnswers(m), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 86);
        // The two checks tell the strokes apart: a working Ctrl+W would leave one answer, a
        // working plus would set the mark.
        QCOMPARE(questList(m)->at(0)->answerCount(), 2);
        QVERIFY(!questList(m)->at(0)->answerAt(1)->IsRight);
        // In the editor they act on the selected answer.
        selectAnswer(m, 1);
        // The command toggles, and the checks above have just shown the mark to be off, so a
        // single stroke must turn it on.
        sendKeyRelease(moText(m), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 86);
        QVERIFY(questList(m)->at(0)->answerAt(1)->IsRight);
        selectAnswer(m, 0);
        sendKeyRelease(moText(m), Qt::Key_W, Qt::ControlModifier, 25);
        QCOMPARE(questList(m)->at(0)->answerCount(), 1);
    }

    void eachCommandIsOneAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        const int ctrl = Qt::ControlModifier;
        // Qt reports keys of the number pad with KeypadModifier, so the stroke for the toggle
        // carries it besides Ctrl.
        const int keypad = Qt::ControlModifier | Qt::KeypadModifier;
        QTest::newRow("add question") << "acAddQuest"
                                      << "btAddQuest" << int(Qt::Key_Q) << ctrl << 24u;
        QTest::newRow("delete question") << "acDelQuest"
                                         << "btDelQuest" << int(Qt::Key_D) << ctrl << 40u;
        QTest::newRow("save question") << "acSaveQuest"
                                       << "btSaveQuest" << int(Qt::Key_U) << ctrl << 30u;
        QTest::newRow("add answer") << "acAddAnswer"
                                    << "btAddAnswer" << int(Qt::Key_A) << ctrl << 38u;
        QTest::newRow("delete answer") << "acDelAnswer"
                                       << "btDelAnswer" << int(Qt::Key_W) << ctrl << 25u;
        QTest::newRow("save answer") << "acSaveAnswer"
                                     << "btSaveAnswer" << int(Qt::Key_P) << ctrl << 33u;
        QTest::newRow("toggle right") << "acSetRight"
                                      << "btSetRight" << int(Qt::Key_Plus) << keypad << 86u;
    }

    // Runs in three stages: the button mirrors the action's texts, then button and key both
    // trigger the action, then both are dead while it is disabled. The signal spy watches the
    // action itself, so a button or key wired past it would be noticed.
    void eachCommandIsOneAction()
    {
        QFETCH(QString, action);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, scanCode);
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        auto* command = m->findChild<QAction*>(action);
        auto* push = m->findChild<QPushButton*>(button);
        QVERIFY(command);
        QVERIFY(push);
        // The button shows the action's caption and hint.
        QVERIFY(!command->text().isEmpty());
        QVERIFY(!command->statusTip().isEmpty());
        QCOMPARE(push->text(), command->text());
        QCOMPARE(push->statusTip(), command->statusTip());
        QVERIFY(push->toolTip().isEmpty());
        // Changing the hint while the program runs shows that the button follows its action and
        // does not merely hold equal text from start-up.
        command->setStatusTip(QStringLiteral("another hint"));
        QCOMPARE(push->statusTip(), QStringLiteral("another hint"));

        QSignalSpy triggered(command, &QAction::triggered);
        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("A"), QStringLiteral("B")});
        // Whatever the set-up above triggered must not count; from here one click gives 1 and one
        // key release gives 2.
        triggered.clear();
        QTest::mouseClick(push, Qt::LeftButton);
        QCOMPARE(triggered.count(), 1);
        sendKeyRelease(moText(m), key, Qt::KeyboardModifiers(modifiers), scanCode);
        QCOMPARE(triggered.count(), 2);

        // Disabled, the command ignores its button and its key alike, where
        // it would act otherwise.
        TypeQuestion(m, QStringLiteral("Q2"), {QStringLiteral("C"), QStringLiteral("D")});
        selectAnswer(m, 1);
        type(m, QStringLiteral("typed"));
        // The snapshot comes after the set-up and before the action is disabled, so that the
        // set-up can still use the command and only the two attempts below lie between the
        // snapshots.
        const QString before = testText(m);
        command->setEnabled(false);
        QVERIFY(!push->isEnabled());
        triggered.clear();
        QTest::mouseClick(push, Qt::LeftButton);
        sendKeyRelease(moText(m), key, Qt::KeyboardModifiers(modifiers), scanCode);
        QCOMPARE(triggered.count(), 0);
        // The count alone would miss a key that does the work without triggering the action; the
        // unchanged text rules that out.
        QCOMPARE(testText(m), before);
        command->setEnabled(true);
        QVERIFY(push->isEnabled());
    }

    // The editing box has its own use for Ctrl+A on the press, which is to select all. The command
    // must still run on the release and find the typed text in place: the question starts without
    // answers and ends with one, named "answer".
    void ctrlAConsumedOnPressStillAddsOnRelease()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        TypeQuestion(m, QStringLiteral("Q"));
        type(m, QStringLiteral("answer"));
        moText(m)->setFocus();
        QTest::keyPress(moText(m), Qt::Key_A, Qt::ControlModifier);
        QTest::keyRelease(moText(m), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(questList(m)->at(0)->answerCount(), 1);
        QCOMPARE(questList(m)->at(0)->answerAt(0)->Text, QStringLiteral("answer"));
        // An auto-repeated release does not run the command again.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, 38, 0, 0, QString(),
                         true);
        // Key, modifier and scan code are those of a stroke that adds an answer; the auto-repeat
        // flag, the last argument above, marks it as a repeat. The count must stay at 1.
        QApplication::sendEvent(moText(m), &repeat);
        QCOMPARE(questList(m)->at(0)->answerCount(), 1);
    }
};

// Supplies main() with an application object. The test class is declared in this source file, so
// the moc output has to be included after it.
QTEST_MAIN(TestGuiKeyCommands)
#include "tst_gui_keycommands.moc"
