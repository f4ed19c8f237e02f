// The main window's editing commands, the one-right rule, the overview window
// and the key commands, driven as a user would drive them.
#include "editorinput.h"
#include "fakedialogs.h"
#include "windowsfixture.h"

#include "aboutplugins.h"
#include "interlang.h"
#include "lister.h"
#include "model.h"
#include "overview.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace
{

QStringList answerLines(TfmMain* m)
{
    QStringList lines;
    lines << RowTexts(m->lbxAnswers);
    return lines;
}

QStringList overviewLines()
{
    QStringList lines;
    OverviewModel* o = FindLister()->overview();
    for (int i = 0; i < o->rowCount(); ++i)
        lines << o->data(o->index(i)).toString();
    return lines;
}

void type(TfmMain* m, const QString& text)
{
    m->moText->setPlainText(text);
}

void selectAnswer(TfmMain* m, int row)
{
    SelectRow(m->lbxAnswers, row);
}

void sendKeyRelease(QWidget* target, int key, Qt::KeyboardModifiers mods, quint32 scanCode)
{
    QKeyEvent release(QEvent::KeyRelease, key, mods, scanCode, 0, 0, QString());
    QApplication::sendEvent(target, &release);
}

} // namespace

class TestGuiEditing : public QObject
{
    Q_OBJECT
private slots:
    void startsWithAnEmptyTestAndAllWindows()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TfmPlugins* fmPlugins = w.plugins();
        TfmMain* m = w.main();
        QCOMPARE(m->windowTitle(), QStringLiteral("Vorkel 1.0 beta 3"));
        QCOMPARE(fmLister->windowTitle(), QStringLiteral("Vorkel 1.0 beta 3"));
        QCOMPARE(fmPlugins->windowTitle(), QStringLiteral("Installed Plugins"));
        QVERIFY(m->ListerReady());
        QVERIFY(!fmLister->isVisible());
        QVERIFY(m->edTitle->text().isEmpty());
        QVERIFY(m->moText->toPlainText().isEmpty());
        QCOMPARE(m->questList->count(), 0);
        QCOMPARE(m->lbQuests->text(), QStringLiteral("Questions"));
        QCOMPARE(m->lbAnswers->text(), QStringLiteral("Answers"));
        QVERIFY(m->mmOneRight->isChecked());
        QVERIFY(!m->mmViewList->isChecked());
        QVERIFY(m->mmLangDefault->isChecked());
        QVERIFY(!m->mmPluginsSub->isEnabled());
        // Every component is found by its name.
        for (const char* name :
             {"edTitle", "lbQuests", "lbAnswers", "Bevel1", "lbxQuests", "lbxAnswers", "btAddQuest",
              "btDelQuest", "btSaveQuest", "btAddAnswer", "btDelAnswer", "btSaveAnswer",
              "btSetRight", "moText", "StatusBar1"})
            QVERIFY2(m->findChild<QWidget*>(QString::fromLatin1(name)), name);
        for (const char* name :
             {"mmNew", "mmOpen", "mmSave", "mmPluginsSub", "mmExit", "mmViewList", "mmOneRight",
              "mmLangDefault", "mmAbout", "mmPluginsInfo"})
            QVERIFY2(m->findChild<QAction*>(QString::fromLatin1(name)), name);
        QVERIFY(fmLister->findChild<QListView*>(QStringLiteral("lbxFull")));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void textsHintsAndShortcutsComeFromTheTable()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TInterLang* Lang = w.app->Lang();
        TfmMain* m = w.main();
        QCOMPARE(m->btAddQuest->text(), QStringLiteral("++Quest"));
        QCOMPARE(m->btSetRight->statusTip(), Lang->HintRightAnser);
        QCOMPARE(m->moText->statusTip(), Lang->CaptionMemo);
        QVERIFY(m->btAddQuest->toolTip().isEmpty());
        QCOMPARE(m->mmNew->statusTip(), QStringLiteral("Create new empty test"));
        QCOMPARE(m->mmOpen->statusTip(), QStringLiteral("Open existing test in XML format"));
        QCOMPARE(m->mmNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(m->mmExit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
        QCOMPARE(m->mmAbout->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
        QCOMPARE(m->mmViewList->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(m->mmOneRight->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        // Captions without a mark get an access key of their own.
        QCOMPARE(m->mmFile->menuAction()->text(), QStringLiteral("&File"));
        QCOMPARE(m->mmExportTo->menuAction()->text(), QStringLiteral("E&xport"));
        QCOMPARE(m->mmViewList->text(), QStringLiteral("&View list"));
        QCOMPARE(m->mmPluginsSub->text(), QStringLiteral("<< &Plugins >>"));
        QCOMPARE(m->mmLang->menuAction()->text(), QStringLiteral("&Language"));
        QVERIFY(!fmLister->findChild<QListView*>(QStringLiteral("lbxFull"))->statusTip().isEmpty());
    }

    void addQuestion()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("First"));
        TypeQuestion(m, QStringLiteral("Second"));
        QCOMPARE(m->questList->count(), 2);
        QCOMPARE(m->selectedQuestIndex(), 1);
        QCOMPARE(m->lbQuests->text(), QStringLiteral("Questions: 2 / 2"));
        QCOMPARE(m->lbAnswers->text(), QStringLiteral("Answers: 0"));
        QCOMPARE(m->moText->toPlainText(), QStringLiteral("Second"));
        QCOMPARE(m->moText->textCursor().selectedText(), QStringLiteral("Second"));
        QCOMPARE(m->lbxAnswers->model()->rowCount(), 0);
    }

    void commandsWithFailedPreconditionsDoNothing()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        // Nothing selected, or an empty editing box.
        m->btAddQuest->click();
        type(m, QStringLiteral("answer"));
        m->btAddAnswer->click();
        m->btDelQuest->click();
        m->btSaveQuest->click();
        m->btDelAnswer->click();
        m->btSaveAnswer->click();
        m->btSetRight->click();
        QCOMPARE(m->questList->count(), 0);
        QCOMPARE(m->lbQuests->text(), QStringLiteral("Questions"));
        QCOMPARE(m->moText->toPlainText(), QStringLiteral("answer"));

        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("A")});
        type(m, QString());
        m->btAddAnswer->click();
        m->btSaveQuest->click();
        QCOMPARE(m->questList->at(0)->answerCount(), 1);
        QCOMPARE(m->questList->at(0)->Text, QStringLiteral("Q"));
        // No answer selected.
        m->btDelAnswer->click();
        m->btSetRight->click();
        QCOMPARE(m->questList->at(0)->answerCount(), 1);
        QVERIFY(!m->questList->at(0)->answerAt(0)->IsRight);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void addAnswerShowsQuestionAgain()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("2 + 2 = ?"), {QStringLiteral("3"), QStringLiteral("4")});
        QCOMPARE(answerLines(m), (QStringList{"- 3", "- 4"}));
        QCOMPARE(m->lbAnswers->text(), QStringLiteral("Answers: 2"));
        QCOMPARE(m->moText->toPlainText(), QStringLiteral("2 + 2 = ?"));
        QCOMPARE(m->selectedAnswerIndex(), -1);
        // A single space is content.
        type(m, QStringLiteral(" "));
        m->btAddAnswer->click();
        QCOMPARE(m->questList->at(0)->answerAt(2)->Text, QStringLiteral(" "));
    }

    void deleteQuestionLeavesNoSelection()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("A"), {QStringLiteral("a1")});
        TypeQuestion(m, QStringLiteral("B"), {QStringLiteral("b1"), QStringLiteral("b2")});
        TypeQuestion(m, QStringLiteral("C"));
        m->selectQuest(1);
        m->lbxQuestsClick();
        type(m, QStringLiteral("kept"));
        m->btDelQuest->click();
        QCOMPARE(m->questList->count(), 2);
        QCOMPARE(m->questList->at(1)->Text, QStringLiteral("C"));
        QCOMPARE(m->selectedQuestIndex(), -1);
        QCOMPARE(m->lbQuests->text(), QStringLiteral("Questions: 0 / 2"));
        QCOMPARE(m->lbAnswers->text(), QStringLiteral("Answers:"));
        QCOMPARE(m->lbxAnswers->model()->rowCount(), 0);
        QCOMPARE(m->moText->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(overviewLines(), QStringList{"A -> a1"});
    }

    void saveQuestionKeepsPlaceSelectionAndAnswers()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("One"), {QStringLiteral("x")});
        TypeQuestion(m, QStringLiteral("Two"), {QStringLiteral("y"), QStringLiteral("z")});
        m->selectQuest(0);
        m->lbxQuestsClick();
        type(m, QStringLiteral("Renamed question"));
        m->btSaveQuest->click();
        QCOMPARE(m->selectedQuestIndex(), 0);
        QCOMPARE(m->questList->data(m->questList->index(0)).toString(),
                 QStringLiteral("Renamed question"));
        QCOMPARE(m->questList->at(0)->answerCount(), 1);
        QCOMPARE(overviewLines(), (QStringList{"Renamed questio -> x", "Two -> y", "Two -> z"}));
    }

    void saveAnswerKeepsSelectionAndLabels()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("old"), QStringLiteral("other")});
        m->mmOneRight->setChecked(false);
        selectAnswer(m, 0);
        m->btSetRightClick();
        selectAnswer(m, 0);
        const QString labelBefore = m->lbAnswers->text();
        type(m, QStringLiteral("new"));
        m->btSaveAnswer->click();
        QCOMPARE(m->selectedAnswerIndex(), 0);
        QCOMPARE(answerLines(m), (QStringList{"+ new", "- other"}));
        QCOMPARE(m->questList->at(0)->answerAt(0)->Text, QStringLiteral("new"));
        QCOMPARE(m->moText->toPlainText(), QStringLiteral("new"));
        QCOMPARE(m->lbAnswers->text(), labelBefore);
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
        m->btDelAnswer->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "- c"}));
        QCOMPARE(m->lbAnswers->text(), QStringLiteral("Answers: 2"));
        selectAnswer(m, 1);
        m->btSetRight->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "+ c"}));
        QCOMPARE(m->selectedAnswerIndex(), -1);
        selectAnswer(m, 1);
        m->btSetRight->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "- c"}));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void oneRightRule_data()
    {
        QTest::addColumn<QString>("marks"); // stored marks before the refresh, + or -
        QTest::addColumn<bool>("oneRight");
        QTest::addColumn<QString>("expected"); // marks after it
        QTest::addColumn<int>("messages");
        QTest::newRow("second and fourth right") << "-+-+" << true << "-+--" << 1;
        QTest::newRow("three surplus marks, one message") << "++++" << true << "+---" << 1;
        QTest::newRow("only the last right") << "---+" << true << "---+" << 0;
        QTest::newRow("none right") << "----" << true << "----" << 0;
        QTest::newRow("option off keeps all") << "++-+" << false << "++-+" << 0;
    }

    void oneRightRule()
    {
        QFETCH(QString, marks);
        QFETCH(bool, oneRight);
        QFETCH(QString, expected);
        QFETCH(int, messages);
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TInterLang* Lang = w.app->Lang();
        TfmMain* m = w.main();
        m->mmOneRight->setChecked(oneRight);
        TypeQuestion(m, QStringLiteral("Q"));
        // Marks as a file may hold them; the rule acts when the question is shown.
        for (QChar c : marks) {
            const int k = m->questList->appendAnswer(0, QStringLiteral("x"));
            if (c == u'+')
                m->questList->toggleRight(0, k);
        }
        const TQuest* q = m->questList->at(0);
        m->lbxQuestsClick();
        QString after;
        for (const auto& a : q->Answers)
            after += a->IsRight ? u'+' : u'-';
        QCOMPARE(after, expected);
        QCOMPARE(dialogs.messages.size(), messages);
        if (messages)
            QCOMPARE(dialogs.messages.first(), Lang->TextAlert1);
        QStringList lines = answerLines(m);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i].at(0), expected.at(i));
    }

    void oneRightClearedMarksStayCleared()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TInterLang* Lang = w.app->Lang();
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("a"), QStringLiteral("b")});
        m->mmOneRight->trigger(); // off
        QVERIFY(!m->mmOneRight->isChecked());
        selectAnswer(m, 0);
        m->btSetRight->click();
        selectAnswer(m, 1);
        m->btSetRight->click();
        QCOMPARE(answerLines(m), (QStringList{"+ a", "+ b"}));
        m->mmOneRight->trigger(); // on: the question is brought into line at once
        QVERIFY(m->mmOneRight->isChecked());
        QCOMPARE(answerLines(m), (QStringList{"+ a", "- b"}));
        QCOMPARE(dialogs.messages, QStringList{Lang->TextAlert1});
        m->mmOneRight->trigger(); // off again: the mark does not come back
        QCOMPARE(answerLines(m), (QStringList{"+ a", "- b"}));
    }

    void togglingWithOneRightMovesOrRefusesTheMark()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Q"),
                     {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        selectAnswer(m, 1);
        m->btSetRight->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "+ b", "- c"}));
        selectAnswer(m, 2); // after the right answer: stays wrong
        m->btSetRight->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "+ b", "- c"}));
        selectAnswer(m, 0); // before it: the mark moves here
        m->btSetRight->click();
        QCOMPARE(answerLines(m), (QStringList{"+ a", "- b", "- c"}));
        QCOMPARE(dialogs.messages.size(), 2);
    }

    void overviewFollowsEveryCommand()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Twenty characters!!"),
                     {QStringLiteral("a"), QStringLiteral("b")});
        TypeQuestion(m, QStringLiteral("Empty"));
        TypeQuestion(m, QStringLiteral("abc"), {QStringLiteral("answer number one")});
        QCOMPARE(overviewLines(), (QStringList{"Twenty characte -> a", "Twenty characte -> b",
                                               "abc -> answer number o"}));
        QCOMPARE(fmLister->findChild<QListView*>(QStringLiteral("lbxFull"))->model()->rowCount(),
                 3);
    }

    void answerClickShowsTheAnswer()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("first"), QStringLiteral("second")});
        SelectRow(m->lbxAnswers, 1);
        m->lbxAnswersClick();
        QCOMPARE(m->moText->toPlainText(), QStringLiteral("second"));
        // A click in the question list shows the question again.
        QTest::mouseClick(m->lbxQuests->viewport(), Qt::LeftButton, {},
                          m->lbxQuests->visualRect(m->questList->index(0)).center());
        QCOMPARE(m->moText->toPlainText(), QStringLiteral("Q"));
        QCOMPARE(m->lbQuests->text(), QStringLiteral("Questions: 1 / 1"));
    }

    void viewListFollowsTheOverviewWindow()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TfmMain* m = w.main();
        // Keeps the first activation from showing the overview as the settings ask.
        m->FirstActivation = false;
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        m->mmViewList->trigger();
        QVERIFY(fmLister->isVisible());
        QVERIFY(m->mmViewList->isChecked());
        const QRect main = m->frameGeometry();
        QCOMPARE(fmLister->frameGeometry().left(), main.left() + main.width());
        QCOMPARE(fmLister->frameGeometry().top(), main.top());
        QCOMPARE(fmLister->frameGeometry().height(), main.height());
        m->mmViewList->trigger();
        QVERIFY(!fmLister->isVisible());
        QVERIFY(!m->mmViewList->isChecked());
        // The close box only hides it.
        m->mmViewList->trigger();
        QVERIFY(fmLister->close());
        QVERIFY(!fmLister->isVisible());
        QVERIFY(!m->mmViewList->isChecked());
        QVERIFY(fmLister);
        m->mmViewList->trigger();
        QVERIFY(fmLister->isVisible());
        QVERIFY(m->mmViewList->isChecked());
    }

    void keyCommands_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<int>("questions"); // after the key, starting from 1 question, 1 answer
        QTest::addColumn<int>("answers");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("editor Ctrl+Q adds a question")
            << "moText" << int(Qt::Key_Q) << ctrl << 24u << 2 << 1;
        QTest::newRow("editor Ctrl+A adds an answer")
            << "moText" << int(Qt::Key_A) << ctrl << 38u << 1 << 2;
        QTest::newRow("editor Russian layout Ctrl+A")
            << "moText" << 0x0424 << ctrl << 38u << 1 << 2;
        QTest::newRow("editor Ctrl+Shift+A")
            << "moText" << int(Qt::Key_A) << int(ctrl | Qt::ShiftModifier) << 38u << 1 << 1;
        QTest::newRow("editor Ctrl+D deletes")
            << "moText" << int(Qt::Key_D) << ctrl << 40u << 0 << 0;
        QTest::newRow("question list Ctrl+Q")
            << "lbxQuests" << int(Qt::Key_Q) << ctrl << 24u << 2 << 1;
        QTest::newRow("answer list Ctrl+A")
            << "lbxAnswers" << int(Qt::Key_A) << ctrl << 38u << 1 << 2;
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
        type(m, QStringLiteral("typed"));
        QWidget* widget = m->findChild<QWidget*>(target);
        QVERIFY(widget);
        widget->setFocus();
        sendKeyRelease(widget, key, Qt::KeyboardModifiers(modifiers), scanCode);
        QCOMPARE(m->questList->count(), questions);
        const int total = m->questList->count() ? m->questList->totalAnswers() : 0;
        QCOMPARE(total, answers);
    }

    void keyCommandsInTheAnswerList()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("A"), QStringLiteral("B")});
        selectAnswer(m, 1);
        type(m, QStringLiteral("B2"));
        sendKeyRelease(m->lbxAnswers, Qt::Key_P, Qt::ControlModifier, 33);
        QCOMPARE(m->questList->at(0)->answerAt(1)->Text, QStringLiteral("B2"));
        // Ctrl+W and the keypad plus do nothing here.
        selectAnswer(m, 1);
        sendKeyRelease(m->lbxAnswers, Qt::Key_W, Qt::ControlModifier, 25);
        sendKeyRelease(m->lbxAnswers, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 86);
        QCOMPARE(m->questList->at(0)->answerCount(), 2);
        QVERIFY(!m->questList->at(0)->answerAt(1)->IsRight);
        // In the editor they act on the selected answer.
        selectAnswer(m, 1);
        sendKeyRelease(m->moText, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 86);
        QVERIFY(m->questList->at(0)->answerAt(1)->IsRight);
        selectAnswer(m, 0);
        sendKeyRelease(m->moText, Qt::Key_W, Qt::ControlModifier, 25);
        QCOMPARE(m->questList->at(0)->answerCount(), 1);
    }

    void ctrlAConsumedOnPressStillAddsOnRelease()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        TypeQuestion(m, QStringLiteral("Q"));
        type(m, QStringLiteral("answer"));
        m->moText->setFocus();
        QTest::keyPress(m->moText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyRelease(m->moText, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(m->questList->at(0)->answerCount(), 1);
        QCOMPARE(m->questList->at(0)->answerAt(0)->Text, QStringLiteral("answer"));
        // An auto-repeated release does not run the command again.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, 38, 0, 0, QString(),
                         true);
        QApplication::sendEvent(m->moText, &repeat);
        QCOMPARE(m->questList->at(0)->answerCount(), 1);
    }
};

QTEST_MAIN(TestGuiEditing)
#include "tst_gui_editing.moc"
