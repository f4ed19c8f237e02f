// Whether the test has changes that were not saved: it differs from what was
// last saved, opened or made new.
//
// Counts the changes the question list reports (questions, answers, right
// marks, order) and those the window reports of the title, so that asking is
// free and a change costs one increment, however long the test is.
#pragma once

#include <QObject>

class TQuestList;

class TestChanges final : public QObject
{
    Q_OBJECT
public:
    explicit TestChanges(TQuestList* quests, QObject* parent = nullptr);

    // True when something changed since the last markSaved().
    bool unsaved() const { return m_count != m_savedAt; }
    // How many changes there were so far: a copy made at one count is current
    // as long as the count stays.
    quint64 count() const { return m_count; }
    // Something outside the question list changed (the title), or the test
    // as a whole now differs from every file (a restored copy).
    void noteChange();
    // The test as it is now was saved, opened or made new.
    void markSaved();

signals:
    // Emitted at every change, after the count moved on.
    void changed();
    // Emitted by markSaved().
    void saved();

private:
    quint64 m_count = 0;
    quint64 m_savedAt = 0;
};
