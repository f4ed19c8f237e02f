// The answers of one question of the test, as the answer list shows them:
// one display line per answer ("+ " or "- ", then the text).
//
// The list follows the test: a changed answer changes its line (the selection
// stays), answers appended or deleted rebuild it, an answer inserted, taken or
// moved at a position inserts, removes or moves its row, questions inserted,
// removed or moved before the one shown keep it shown, and a removed or cleared
// question leaves it empty, and so does the question list's destruction: the
// answer list may outlive it (a view still holding it), and then shows nothing.
#pragma once

#include <QAbstractListModel>
#include <QPointer>

class TQuestList;

class TAnswerList : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TAnswerList(const TQuestList* quests, QObject* parent = nullptr);

    // Shows the answers of question `quest`, or none for -1; views are reset.
    void showQuestion(int quest);
    // The question shown; -1 for none.
    int question() const { return m_quest; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void answersReset(int quest);
    void answerChanged(int quest, int answer);
    void questsInserted(int first, int last);
    void questsRemoved(int first, int last);
    void questMoved(int from, int before);
    void questsDestroyed();

    // Null once the question list is gone.
    QPointer<const TQuestList> m_quests;
    int m_quest = -1;
};
