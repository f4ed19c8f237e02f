// The answer overview: one line per answer of the whole test, "question -> answer".
//
// The overview follows the question list through its signals, as the answer
// list does: a command that changes one question changes only that question's
// rows, so its cost does not grow with the test. Lines are made when a view
// asks for them.
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include <vector>

#include "test/question.h"

class TQuestList;

// The first `count` characters of text as the user sees them (grapheme
// clusters): a surrogate pair, a letter with its combining accents, a flag or
// an emoji sequence, and CR LF are each one character and never split.
QString LeadingCharacters(const QString& text, int count);

// First 15 characters of the question, " -> ", first 15 characters of the answer.
QString OverviewLine(const TQuest& quest, const TAnswer& answer);

class OverviewModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Lists the test as it stands and follows it from then on.
    explicit OverviewModel(const TQuestList* quests, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The line at row, as the list shows it.
    QString line(int row) const;

private:
    // Reads the whole test; only when the question list itself is reset.
    void recount();
    void questsInserted(int first, int last);
    void questsAboutToBeRemoved(int first, int last);
    void questsRemoved(int first, int last);
    void questsChanged(int first, int last);
    void questAboutToBeMoved(int from, int before);
    void questMoved(int from, int before);
    void answersAboutToBeInserted(int quest, int first, int last);
    void answersInserted(int quest, int first, int last);
    void answersAboutToBeRemoved(int quest, int first, int last);
    void answersRemoved(int quest, int first, int last);
    void answerAboutToBeMoved(int quest, int from, int to);
    void answersReset(int quest);
    void answerChanged(int quest, int answer);
    // Adds delta to the first rows of the questions after `quest`.
    void shiftAfter(int quest, int delta);
    int answersOf(int quest) const;
    void rowsChanged(int first, int last);

    // Null once the question list is gone.
    QPointer<const TQuestList> m_quests;
    // m_firstRow[q] is the row of question q's first answer; one extra entry at the end.
    std::vector<int> m_firstRow;
    // Between a question list's "about to" and "done" signals of a move or of
    // answers inserted or removed: whether the overview's rows move as well.
    bool m_rowsMoving = false;
};
