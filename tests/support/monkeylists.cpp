// The monkey's clicks and arrow keys in the question and answer lists, and
// where each leaves the selection.
#include "monkey.h"

#include <QAbstractItemView>

// Makes one random click or arrow press in a list and moves the expected editor's selection the
// way the real list should move. For a click, a gesture is drawn first, then performed on the
// widget, and the row it should leave selected is worked out without reading it back from the
// list. That row is stored in m_expected before its refresh() or answerClick() runs.
Monkey::Gesture Monkey::randomGesture(int rows, bool roomBelow)
{
    // With items, 0 falls below them or, without room there, on one; 1 to 5 click left, 6 and 7
    // right, 8 and 9 with Ctrl.
    const int roll = pick(rows > 0 ? 10 : 1);
    if (rows == 0 || roll == 0)
        return roomBelow ? Gesture::Below : Gesture::Left;
    if (roll < 6)
        return Gesture::Left;
    return roll < 8 ? Gesture::Right : Gesture::CtrlLeft;
}

// Where a gesture leaves the selection, and whether the list's refresh runs.
int Monkey::selectionAfter(Gesture g, int selected, int row, bool* refresh)
{
    int after = selected;
    switch (g) {
    case Gesture::Left:
    case Gesture::Right:
        after = row;
        break;
    case Gesture::CtrlLeft:
        // Ctrl+click on the selected row clears it: with 2 selected, row 2 gives -1 and row 0
        // gives 0.
        after = row == selected ? -1 : row;
        break;
    case Gesture::Below:
        after = -1;
        break;
    }
    // A completed left click on an item refreshes even without a change.
    *refresh = after != selected || (g != Gesture::Right && g != Gesture::Below);
    return after;
}

void Monkey::clickList(const char* name, int* selected, bool questions)
{
    QAbstractItemView* list = m_hands.list(name);
    const int rows = list->model()->rowCount();
    const Gesture g = randomGesture(rows, m_hands.roomBelow(list));
    // Leaving here also keeps pick() below from being asked for one of zero rows.
    if (rows == 0 && g != Gesture::Below) {
        steps << QStringLiteral("(%1 is empty and full)").arg(QLatin1String(name));
        return;
    }
    const int row = g == Gesture::Below ? -1 : pick(rows);
    // Indexed by the gesture's value, so the order must match the enum's.
    static const char* const names[] = {"left click", "right click", "Ctrl+click",
                                        "click below the items"};
    steps << QStringLiteral("%1 %2 in %3")
                 .arg(QLatin1String(names[int(g)]))
                 .arg(row)
                 .arg(QLatin1String(name));
    switch (g) {
    case Gesture::Left:
        m_hands.clickRow(list, row, Qt::LeftButton, Qt::NoModifier);
        break;
    case Gesture::Right:
        m_hands.clickRow(list, row, Qt::RightButton, Qt::NoModifier);
        break;
    case Gesture::CtrlLeft:
        m_hands.clickRow(list, row, Qt::LeftButton, Qt::ControlModifier);
        break;
    case Gesture::Below:
        m_hands.clickBelow(list);
        break;
    }
    bool refresh = false;
    *selected = selectionAfter(g, *selected, row, &refresh);
    if (!refresh)
        return;
    if (questions)
        m_expected.refresh();
    else
        m_expected.answerClick();
}

void Monkey::clickQuestionList()
{
    clickList("lbxQuests", &m_expected.quest, true);
}

void Monkey::clickAnswerList()
{
    clickList("lbxAnswers", &m_expected.answer, false);
}

// Down from no selection selects the first item; Up and Down stop at the ends.
void Monkey::arrowKey()
{
    const bool questions = chance(50);
    const char* name = questions ? "lbxQuests" : "lbxAnswers";
    // A reference, so the assignment at the end changes m_expected itself.
    int& selected = questions ? m_expected.quest : m_expected.answer;
    const int rows = m_hands.list(name)->model()->rowCount();
    // With nothing selected only Down is pressed, since the Up formula below would turn -1 into 0.
    const bool down = selected < 0 || chance(50);
    steps << QStringLiteral("%1 in %2").arg(down ? "Down" : "Up", name);
    m_hands.pressAndRelease(QLatin1String(name), down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier,
                            [] {});
    // With three rows, Down takes -1 to 0 and leaves 2 at 2; Up leaves 0 at 0.
    const int after = rows == 0 ? selected
                      : down    ? qMin(selected + 1, rows - 1)
                                : qMax(selected - 1, 0);
    // Unlike a left click on the selected item, a key that moves nothing causes no refresh.
    if (after == selected)
        return;
    selected = after;
    if (questions)
        m_expected.refresh();
    else
        m_expected.answerClick();
}
