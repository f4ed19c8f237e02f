/*
 * Holds the title and the question list and leads the changes of both into noteChange(), which
 * raises one count and then emits changed().
 */
#include "test/document.h"

TestDocument::TestDocument(QObject* parent) : QObject(parent), m_quests(new TQuestList(this))
{
    const auto note = [this] { noteChange(); };
    using M = QAbstractItemModel;
    connect(m_quests, &M::rowsInserted, this, note);
    connect(m_quests, &M::rowsRemoved, this, note);
    connect(m_quests, &M::rowsMoved, this, note);
    connect(m_quests, &M::modelReset, this, note);
    connect(m_quests, &M::dataChanged, this, note);
    connect(m_quests, &TQuestList::answersReset, this, note);
    connect(m_quests, &TQuestList::answerChanged, this, note);
    connect(m_quests, &TQuestList::answersInserted, this, note);
    connect(m_quests, &TQuestList::answersRemoved, this, note);
    connect(m_quests, &TQuestList::answerMoved, this, note);
}

void TestDocument::setTitle(const QString& title)
{
    // An equal title ends here, so a box that writes the title back on titleChanged neither loops
    // nor counts as a change.
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(m_title);
    noteChange();
}

TestContent TestDocument::content() const
{
    return {m_title, m_quests->quests()};
}

void TestDocument::clear()
{
    // The reset that follows counts as a change even for an empty test, so the document is unsaved
    // until markSaved() is called.
    setTitle(QString());
    m_quests->clear();
}

void TestDocument::noteChange()
{
    ++m_count;
    emit changed();
}

void TestDocument::markSaved()
{
    m_savedAt = m_count;
    emit saved();
}
