// Every change of a list's selection runs that list's refresh, whatever the
// gesture, so the labels, the answer view and the editing box always show the
// selected item and the commands act on what the user sees.
#include "editorinput.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "testsummary.h"
#include "windowsfixture.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// How the user moves a list's selection: onto its second item, or off every item.
enum class Gesture { LeftClick, RightClick, MiddleClick, Drag, DownKey, ClickBelow, CtrlClick };

// What the user does next, through the window's buttons and keys.
enum class Command {
    Nothing,
    AddAnswer,       // types "new", ++Answer
    DelQuestion,     // --Quest
    ToggleSecondRow, // clicks where the second answer line stood, then +/-
    ToggleFirstRow,  // clicks the first answer line, then +/-
    SaveAnswerByKey, // Ctrl+P with whatever the box holds
    DelAnswerByKey,  // Ctrl+W
};

QPoint rowCenter(QAbstractItemView* list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

QPoint belowTheItems(QAbstractItemView* list)
{
    return QPoint(10, list->viewport()->height() - 5);
}

// Moves the selection of `list`, which has its first item selected, as the
// gesture does: onto the second item, or (click below, Ctrl+click) off it.
void perform(Gesture gesture, QAbstractItemView* list)
{
    QWidget* viewport = list->viewport();
    const QPoint first = rowCenter(list, 0);
    const QPoint second = rowCenter(list, 1);
    switch (gesture) {
    case Gesture::LeftClick:
        QTest::mouseClick(viewport, Qt::LeftButton, {}, second);
        break;
    case Gesture::RightClick:
        QTest::mouseClick(viewport, Qt::RightButton, {}, second);
        break;
    case Gesture::MiddleClick:
        QTest::mouseClick(viewport, Qt::MiddleButton, {}, second);
        break;
    case Gesture::Drag:
        QTest::mousePress(viewport, Qt::LeftButton, {}, first);
        QTest::mouseMove(viewport, (first + second) / 2);
        QTest::mouseMove(viewport, second);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, second);
        break;
    case Gesture::DownKey:
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        break;
    case Gesture::ClickBelow:
        QTest::mouseClick(viewport, Qt::LeftButton, {}, belowTheItems(list));
        break;
    case Gesture::CtrlClick:
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, first);
        break;
    }
}

bool endsOnSecondItem(Gesture gesture)
{
    return gesture != Gesture::ClickBelow && gesture != Gesture::CtrlClick;
}

void run(Command command, TfmMain* m)
{
    switch (command) {
    case Command::Nothing:
        break;
    case Command::AddAnswer:
        moText(m)->selectAll();
        QTest::keyClicks(moText(m), QStringLiteral("new"));
        QTest::mouseClick(btAddAnswer(m), Qt::LeftButton);
        break;
    case Command::DelQuestion:
        QTest::mouseClick(btDelQuest(m), Qt::LeftButton);
        break;
    case Command::ToggleSecondRow:
        QTest::mouseClick(
            lbxAnswers(m)->viewport(), Qt::LeftButton, {},
            QPoint(rowCenter(lbxAnswers(m), 0).x(),
                   rowCenter(lbxAnswers(m), 0).y() +
                       lbxAnswers(m)->visualRect(lbxAnswers(m)->model()->index(0, 0)).height()));
        QTest::mouseClick(btSetRight(m), Qt::LeftButton);
        break;
    case Command::ToggleFirstRow:
        QTest::mouseClick(lbxAnswers(m)->viewport(), Qt::LeftButton, {},
                          rowCenter(lbxAnswers(m), 0));
        QTest::mouseClick(btSetRight(m), Qt::LeftButton);
        break;
    case Command::SaveAnswerByKey:
        QTest::keyClick(moText(m), Qt::Key_P, Qt::ControlModifier);
        break;
    case Command::DelAnswerByKey:
        QTest::keyClick(moText(m), Qt::Key_W, Qt::ControlModifier);
        break;
    }
}

QString answerLines(TfmMain* m)
{
    QStringList lines;
    lines << RowTexts(lbxAnswers(m));
    return lines.join(u'|');
}

// Everything the window shows of the test, and the test itself.
struct Shown {
    QString questLabel;
    QString answerLabel;
    QString answerView;
    QString box;
    QString test;
};

Shown shown(TfmMain* m)
{
    return {lbQuests(m)->text(), lbAnswers(m)->text(), answerLines(m), moText(m)->toPlainText(),
            Summary(questList(m)->quests())};
}

// Compares field by field; the test stops at the first difference.
#define COMPARE_SHOWN(actual, expected)                                                            \
    do {                                                                                           \
        compareShown(actual, expected);                                                            \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

void compareShown(const Shown& actual, const Shown& expected)
{
    QCOMPARE(actual.questLabel, expected.questLabel);
    QCOMPARE(actual.answerLabel, expected.answerLabel);
    QCOMPARE(actual.answerView, expected.answerView);
    QCOMPARE(actual.box, expected.box);
    QCOMPARE(actual.test, expected.test);
}

// Types the test with the keyboard: Q1 with A1 and A2, then Q2 with B1.
void typeTest(TfmMain* m)
{
    const auto type = [m](const char* text, Qt::Key command) {
        moText(m)->selectAll();
        QTest::keyClicks(moText(m), QString::fromLatin1(text));
        QTest::keyClick(moText(m), command, Qt::ControlModifier);
    };
    type("Q1", Qt::Key_Q);
    type("A1", Qt::Key_A);
    type("A2", Qt::Key_A);
    type("Q2", Qt::Key_Q);
    type("B1", Qt::Key_A);
}

const QList<std::pair<const char*, Gesture>> kGestures = {
    {"left click", Gesture::LeftClick},
    {"right click", Gesture::RightClick},
    {"middle click", Gesture::MiddleClick},
    {"drag", Gesture::Drag},
    {"Down key", Gesture::DownKey},
    {"click below the items", Gesture::ClickBelow},
    {"Ctrl+click on the selected item", Gesture::CtrlClick},
};

} // namespace

Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Shown)

namespace
{

using CommandRows = QList<std::pair<Command, Shown>>;

// The rows of a list's table: every gesture, then every command after it.
// A gesture ending on the list's second item shows onSecond and runs
// onSecondCommands; one that leaves nothing selected shows onNone.
void addGestureRows(const Shown& onSecond, const CommandRows& onSecondCommands, const Shown& onNone,
                    const CommandRows& onNoneCommands, const QList<const char*>& commandNames)
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Command>("command");
    QTest::addColumn<Shown>("afterGesture");
    QTest::addColumn<Shown>("afterCommand");
    for (const auto& [gestureName, gesture] : kGestures) {
        const bool second = endsOnSecondItem(gesture);
        const CommandRows& commands = second ? onSecondCommands : onNoneCommands;
        for (int c = 0; c < commands.size(); ++c)
            QTest::addRow("%s, %s", gestureName, commandNames[c])
                << gesture << commands[c].first << (second ? onSecond : onNone)
                << commands[c].second;
    }
}

// Shows the main window with the typed test, Q1 clicked.
bool showTypedTest(TfmMain* m)
{
    m->show();
    if (!QTest::qWaitForWindowExposed(m))
        return false;
    typeTest(m);
    QTest::mouseClick(lbxQuests(m)->viewport(), Qt::LeftButton, {}, rowCenter(lbxQuests(m), 0));
    return true;
}

} // namespace

class TestGuiSelection : public QObject
{
    Q_OBJECT
private slots:
    void questionList_data();
    void questionList();
    void answerList_data();
    void answerList();
    void answerGoneBehindTheViewsLeavesNothingToActOn_data();
    void answerGoneBehindTheViewsLeavesNothingToActOn();
};

void TestGuiSelection::questionList_data()
{
    const QString start = QStringLiteral("Q1: -A1 | -A2 ; Q2: -B1");
    // The gesture ends on Q2: its answers show, and the commands act on it.
    const Shown onQ2 = {"Questions: 2 / 2", "Answers: 1", "- B1", "Q2", start};
    const CommandRows onQ2Commands = {
        {Command::Nothing, onQ2},
        {Command::AddAnswer,
         {"Questions: 2 / 2", "Answers: 2", "- B1|- new", "Q2", "Q1: -A1 | -A2 ; Q2: -B1 | -new"}},
        {Command::DelQuestion, {"Questions: 0 / 1", "Answers:", "", "Q2", "Q1: -A1 | -A2"}},
        {Command::ToggleSecondRow, onQ2},
        {Command::ToggleFirstRow,
         {"Questions: 2 / 2", "Answers: 1", "+ B1", "Q2", "Q1: -A1 | -A2 ; Q2: +B1"}},
    };
    // The gesture leaves no question selected: the answer view is empty, the
    // box keeps Q1, and no command finds a question to act on.
    const Shown onNone = {"Questions: 0 / 2", "Answers:", "", "Q1", start};
    const CommandRows onNoneCommands = {
        {Command::Nothing, onNone},
        {Command::AddAnswer, {"Questions: 0 / 2", "Answers:", "", "new", start}},
        {Command::DelQuestion, onNone},
        {Command::ToggleSecondRow, onNone},
        {Command::ToggleFirstRow, onNone},
    };
    addGestureRows(
        onQ2, onQ2Commands, onNone, onNoneCommands,
        {"nothing", "++Answer", "--Quest", "second answer line, +/-", "first answer line, +/-"});
}

void TestGuiSelection::questionList()
{
    QFETCH(Gesture, gesture);
    QFETCH(Command, command);
    QFETCH(Shown, afterGesture);
    QFETCH(Shown, afterCommand);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    QVERIFY(showTypedTest(m));
    COMPARE_SHOWN(shown(m), (Shown{"Questions: 1 / 2", "Answers: 2", "- A1|- A2", "Q1",
                                   "Q1: -A1 | -A2 ; Q2: -B1"}));

    perform(gesture, lbxQuests(m));
    COMPARE_SHOWN(shown(m), afterGesture);
    run(command, m);
    COMPARE_SHOWN(shown(m), afterCommand);
    QVERIFY(dialogs.errors.isEmpty());
}

void TestGuiSelection::answerList_data()
{
    const QString start = QStringLiteral("Q1: -A1 | -A2 ; Q2: -B1");
    // The gesture ends on A2: the box shows it, and the answer commands act on it.
    const Shown onA2 = {"Questions: 1 / 2", "Answers: 2", "- A1|- A2", "A2", start};
    const CommandRows onA2Commands = {
        {Command::Nothing, onA2},
        {Command::SaveAnswerByKey, onA2},
        {Command::ToggleFirstRow,
         {"Questions: 1 / 2", "Answers: 2", "+ A1|- A2", "Q1", "Q1: +A1 | -A2 ; Q2: -B1"}},
        {Command::DelAnswerByKey,
         {"Questions: 1 / 2", "Answers: 1", "- A1", "Q1", "Q1: -A1 ; Q2: -B1"}},
    };
    // The gesture leaves no answer selected: the box keeps A1, and the answer
    // commands find nothing to act on.
    const Shown onNone = {"Questions: 1 / 2", "Answers: 2", "- A1|- A2", "A1", start};
    const CommandRows onNoneCommands = {
        {Command::Nothing, onNone},
        {Command::SaveAnswerByKey, onNone},
        {Command::ToggleFirstRow,
         {"Questions: 1 / 2", "Answers: 2", "+ A1|- A2", "Q1", "Q1: +A1 | -A2 ; Q2: -B1"}},
        {Command::DelAnswerByKey, onNone},
    };
    addGestureRows(onA2, onA2Commands, onNone, onNoneCommands,
                   {"nothing", "Ctrl+P", "first answer line, +/-", "Ctrl+W"});
}

void TestGuiSelection::answerList()
{
    QFETCH(Gesture, gesture);
    QFETCH(Command, command);
    QFETCH(Shown, afterGesture);
    QFETCH(Shown, afterCommand);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    mmOneRight(m)->setChecked(false);
    QVERIFY(showTypedTest(m));
    QTest::mouseClick(lbxAnswers(m)->viewport(), Qt::LeftButton, {}, rowCenter(lbxAnswers(m), 0));
    COMPARE_SHOWN(shown(m), (Shown{"Questions: 1 / 2", "Answers: 2", "- A1|- A2", "A1",
                                   "Q1: -A1 | -A2 ; Q2: -B1"}));

    perform(gesture, lbxAnswers(m));
    COMPARE_SHOWN(shown(m), afterGesture);
    run(command, m);
    COMPARE_SHOWN(shown(m), afterCommand);
    QVERIFY(dialogs.errors.isEmpty());
}

void TestGuiSelection::answerGoneBehindTheViewsLeavesNothingToActOn_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("testAfter");
    QTest::newRow("+/- button") << "+/-"
                                << "Q: -a";
    QTest::newRow("Ctrl+P") << "Ctrl+P"
                            << "Q: -a";
    QTest::newRow("Ctrl+W") << "Ctrl+W"
                            << "Q: -a";
}

// A fault that changes the test behind the views' backs (an answer removed
// without a word to them) cannot make an answer command act on an answer the
// test no longer has: the answer list reads the test itself, so the selected
// answer is gone with it, the command finds none and does nothing, and the
// editor goes on with the test it holds.
void TestGuiSelection::answerGoneBehindTheViewsLeavesNothingToActOn()
{
    QFETCH(QString, command);
    QFETCH(QString, testAfter);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m));
    TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("a"), QStringLiteral("b")});
    QTest::mouseClick(lbxAnswers(m)->viewport(), Qt::LeftButton, {}, rowCenter(lbxAnswers(m), 1));
    QCOMPARE(moText(m)->toPlainText(), QStringLiteral("b"));
    // A fault that changes the test behind the views' backs.
    const_cast<TQuest*>(questList(m)->at(0))->Answers.pop_back();

    if (command == QLatin1String("+/-"))
        QTest::mouseClick(btSetRight(m), Qt::LeftButton);
    else
        QTest::keyClick(moText(m), command.endsWith(u'P') ? Qt::Key_P : Qt::Key_W,
                        Qt::ControlModifier);
    QVERIFY(dialogs.errors.isEmpty());
    QCOMPARE(lbxAnswers(m)->model()->rowCount(), 1);
    QCOMPARE(Summary(questList(m)->quests()), testAfter);

    // The editor goes on: a click on the question shows it, an answer can be added.
    QTest::mouseClick(lbxQuests(m)->viewport(), Qt::LeftButton, {}, rowCenter(lbxQuests(m), 0));
    QCOMPARE(lbAnswers(m)->text(), QStringLiteral("Answers: 1"));
    QCOMPARE(lbxAnswers(m)->model()->rowCount(), 1);
    moText(m)->setPlainText(QStringLiteral("c"));
    QTest::mouseClick(btAddAnswer(m), Qt::LeftButton);
    QCOMPARE(Summary(questList(m)->quests()), testAfter + QStringLiteral(" | -c"));
    QVERIFY(dialogs.errors.isEmpty());
}

QTEST_MAIN(TestGuiSelection)
#include "tst_gui_selection.moc"
