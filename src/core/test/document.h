// The test being edited: its title and its questions, and whether it has
// changes that no file holds.
//
// The document owns the question list (the item model the question list,
// the answer list and the overview follow) and the title, and counts every
// change of either: the title's, each question's and each answer's, so that
// asking whether the test is unsaved is free and a change costs one
// increment, however long the test is. The title box shows and edits the
// document's title; everything that needs the title (saving, exporting, the
// recovery copy) reads it here.
#pragma once

#include "test/model.h"

#include <QObject>
#include <QString>

// A copy of a whole test: what a file holds.
struct TestContent {
    QString title;
    TQuests quests;

    bool operator==(const TestContent&) const = default;
};

class TestDocument final : public QObject
{
    Q_OBJECT
public:
    explicit TestDocument(QObject* parent = nullptr);

    TQuestList* quests() { return m_quests; }
    const TQuestList* quests() const { return m_quests; }
    const QString& title() const { return m_title; }
    // Emits titleChanged (and changed) when title differs from the one held.
    void setTitle(const QString& title);
    // The title and a copy of the questions (their texts are shared, not copied).
    TestContent content() const;
    // Replaces the whole test: an empty title and no questions.
    void clear();

    // True when something changed since the last markSaved().
    bool unsaved() const { return m_count != m_savedAt; }
    // How many changes there were so far: a copy made at one count is current
    // as long as the count stays.
    quint64 count() const { return m_count; }
    // The test as a whole now differs from every file (a restored copy, an
    // imported test), without a change of its own to tell it.
    void noteChange();
    // The test as it is now was saved, opened or made new.
    void markSaved();

signals:
    void titleChanged(const QString& title);
    // Emitted at every change, after the count moved on.
    void changed();
    // Emitted by markSaved().
    void saved();

private:
    TQuestList* m_quests;
    QString m_title;
    quint64 m_count = 0;
    quint64 m_savedAt = 0;
};
