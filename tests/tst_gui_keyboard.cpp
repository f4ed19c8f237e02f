// The main window by keyboard alone: Tab and Shift+Tab walk the tab order
// from every control, the editing box included, and moving the focus into a
// list neither refreshes anything nor skips its first item.
#include "editorinput.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "test/model.h"
#include "testfiles.h"
#include "windowsfixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QStringList kTabOrder = {
    "moText",      "lbxQuests",   "btAddQuest",   "btDelQuest", "btSaveQuest", "lbxAnswers",
    "btAddAnswer", "btDelAnswer", "btSaveAnswer", "btSetRight", "edTitle",
};

QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

// Shows the window, active, with a test of three questions of one answer each.
bool showWithThreeQuestions(TfmMain* m, const ProgramPaths& program)
{
    if (!ShowActiveWithoutOverview(m, program))
        return false;
    TypeQuestion(m, QStringLiteral("Q1"), {QStringLiteral("a")});
    TypeQuestion(m, QStringLiteral("Q2"), {QStringLiteral("b")});
    TypeQuestion(m, QStringLiteral("Q3"), {QStringLiteral("c")});
    return true;
}

} // namespace

class TestGuiKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void tabWalksTheTabOrder_data();
    void tabWalksTheTabOrder();
    void tabTypesNoTabInTheBox();
    void focusIntoAListChangesNothing_data();
    void focusIntoAListChangesNothing();
};

void TestGuiKeyboard::tabWalksTheTabOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");
    for (int i = 0; i < kTabOrder.size(); ++i) {
        const QString& next = kTabOrder.at((i + 1) % kTabOrder.size());
        const QString& previous = kTabOrder.at((i + kTabOrder.size() - 1) % kTabOrder.size());
        QTest::addRow("Tab from %s", qPrintable(kTabOrder[i])) << kTabOrder[i] << false << next;
        QTest::addRow("Shift+Tab from %s", qPrintable(kTabOrder[i]))
            << kTabOrder[i] << true << previous;
    }
}

// With a question and an answer selected, so that every control can take the
// focus and each list has a current item.
void TestGuiKeyboard::tabWalksTheTabOrder()
{
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    QVERIFY(showWithThreeQuestions(m, w.app->programPaths));
    SelectRow(lbxAnswers(m), 0);
    const QString box = moText(m)->toPlainText();
    const QString labels = lbQuests(m)->text() + u'|' + lbAnswers(m)->text();

    QWidget* start = m->findChild<QWidget*>(from);
    QVERIFY(start);
    start->setFocus(Qt::OtherFocusReason);
    QCOMPARE(focusName(), from);
    QTest::keyClick(start, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(focusName(), to);
    // Walking the controls edits and refreshes nothing.
    QCOMPARE(moText(m)->toPlainText(), box);
    QCOMPARE(lbQuests(m)->text() + u'|' + lbAnswers(m)->text(), labels);
}

void TestGuiKeyboard::tabTypesNoTabInTheBox()
{
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    QVERIFY(showWithThreeQuestions(m, w.app->programPaths));
    moText(m)->setFocus(Qt::OtherFocusReason);
    moText(m)->setPlainText(QStringLiteral("text"));
    moText(m)->moveCursor(QTextCursor::End);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        moText(m)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(moText(m), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("text"));
        QVERIFY(!moText(m)->hasFocus());
    }
}

void TestGuiKeyboard::focusIntoAListChangesNothing_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("question list after Open") << "lbxQuests";
    QTest::newRow("answer list") << "lbxAnswers";
}

// Tab from the box into a list with nothing selected leaves the labels, the
// box and the focus where they are; the first Down then selects the first item.
void TestGuiKeyboard::focusIntoAListChangesNothing()
{
    QFETCH(QString, list);
    QTemporaryDir dir;
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    QVERIFY(ShowActiveWithoutOverview(m, w.app->programPaths));
    dialogs.openAnswers << WriteFileIn(
        dir, QStringLiteral("three.xtest"),
        "<testing title=\"T\"><quest questtext=\"Q1\"><answer><answertext>a1</answertext>"
        "<isright>False</isright></answer><answer><answertext>a2</answertext>"
        "<isright>False</isright></answer></quest>"
        "<quest questtext=\"Q2\"><answer><answertext>b</answertext><isright>False</isright>"
        "</answer></quest><quest questtext=\"Q3\"><answer><answertext>c</answertext>"
        "<isright>False</isright></answer></quest></testing>");
    mmOpen(m)->trigger();
    QCOMPARE(questList(m)->count(), 3);
    QAbstractItemView* view = m->findChild<QAbstractItemView*>(list);
    QVERIFY(view);
    QWidget* before = moText(m);
    if (list == QLatin1String("lbxAnswers")) {
        // The first question shown, nothing selected in its answers.
        ClickRow(lbxQuests(m), 0);
        before = btSaveQuest(m);
    }
    moText(m)->setPlainText(QStringLiteral("typed"));
    before->setFocus(Qt::OtherFocusReason);
    const QString labels = lbQuests(m)->text() + u'|' + lbAnswers(m)->text();

    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(focusName(), list);
    QCOMPARE(lbQuests(m)->text() + u'|' + lbAnswers(m)->text(), labels);
    QCOMPARE(moText(m)->toPlainText(), QStringLiteral("typed"));

    QTest::keyClick(view, Qt::Key_Down);
    if (list == QLatin1String("lbxQuests")) {
        QCOMPARE(SelectedRow(lbxQuests(m)), 0);
        QCOMPARE(lbQuests(m)->text(), QStringLiteral("Questions: 1 / 3"));
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("Q1"));
    } else {
        QCOMPARE(SelectedRow(lbxAnswers(m)), 0);
        QCOMPARE(moText(m)->toPlainText(), QStringLiteral("a1"));
    }
}

QTEST_MAIN(TestGuiKeyboard)
#include "tst_gui_keyboard.moc"
