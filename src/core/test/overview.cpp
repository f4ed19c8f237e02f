#include "test/overview.h"

#include "test/model.h"

#include <algorithm>

namespace
{
constexpr int kOverviewChars = 15;
}

QString LeadingCharacters(const QString& text, int count)
{
    int units = 0;
    for (int chars = 0; chars < count && units < text.size(); ++chars) {
        if (text.at(units).isHighSurrogate() && units + 1 < text.size() &&
            text.at(units + 1).isLowSurrogate())
            units += 2;
        else
            units += 1;
    }
    return text.left(units);
}

QString OverviewLine(const TQuest& quest, const TAnswer& answer)
{
    return LeadingCharacters(quest.Text, kOverviewChars) + QStringLiteral(" -> ") +
           LeadingCharacters(answer.Text, kOverviewChars);
}

OverviewModel::OverviewModel(const TQuestList* quests, QObject* parent)
    : QAbstractListModel(parent), m_quests(quests), m_firstRow{0}
{
}

void OverviewModel::rebuild()
{
    beginResetModel();
    const auto& quests = m_quests->quests();
    m_firstRow.resize(quests.size() + 1);
    int row = 0;
    for (size_t q = 0; q < quests.size(); ++q) {
        m_firstRow[q] = row;
        row += quests[q]->answerCount();
    }
    m_firstRow[quests.size()] = row;
    endResetModel();
}

void OverviewModel::clear()
{
    beginResetModel();
    m_firstRow.assign(1, 0);
    endResetModel();
}

int OverviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_firstRow.back();
}

QString OverviewModel::line(int row) const
{
    // The question holding this row: the last one whose first row is <= row.
    // Questions without answers share their first row with the next one, so
    // upper_bound skips them.
    const auto it = std::upper_bound(m_firstRow.begin(), m_firstRow.end() - 1, row);
    const size_t q = size_t(it - m_firstRow.begin()) - 1;
    // A command may change the test before it rebuilds the overview (and a
    // message box in between lets the list repaint): never read past the test.
    if (q >= m_quests->quests().size())
        return {};
    const TQuest& quest = *m_quests->quests()[q];
    const int a = row - m_firstRow[q];
    if (a >= quest.answerCount())
        return {};
    return OverviewLine(quest, *quest.answerAt(a));
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return line(index.row());
}
