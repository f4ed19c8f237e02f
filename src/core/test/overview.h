// The answer overview: one line per answer of the whole test, "question -> answer".
//
// Lines are made when a view asks for them, so a rebuild after each command
// costs one pass over the question list, not one string per answer.
#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

class TQuest;
class TAnswer;
class TQuestList;

// The first `count` characters of text; a surrogate pair is never split.
QString LeadingCharacters(const QString& text, int count);

// First 15 characters of the question, " -> ", first 15 characters of the answer.
QString OverviewLine(const TQuest& quest, const TAnswer& answer);

class OverviewModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit OverviewModel(const TQuestList* quests, QObject* parent = nullptr);

    // Re-reads the whole test; views are reset.
    void rebuild();
    // Empties the overview without reading the test.
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The line at row, as the list shows it.
    QString line(int row) const;

private:
    const TQuestList* m_quests;
    // m_firstRow[q] is the row of question q's first answer; one extra entry at the end.
    std::vector<int> m_firstRow;
};
