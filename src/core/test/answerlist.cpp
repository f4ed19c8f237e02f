#include "test/answerlist.h"

#include "test/model.h"

TAnswerList::TAnswerList(const TQuestList* quests, QObject* parent)
    : QAbstractListModel(parent), m_quests(quests)
{
    connect(quests, &TQuestList::answersReset, this, &TAnswerList::answersReset);
    connect(quests, &TQuestList::answerChanged, this, &TAnswerList::answerChanged);
    connect(quests, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { questsRemoved(first, last); });
    connect(quests, &QAbstractItemModel::modelAboutToBeReset, this, [this] { showQuestion(-1); });
    connect(quests, &QObject::destroyed, this, &TAnswerList::questsDestroyed);
}

void TAnswerList::showQuestion(int quest)
{
    beginResetModel();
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
