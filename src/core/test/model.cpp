/*
 * Stores the questions with their answers and announces each edit made through it. Changes of
 * question rows use Qt's begin and end calls; changes of answers use signals of the list's own
 * that carry the question's number, which the answer list turns into rows. Positions are checked
 * before the first signal goes out, so that views are not told of a change to a row that is not
 * there.
 */
#include "test/model.h"

namespace
{

// A place to insert at: 0 <= index <= count, told as the position it is not.
void checkInsertPlace(int index, qsizetype count, const char* item, const char* holder)
{
    // With 3 items, place 3 is the end and needs no check; any other must be an existing position,
    // 0 to 2.
    if (index != int(count))
        CheckedPosition(index, count, item, holder);
}

} // namespace

const TQuest* TQuestList::at(int index) const
{
    return &m_quests[CheckedPosition(index, m_quests.size(), "Question", "test")];
}

TQuest& TQuestList::quest(int index)
{
    return m_quests[CheckedPosition(index, m_quests.size(), "Question", "test")];
}

TQuestList::TQuestList(QObject* parent) : QAbstractListModel(parent) {}

TQuestList::~TQuestList() = default;

int TQuestList::totalAnswers() const
{
    int total = 0;
    for (const TQuest& q : m_quests)
        total += q.answerCount();
    return total;
}

int TQuestList::append(TQuest quest)
{
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    m_quests.push_back(std::move(quest));
    endInsertRows();
    return row;
}

void TQuestList::appendAll(TQuests quests)
{
    // An empty batch would announce a last row before the first, such as 4 to 3, which
    // beginInsertRows() does not allow.
    if (quests.empty())
        return;
    const int first = count();
    beginInsertRows(QModelIndex(), first, first + int(quests.size()) - 1);
    m_quests.append(std::move(quests));
    endInsertRows();
}

void TQuestList::setText(int index, const QString& text)
{
    quest(index).Text = text;
    const QModelIndex mi = createIndex(index, 0);
    emit dataChanged(mi, mi, {Qt::DisplayRole});
}

void TQuestList::remove(int index)
{
    take(index);
}

void TQuestList::clear()
{
    beginResetModel();
    m_quests.clear();
    endResetModel();
}

void TQuestList::insert(int index, TQuest quest)
{
    checkInsertPlace(index, m_quests.size(), "Question", "test");
    beginInsertRows(QModelIndex(), index, index);
    m_quests.insert(index, std::move(quest));
    endInsertRows();
}

TQuest TQuestList::take(int index)
{
    TQuest& q = quest(index);
    // The views may still read the row while they are told it goes.
    beginRemoveRows(QModelIndex(), index, index);
    TQuest taken = std::move(q);
    m_quests.removeAt(index);
    endRemoveRows();
    return taken;
}

void TQuestList::move(int from, int to)
{
    // Called for the position check alone; both ends are checked even when they are equal.
    quest(from);
    quest(to);
    // Qt refuses to move a row onto its own place, and endMoveRows() must not follow a refused
    // begin.
    if (from == to)
        return;
    // The item models name the row the moved one goes before, in the rows
    // as they stand before the move.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    m_quests.move(from, to);
    endMoveRows();
}

int TQuestList::appendAnswer(int index, const QString& text)
{
    TQuest& q = quest(index);
    q.Answers.emplace_back(text);
    // Sent after the change with no signal before it, so a list showing this question rebuilds all
    // its rows.
    emit answersReset(index);
    return q.answerCount() - 1;
}

void TQuestList::deleteAnswer(int index, int answer)
{
    quest(index).deleteAnswer(answer);
    emit answersReset(index);
}

void TQuestList::setAnswerText(int index, int answer, const QString& text)
{
    quest(index).answerAt(answer)->Text = text;
    emit answerChanged(index, answer);
}

void TQuestList::toggleRight(int index, int answer)
{
    TAnswer* a = quest(index).answerAt(answer);
    a->IsRight = !a->IsRight;
    emit answerChanged(index, answer);
}

QList<int> TQuestList::EnforceOneRight(int index)
{
    // The positions returned get one signal each, so a view redraws just those lines and keeps its
    // selection.
    QList<int> cleared = quest(index).EnforceOneRight();
    for (int answer : cleared)
        emit answerChanged(index, answer);
    return cleared;
}

void TQuestList::insertAnswer(int index, int at, TAnswer answer)
{
    TQuest& q = quest(index);
    checkInsertPlace(at, q.Answers.size(), "Answer", "question");
    // Sent while the old count still stands, as beginInsertRows() in the answer list must run
    // before the answer is added.
    emit answersAboutToBeInserted(index, at, at);
    q.Answers.insert(at, std::move(answer));
    emit answersInserted(index, at, at);
}

TAnswer TQuestList::takeAnswer(int index, int answer)
{
    TQuest& q = quest(index);
    TAnswer& a = *q.answerAt(answer);
    emit answersAboutToBeRemoved(index, answer, answer);
    // Moved out only after the signal, so a view told of the removal can still read the answer's
    // text.
    TAnswer taken = std::move(a);
    q.Answers.removeAt(answer);
    emit answersRemoved(index, answer, answer);
    return taken;
}

void TQuestList::moveAnswer(int index, int from, int to)
{
    TQuest& q = quest(index);
    // These two calls only check the positions, ahead of any signal.
    q.answerAt(from);
    q.answerAt(to);
    if (from == to)
        return;
    // Here to is the position the answer ends up at; the answer list converts it to the row Qt
    // expects.
    emit answerAboutToBeMoved(index, from, to);
    q.Answers.move(from, to);
    emit answerMoved(index, from, to);
}

int TQuestList::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is one of the questions, which has no child rows.
    return parent.isValid() ? 0 : count();
}

QVariant TQuestList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole)
        return m_quests.at(index.row()).Text;
    return {};
}
