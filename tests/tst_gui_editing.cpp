// The main window's editing commands, the one-right rule, the overview window
// and the key commands, driven as a user would drive them.
#include "editorinput.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "windowsfixture.h"

#include "aboutplugins.h"
#include "interlang.h"
#include "lister.h"
#include "model.h"
#include "overview.h"
#include "testfile.h"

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
    lines << RowTexts(lbxAnswers(m));
    return lines;
}

QStringList overviewLines()
{
    QStringList lines;
    lines << RowTexts(lbxFull(FindLister()));
    return lines;
}

void type(TfmMain* m, const QString& text)
{
    moText(m)->setPlainText(text);
}

void selectAnswer(TfmMain* m, int row)
{
    SelectRow(lbxAnswers(m), row);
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
        QVERIFY(fmLister);
        QVERIFY(!fmLister->isVisible());
        QVERIFY(edTitle(m)->text().isEmpty());
        QVERIFY(moText(m)->toPlainText().isEmpty());
        QCOMPARE(questList(m)->count(), 0);
        QCOMPARE(lbQuests(m)->text(), QStringLiteral("Questions"));
        QCOMPARE(lbAnswers(m)->text(), QStringLiteral("Answers"));
        QVERIFY(mmOneRight(m)->isChecked());
        QVERIFY(!mmViewList(m)->isChecked());
        QVERIFY(mmLangDefault(m)->isChecked());
        QVERIFY(!mmPluginsSub(m)->isEnabled());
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
        QVERIFY(lbxFull(fmLister));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void textsHintsAndShortcutsComeFromTheTable()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TInterLang* Lang = w.app->Lang();
        TfmMain* m = w.main();
        QCOMPARE(btAddQuest(m)->text(), QStringLiteral("++Quest"));
        QCOMPARE(btSetRight(m)->statusTip(), Lang->HintRightAnser);
        QCOMPARE(moText(m)->statusTip(), Lang->CaptionMemo);
        QVERIFY(btAddQuest(m)->toolTip().isEmpty());
        QCOMPARE(mmNew(m)->statusTip(), QStringLiteral("Create new empty test"));
        QCOMPARE(mmOpen(m)->statusTip(), QStringLiteral("Open existing test in XML format"));
        QCOMPARE(mmNew(m)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(mmExit(m)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
        QCOMPARE(mmAbout(m)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
        QCOMPARE(mmViewList(m)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(mmOneRight(m)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        // Captions without a mark get an access key of their own.
        QCOMPARE(mmFile(m)->menuAction()->text(), QStringLiteral("&File"));
        QCOMPARE(mmExportTo(m)->menuAction()->text(), QStringLiteral("E&xport"));
        QCOMPARE(mmViewList(m)->text(), QStringLiteral("&View list"));
        QCOMPARE(mmPluginsSub(m)->text(), QStringLiteral("<< &Plugins >>"));
        QCOMPARE(mmLang(m)->menuAction()->text(), QStringLiteral("&Language"));
        QVERIFY(!lbxFull(fmLister)->statusTip().isEmpty());
    }

    void addQuestion()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("First"));
        TypeQuestion(m, QStringLiteral("Second"));
        QCOMPARE(questList(m)->count(), 2);
        QCOMPARE(SelectedRow(lbxQuests(m)), 1);
        QCOMPARE(lbQuests(m)->text(), QStringLiteral("Questions: 2 / 2"));
        QCOMPARE(lbAnswers(m)->text(), QStringLiteral("Answers: 0"));
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("Second"));
        QCOMPARE(moText(m)->textCursor().selectedText(), QStringLiteral("Second"));
        QCOMPARE(lbxAnswers(m)->model()->rowCount(), 0);
    }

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
        QCOMPARE(lbQuests(m)->text(), QStringLiteral("Questions"));
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("answer"));

        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("A")});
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
        ClickRow(lbxQuests(m), 1);
        type(m, QStringLiteral("kept"));
        btDelQuest(m)->click();
        QCOMPARE(questList(m)->count(), 2);
        QCOMPARE(questList(m)->at(1)->Text, QStringLiteral("C"));
        QCOMPARE(SelectedRow(lbxQuests(m)), -1);
        QCOMPARE(lbQuests(m)->text(), QStringLiteral("Questions: 0 / 2"));
        QCOMPARE(lbAnswers(m)->text(), QStringLiteral("Answers:"));
        QCOMPARE(lbxAnswers(m)->model()->rowCount(), 0);
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("kept"));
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
        selectAnswer(m, 0);
        const QString labelBefore = lbAnswers(m)->text();
        type(m, QStringLiteral("new"));
        btSaveAnswer(m)->click();
        QCOMPARE(SelectedRow(lbxAnswers(m)), 0);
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
        selectAnswer(m, 1);
        btSetRight(m)->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "+ c"}));
        QCOMPARE(SelectedRow(lbxAnswers(m)), -1);
        selectAnswer(m, 1);
        btSetRight(m)->click();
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
        mmOneRight(m)->setChecked(oneRight);
        // Marks as a file may hold them; the rule acts when the question is shown.
        std::vector<std::unique_ptr<TQuest>> quests;
        quests.push_back(std::make_unique<TQuest>(QStringLiteral("Q")));
        for (QChar c : marks)
            quests[0]->appendAnswer(std::make_unique<TAnswer>(QStringLiteral("x")))->IsRight =
                c == u'+';
        const QString path = w.tempFolder->filePath(QStringLiteral("marks.xtest"));
        QString error;
        QVERIFY2(WriteTestFile(path, QString(), quests, &error), qPrintable(error));
        dialogs.openAnswers << path;
        mmOpen(m)->trigger();
        QVERIFY(dialogs.messages.isEmpty());
        const TQuest* q = questList(m)->at(0);
        ClickRow(lbxQuests(m), 0);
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
        mmOneRight(m)->trigger(); // off
        QVERIFY(!mmOneRight(m)->isChecked());
        selectAnswer(m, 0);
        btSetRight(m)->click();
        selectAnswer(m, 1);
        btSetRight(m)->click();
        QCOMPARE(answerLines(m), (QStringList{"+ a", "+ b"}));
        mmOneRight(m)->trigger(); // on: the question is brought into line at once
        QVERIFY(mmOneRight(m)->isChecked());
        QCOMPARE(answerLines(m), (QStringList{"+ a", "- b"}));
        QCOMPARE(dialogs.messages, QStringList{Lang->TextAlert1});
        mmOneRight(m)->trigger(); // off again: the mark does not come back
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
        btSetRight(m)->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "+ b", "- c"}));
        selectAnswer(m, 2); // after the right answer: stays wrong
        btSetRight(m)->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "+ b", "- c"}));
        selectAnswer(m, 0); // before it: the mark moves here
        btSetRight(m)->click();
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
        QCOMPARE(lbxFull(fmLister)->model()->rowCount(), 3);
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

    void viewListFollowsTheOverviewWindow()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TfmMain* m = w.main();
        // The first activation must not show the overview over the main window.
        QVERIFY(AskForNoOverviewAtStart(w.app->programPaths));
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        mmViewList(m)->trigger();
        QVERIFY(fmLister->isVisible());
        QVERIFY(mmViewList(m)->isChecked());
        const QRect main = m->frameGeometry();
        QCOMPARE(fmLister->frameGeometry().left(), main.left() + main.width());
        QCOMPARE(fmLister->frameGeometry().top(), main.top());
        QCOMPARE(fmLister->frameGeometry().height(), main.height());
        mmViewList(m)->trigger();
        QVERIFY(!fmLister->isVisible());
        QVERIFY(!mmViewList(m)->isChecked());
        // The close box only hides it.
        mmViewList(m)->trigger();
        QVERIFY(fmLister->close());
        QVERIFY(!fmLister->isVisible());
        QVERIFY(!mmViewList(m)->isChecked());
        QVERIFY(fmLister);
        mmViewList(m)->trigger();
        QVERIFY(fmLister->isVisible());
        QVERIFY(mmViewList(m)->isChecked());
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
        QCOMPARE(questList(m)->count(), questions);
        const int total = questList(m)->count() ? questList(m)->totalAnswers() : 0;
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
        sendKeyRelease(lbxAnswers(m), Qt::Key_P, Qt::ControlModifier, 33);
        QCOMPARE(questList(m)->at(0)->answerAt(1)->Text, QStringLiteral("B2"));
        // Ctrl+W and the keypad plus do nothing here.
        selectAnswer(m, 1);
        sendKeyRelease(lbxAnswers(m), Qt::Key_W, Qt::ControlModifier, 25);
        sendKeyRelease(lbxAnswers(m), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 86);
        QCOMPARE(questList(m)->at(0)->answerCount(), 2);
        QVERIFY(!questList(m)->at(0)->answerAt(1)->IsRight);
        // In the editor they act on the selected answer.
        selectAnswer(m, 1);
        sendKeyRelease(moText(m), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 86);
        QVERIFY(questList(m)->at(0)->answerAt(1)->IsRight);
        selectAnswer(m, 0);
        sendKeyRelease(moText(m), Qt::Key_W, Qt::ControlModifier, 25);
        QCOMPARE(questList(m)->at(0)->answerCount(), 1);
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
        moText(m)->setFocus();
        QTest::keyPress(moText(m), Qt::Key_A, Qt::ControlModifier);
        QTest::keyRelease(moText(m), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(questList(m)->at(0)->answerCount(), 1);
        QCOMPARE(questList(m)->at(0)->answerAt(0)->Text, QStringLiteral("answer"));
        // An auto-repeated release does not run the command again.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, 38, 0, 0, QString(),
                         true);
        QApplication::sendEvent(moText(m), &repeat);
        QCOMPARE(questList(m)->at(0)->answerCount(), 1);
    }
};

QTEST_MAIN(TestGuiEditing)
#include "tst_gui_editing.moc"
