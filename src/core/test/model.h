// The questions of the test in memory, as the item model of the question list.
//
// Every change of the live test's questions goes through the list, so that
// the question list, the answer list and the overview all learn of it: a
// question's rows through the item model's own signals, its answers through
// the answer signals below. Questions are held by value, in order; a question
// built before it joins the list (by the file reader, say) is filled in
// directly. Every edit costs the same however long the test is, apart from
// moving the questions after the place it changes up or down, as a vector does.
#pragma once

#include "test/question.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

class TQuestList : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TQuestList(QObject* parent = nullptr);
    ~TQuestList() override;

    int count() const { return int(m_quests.size()); }
    // A position outside the test throws TestPositionError. The pointer is
    // good until the next change of the list.
    const TQuest* at(int index) const;
    const TQuests& quests() const { return m_quests; }
    int totalAnswers() const;

    // Appends a question at the end; returns its index.
    int append(TQuest quest);
    // Appends many questions with one model notification (used when a file is opened).
    void appendAll(TQuests quests);
    // Sets a question's text, which is also its display string.
    void setText(int index, const QString& text);
    // Removes the question with its answers.
    void remove(int index);
    // Removes every question.
    void clear();

    // Edits at a position, for undo and reordering. A position outside the
    // test throws TestPositionError and changes nothing.
    // Inserts quest so that it stands at index (0 <= index <= count()).
    void insert(int index, TQuest quest);
    // Removes the question at index and hands it back whole.
    TQuest take(int index);
    // Moves the question at from so that it stands at to afterwards.
    void move(int from, int to);

    // The answers of question `quest`. A position outside the test throws
    // TestPositionError and changes nothing.
    // Appends a wrong answer; returns its position.
    int appendAnswer(int quest, const QString& text);
    void deleteAnswer(int quest, int answer);
    void setAnswerText(int quest, int answer, const QString& text);
    // Marks a wrong answer right and a right one wrong.
    void toggleRight(int quest, int answer);
    // TQuest::EnforceOneRight on question `quest`.
    QList<int> EnforceOneRight(int quest);
    // Inserts answer so that it stands at position `at` (0 <= at <= answers).
    void insertAnswer(int quest, int at, TAnswer answer);
    // Removes the answer and hands it back.
    TAnswer takeAnswer(int quest, int answer);
    // Moves an answer within its question so that it stands at `to` afterwards.
    void moveAnswer(int quest, int from, int to);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // Answers of question `quest` were added or removed (by appendAnswer or
    // deleteAnswer): the rows of its answers may all differ.
    void answersReset(int quest);
    // The text or mark of one answer changed.
    void answerChanged(int quest, int answer);
    // The edits at a position, told as the item models tell rows: before and
    // after, first and last answer (both included).
    void answersAboutToBeInserted(int quest, int first, int last);
    void answersInserted(int quest, int first, int last);
    void answersAboutToBeRemoved(int quest, int first, int last);
    void answersRemoved(int quest, int first, int last);
    // Answer `from` goes so that it stands at `to` afterwards.
    void answerAboutToBeMoved(int quest, int from, int to);
    void answerMoved(int quest, int from, int to);

private:
    TQuest& quest(int index);

    TQuests m_quests;
};
