/*
 * Presents one question's answers as list rows and keeps them in step with the question list.
 * Answer signals carry a question number and take effect only when it equals m_quest; signals
 * about question rows shift m_quest instead, so that it follows the same question. Answers
 * inserted, removed or moved are told in before and after pairs, which become the begin and end
 * calls Qt requires around a change of rows. Anything larger goes through showQuestion(), which
 * resets the views.
 */
#include "test/answerlist.h"

#include "test/model.h"

TAnswerList::TAnswerList(const TQuestList* quests, QObject* parent)
    : QAbstractListModel(parent), m_quests(quests)
{
    connect(quests, &TQuestList::answersReset, this, &TAnswerList::answersReset);
    connect(quests, &TQuestList::answerChanged, this, &TAnswerList::answerChanged);
    using M = QAbstractItemModel;
    connect(quests, &M::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { questsInserted(first, last); });
    // Handled before the rows go, so that no view asks for the answers of a question already taken
    // out.
    connect(quests, &M::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { questsRemoved(first, last); });
    connect(quests, &M::rowsMoved, this,
            [this](const QModelIndex&, int from, int, const QModelIndex&, int before) {
                questMoved(from, before);
            });
    // The shown question's answers at a position: its rows, one by one.
    const auto shown = [this](int quest) { return quest == m_quest; };
    connect(quests, &TQuestList::answersAboutToBeInserted, this,
            [this, shown](int quest, int first, int last) {
                if (shown(quest))
                    beginInsertRows(QModelIndex(), first, last);
            });
    connect(quests, &TQuestList::answersInserted, this, [this, shown](int quest) {
        if (shown(quest))
            endInsertRows();
    });
    connect(quests, &TQuestList::answersAboutToBeRemoved, this,
            [this, shown](int quest, int first, int last) {
                if (shown(quest))
                    beginRemoveRows(QModelIndex(), first, last);
            });
    connect(quests, &TQuestList::answersRemoved, this, [this, shown](int quest) {
        if (shown(quest))
            endRemoveRows();
    });
    connect(quests, &TQuestList::answerAboutToBeMoved, this,
            [this, shown](int quest, int from, int to) {
                // Qt names the row to move before, counted before the move: from 1 to 3 gives row
                // 4, from 3 to 1 gives row 1.
                if (shown(quest))
                    beginMoveRows(QModelIndex(), from, from, QModelIndex(),
                                  to > from ? to + 1 : to);
            });
    connect(quests, &TQuestList::answerMoved, this, [this, shown](int quest) {
        if (shown(quest))
            endMoveRows();
    });
    // Emptied before the questions go; afterwards m_quest could name a question that no longer
    // exists.
    connect(quests, &QAbstractItemModel::modelAboutToBeReset, this, [this] { showQuestion(-1); });
    connect(quests, &QObject::destroyed, this, &TAnswerList::questsDestroyed);
}

void TAnswerList::showQuestion(int quest)
{
    beginResetModel();
    // A number out of range becomes -1, so the rest of the class can use m_quest without checking
    // its upper end.
    m_quest = m_quests && quest >= 0 && quest < m_quests->count() ? quest : -1;
    endResetModel();
}

void TAnswerList::questsDestroyed()
{
    // m_quests is null by now: only the views are told.
    showQuestion(-1);
}

int TAnswerList::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_quest < 0 || !m_quests)
        return 0;
    return m_quests->at(m_quest)->answerCount();
}

QVariant TAnswerList::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return AnswerDisplayLine(*m_quests->at(m_quest)->answerAt(index.row()));
}

void TAnswerList::answersReset(int quest)
{
    if (quest == m_quest)
        showQuestion(quest);
}

void TAnswerList::answerChanged(int quest, int answer)
{
    if (quest != m_quest)
        return;
    const QModelIndex mi = index(answer);
    emit dataChanged(mi, mi, {Qt::DisplayRole});
}

// With question 4 shown, inserting rows 2 to 3 makes it 6. When none is shown, -1 lies below every
// row and stays.
void TAnswerList::questsInserted(int first, int last)
{
    // The question shown moves down with the ones after it.
    if (m_quest >= first)
        m_quest += last - first + 1;
}

void TAnswerList::questMoved(int from, int before)
{
    // The question list moved question `from` before row `before` (counted
    // before the move): the one shown goes with it, or steps aside.
    if (m_quest < 0)
        return;
    // Moving 1 before 4 lands it at 3, as its own row closes up. Questions 2 and 3 then step up by
    // one; for a move the other way, those passed over step down.
    const int to = before > from ? before - 1 : before;
    if (m_quest == from)
        m_quest = to;
    else if (from < m_quest && m_quest <= to)
        --m_quest;
    else if (to <= m_quest && m_quest < from)
        ++m_quest;
}

// With question 5 shown, removing rows 1 to 2 makes it 3; the rows themselves do not change, so no
// reset is needed.
void TAnswerList::questsRemoved(int first, int last)
{
    if (m_quest < first)
        return;
    // The question shown goes, or moves up with the ones after it.
    if (m_quest <= last)
        showQuestion(-1);
    else
        m_quest -= last - first + 1;
}
