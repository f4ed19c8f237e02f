/*
 * Turns the question list's change signals into one running count; the test is unsaved while that
 * count differs from the one markSaved() stored. The signals' arguments are dropped, since only
 * the fact of a change matters.
 */
#include "test/changes.h"

#include "test/model.h"

TestChanges::TestChanges(TQuestList* quests, QObject* parent) : QObject(parent)
{
    const auto note = [this] { noteChange(); };
    connect(quests, &QAbstractItemModel::rowsInserted, this, note);
    connect(quests, &QAbstractItemModel::rowsRemoved, this, note);
    connect(quests, &QAbstractItemModel::rowsMoved, this, note);
    connect(quests, &QAbstractItemModel::modelReset, this, note);
    connect(quests, &QAbstractItemModel::dataChanged, this, note);
    connect(quests, &TQuestList::answersReset, this, note);
    connect(quests, &TQuestList::answerChanged, this, note);
}

void TestChanges::noteChange()
{
    ++m_count;
    emit changed();
}

void TestChanges::markSaved()
{
    m_savedAt = m_count;
    emit saved();
}
