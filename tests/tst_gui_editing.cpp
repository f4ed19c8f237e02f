// The main window's editing commands on questions and answers, driven as a
// user would drive them: what each changes, selects and shows.
#include "editingsteps.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "windowsfixture.h"

#include "test/model.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Each test builds its own main window on fake dialogs, enters questions through the typing
// helpers, clicks the real buttons and then compares the lists, labels and editing box with what
// the user should see. The question list's model is read directly for the stored content, and
// overviewLines gives the second view of the same test, which has to follow every change. Most
// commands act on the current selection, so the tests select a row before a click and check what
// remains selected afterwards. No state passes from one test to the next.
class TestGuiEditing : public QObject
{
    Q_OBJECT
private slots:
    void addQuestion()
    {
        // Declared before the fixture and so destroyed after it, which keeps the dialogs alive for
        // as long as the windows exist. The other tests keep the same order.
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("First"));
        TypeQuestion(m, QStringLiteral("Second"));
        QCOMPARE(questList(m)->count(), 2);
        // Rows count from 0 while the label counts from 1, so row 1 appears as "2 / 2".
        QCOMPARE(SelectedRow(lbxQuests(m)), 1);
        QCOMPARE(lbQuests(m)->text(), QStringLiteral("Questions: 2 / 2"));
        QCOMPARE(lbAnswers(m)->text(), QStringLiteral("Answers: 0"));
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("Second"));
        // The whole text is left selected, so that typing the next question replaces it.
        QCOMPARE(moText(m)->textCursor().selectedText(), QStringLiteral("Second"));
        QCOMPARE(lbxAnswers(m)->model()->rowCount(), 0);
    }

    // Goes through the commands in two states: first with no question at all, then with a question
    // but an empty box and no selected answer. Each click must leave the test as it was, and
    // without showing a message.
    void commandsWithFailedPreconditionsDoNothing()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        // Nothing selected, or an empty editing box.
        btAddQuest(m)->click();
        type(m, QStringLiteral("answer"));
        btAddAnswer(m)->click();
        btDelQuest(m)->click();
        btSaveQuest(m)->click();
        btDelAnswer(m)->click();
        btSaveAnswer(m)->click();
        btSetRight(m)->click();
        QCOMPARE(questList(m)->count(), 0);
        // With no questions the label is the bare caption, without any numbers.
        QCOMPARE(lbQuests(m)->text(), QStringLiteral("Questions"));
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("answer"));

        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("A")});
        // Question Q is selected at this point, so the empty box alone has to stop both commands.
        type(m, QString());
        btAddAnswer(m)->click();
        btSaveQuest(m)->click();
        QCOMPARE(questList(m)->at(0)->answerCount(), 1);
        QCOMPARE(questList(m)->at(0)->Text, QStringLiteral("Q"));
        // No answer selected.
        btDelAnswer(m)->click();
        btSetRight(m)->click();
        QCOMPARE(questList(m)->at(0)->answerCount(), 1);
        QVERIFY(!questList(m)->at(0)->answerAt(0)->IsRight);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Adding an answer puts the question's text back into the box and selects no answer, so the
    // next answer can be typed at once. New answers start as wrong, shown by the leading "-".
    void addAnswerShowsQuestionAgain()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("2 + 2 = ?"), {QStringLiteral("3"), QStringLiteral("4")});
        QCOMPARE(answerLines(m), (QStringList{"- 3", "- 4"}));
        QCOMPARE(lbAnswers(m)->text(), QStringLiteral("Answers: 2"));
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("2 + 2 = ?"));
        QCOMPARE(SelectedRow(lbxAnswers(m)), -1);
        // A single space is content.
        type(m, QStringLiteral(" "));
        btAddAnswer(m)->click();
        // Only an empty text is refused; the space is stored untrimmed.
        QCOMPARE(questList(m)->at(0)->answerAt(2)->Text, QStringLiteral(" "));
    }

    void deleteQuestionLeavesNoSelection()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("A"), {QStringLiteral("a1")});
        TypeQuestion(m, QStringLiteral("B"), {QStringLiteral("b1"), QStringLiteral("b2")});
        TypeQuestion(m, QStringLiteral("C"));
        // Deletes the middle question, so that both a neighbour before it and one after it could
        // wrongly become selected.
        ClickRow(lbxQuests(m), 1);
        type(m, QStringLiteral("kept"));
        btDelQuest(m)->click();
        QCOMPARE(questList(m)->count(), 2);
        QCOMPARE(questList(m)->at(1)->Text, QStringLiteral("C"));
        QCOMPARE(SelectedRow(lbxQuests(m)), -1);
        QCOMPARE(lbQuests(m)->text(), QStringLiteral("Questions: 0 / 2"));
        QCOMPARE(lbAnswers(m)->text(), QStringLiteral("Answers:"));
        QCOMPARE(lbxAnswers(m)->model()->rowCount(), 0);
        // The box keeps what was typed, although the question it might have replaced is gone.
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("kept"));
        // The overview has one line per answer, so C, which has none, does not appear in it.
        QCOMPARE(overviewLines(), QStringList{"A -> a1"});
    }

    void saveQuestionKeepsPlaceSelectionAndAnswers()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("One"), {QStringLiteral("x")});
        TypeQuestion(m, QStringLiteral("Two"), {QStringLiteral("y"), QStringLiteral("z")});
        ClickRow(lbxQuests(m), 0);
        type(m, QStringLiteral("Renamed question"));
        btSaveQuest(m)->click();
        QCOMPARE(SelectedRow(lbxQuests(m)), 0);
        QCOMPARE(questList(m)->data(questList(m)->index(0)).toString(),
                 QStringLiteral("Renamed question"));
        QCOMPARE(questList(m)->at(0)->answerCount(), 1);
        // The overview cuts the question to 15 characters: "Renamed question" has 16 and loses its
        // last letter. Both answers of the other question repeat its text.
        QCOMPARE(overviewLines(), (QStringList{"Renamed questio -> x", "Two -> y", "Two -> z"}));
    }

    void saveAnswerKeepsSelectionAndLabels()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("old"), QStringLiteral("other")});
        mmOneRight(m)->setChecked(false);
        selectAnswer(m, 0);
        btSetRight(m)->click();
        // Marking an answer can clear the selection, as deleteAnswerAndToggleRight checks, and
        // saving needs a selected answer.
        selectAnswer(m, 0);
        const QString labelBefore = lbAnswers(m)->text();
        type(m, QStringLiteral("new"));
        btSaveAnswer(m)->click();
        QCOMPARE(SelectedRow(lbxAnswers(m)), 0);
        // Saving replaces only the text: the right mark set before has to survive it.
        QCOMPARE(answerLines(m), (QStringList{"+ new", "- other"}));
        QCOMPARE(questList(m)->at(0)->answerAt(0)->Text, QStringLiteral("new"));
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("new"));
        QCOMPARE(lbAnswers(m)->text(), labelBefore);
        QCOMPARE(overviewLines(), (QStringList{"Q -> new", "Q -> other"}));
    }

    void deleteAnswerAndToggleRight()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Q"),
                     {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        selectAnswer(m, 1);
        btDelAnswer(m)->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "- c"}));
        QCOMPARE(lbAnswers(m)->text(), QStringLiteral("Answers: 2"));
        // After b is deleted c has moved up to row 1, so the same row number now means another
        // answer.
        selectAnswer(m, 1);
        btSetRight(m)->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "+ c"}));
        QCOMPARE(SelectedRow(lbxAnswers(m)), -1);
        // The mark dropped the selection, so the row is selected again before the second click,
        // which takes the mark back.
        selectAnswer(m, 1);
        btSetRight(m)->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "- c"}));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void answerClickShowsTheAnswer()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("first"), QStringLiteral("second")});
        ClickRow(lbxAnswers(m), 1);
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("second"));
        // A click in the question list shows the question again.
        QTest::mouseClick(lbxQuests(m)->viewport(), Qt::LeftButton, {},
                          lbxQuests(m)->visualRect(questList(m)->index(0)).center());
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("Q"));
        QCOMPARE(lbQuests(m)->text(), QStringLiteral("Questions: 1 / 1"));
    }
};

// The windows need a full application object, unlike the tests that run without a GUI.
QTEST_MAIN(TestGuiEditing)
#include "tst_gui_editing.moc"
