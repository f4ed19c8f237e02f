#include "test/overview.h"

#include "test/model.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace
{
constexpr int kOverviewChars = 15;
}

QString LeadingCharacters(const QString& text, int count)
{
    // The boundaries of the start of the text only: a question may be long.
    // A start that ends inside the last cluster asks the whole text again.
    const qsizetype look = std::min<qsizetype>(text.size(), qsizetype(count) * 16 + 64);
    for (const qsizetype length : {look, text.size()}) {
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.constData(), length);
        qsizetype end = 0;
        for (int chars = 0; chars < count && end < length; ++chars) {
            const qsizetype next = clusters.toNextBoundary();
            end = next < 0 ? length : next;
        }
        if (end < length || length == text.size())
            return text.left(end);
    }
    return text;
}

QString OverviewLine(const TQuest& quest, const TAnswer& answer)
{
    return LeadingCharacters(quest.Text, kOverviewChars) + QStringLiteral(" -> ") +
           LeadingCharacters(answer.Text, kOverviewChars);
}

OverviewModel::OverviewModel(const TQuestList* quests, QObject* parent)
    : QAbstractListModel(parent), m_quests(quests), m_firstRow{0}
{
    using M = QAbstractItemModel;
    connect(quests, &M::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { questsInserted(first, last); });
    connect(
        quests, &M::rowsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { questsAboutToBeRemoved(first, last); });
    connect(quests, &M::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { questsRemoved(first, last); });
    connect(quests, &M::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        questsChanged(from.row(), to.row());
    });
    connect(quests, &M::rowsAboutToBeMoved, this,
            [this](const QModelIndex&, int from, int, const QModelIndex&, int before) {
                questAboutToBeMoved(from, before);
            });
    connect(quests, &M::rowsMoved, this,
            [this](const QModelIndex&, int from, int, const QModelIndex&, int before) {
                questMoved(from, before);
            });
    connect(quests, &TQuestList::answersAboutToBeInserted, this,
            &OverviewModel::answersAboutToBeInserted);
    connect(quests, &TQuestList::answersInserted, this, &OverviewModel::answersInserted);
    connect(quests, &TQuestList::answersAboutToBeRemoved, this,
            &OverviewModel::answersAboutToBeRemoved);
    connect(quests, &TQuestList::answersRemoved, this, &OverviewModel::answersRemoved);
    connect(quests, &TQuestList::answerAboutToBeMoved, this, &OverviewModel::answerAboutToBeMoved);
    connect(quests, &TQuestList::answerMoved, this, [this] {
        if (std::exchange(m_rowsMoving, false))
            endMoveRows();
    });
    connect(quests, &M::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(quests, &M::modelReset, this, [this] {
        recount();
        endResetModel();
    });
    connect(quests, &TQuestList::answersReset, this, &OverviewModel::answersReset);
    connect(quests, &TQuestList::answerChanged, this, &OverviewModel::answerChanged);
    connect(quests, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_firstRow.assign(1, 0);
        endResetModel();
    });
    recount();
}

void OverviewModel::recount()
{
    m_firstRow.assign(1, 0);
    if (!m_quests)
        return;
    const auto& quests = m_quests->quests();
    m_firstRow.resize(quests.size() + 1);
    int row = 0;
    for (qsizetype q = 0; q < quests.size(); ++q) {
        m_firstRow[size_t(q)] = row;
        row += quests[q].answerCount();
    }
    m_firstRow[size_t(quests.size())] = row;
}

int OverviewModel::answersOf(int quest) const
{
    return m_firstRow[size_t(quest) + 1] - m_firstRow[size_t(quest)];
}

void OverviewModel::shiftAfter(int quest, int delta)
{
    if (delta == 0)
        return;
    for (size_t q = size_t(quest) + 1; q < m_firstRow.size(); ++q)
        m_firstRow[q] += delta;
}

void OverviewModel::rowsChanged(int first, int last)
{
    if (first > last)
        return;
    emit dataChanged(index(first), index(last), {Qt::DisplayRole});
}

void OverviewModel::questsInserted(int first, int last)
{
    // The question list has its new questions already; they join the rows
    // without any at first, so that the views, told of the rows to come, read
    // the rows as they were.
    const auto& quests = m_quests->quests();
    const int at = m_firstRow[size_t(first)];
    m_firstRow.insert(m_firstRow.begin() + first, size_t(last - first + 1), at);
    int added = 0;
    for (int q = first; q <= last; ++q)
        added += quests[q].answerCount();
    if (added == 0)
        return;
    beginInsertRows(QModelIndex(), at, at + added - 1);
    int row = at;
    for (int q = first; q <= last; ++q) {
        m_firstRow[size_t(q)] = row;
        row += quests[q].answerCount();
    }
    shiftAfter(last, added);
    endInsertRows();
}

void OverviewModel::questsAboutToBeRemoved(int first, int last)
{
    const int from = m_firstRow[size_t(first)];
    const int to = m_firstRow[size_t(last) + 1];
    if (to > from)
        beginRemoveRows(QModelIndex(), from, to - 1);
}

void OverviewModel::questsRemoved(int first, int last)
{
    const int from = m_firstRow[size_t(first)];
    const int removed = m_firstRow[size_t(last) + 1] - from;
    m_firstRow.erase(m_firstRow.begin() + first, m_firstRow.begin() + last + 1);
    shiftAfter(first - 1, -removed);
    if (removed > 0)
        endRemoveRows();
}

void OverviewModel::questsChanged(int first, int last)
{
    // A question's text stands on each of its answers' lines.
    rowsChanged(m_firstRow[size_t(first)], m_firstRow[size_t(last) + 1] - 1);
}

void OverviewModel::questAboutToBeMoved(int from, int before)
{
    // The question's rows go before the first row of the question they are
    // put before; where no rows stand between, the rows stay as they are.
    const int first = m_firstRow[size_t(from)];
    const int end = m_firstRow[size_t(from) + 1];
    const int destination = m_firstRow[size_t(before)];
    m_rowsMoving = end > first && (destination < first || destination > end);
    if (m_rowsMoving)
        beginMoveRows(QModelIndex(), first, end - 1, QModelIndex(), destination);
}

void OverviewModel::questMoved(int from, int before)
{
    // Only the first rows of the questions between the two places change.
    const int to = before > from ? before - 1 : before;
    const auto& quests = m_quests->quests();
    for (int q = std::min(from, to); q < std::max(from, to); ++q)
        m_firstRow[size_t(q) + 1] = m_firstRow[size_t(q)] + quests[q].answerCount();
    if (std::exchange(m_rowsMoving, false))
        endMoveRows();
}

void OverviewModel::answersAboutToBeInserted(int quest, int first, int last)
{
    const int row = m_firstRow[size_t(quest)];
    beginInsertRows(QModelIndex(), row + first, row + last);
}

void OverviewModel::answersInserted(int quest, int first, int last)
{
    shiftAfter(quest, last - first + 1);
    endInsertRows();
}

void OverviewModel::answersAboutToBeRemoved(int quest, int first, int last)
{
    const int row = m_firstRow[size_t(quest)];
    beginRemoveRows(QModelIndex(), row + first, row + last);
}

void OverviewModel::answersRemoved(int quest, int first, int last)
{
    shiftAfter(quest, -(last - first + 1));
    endRemoveRows();
}

void OverviewModel::answerAboutToBeMoved(int quest, int from, int to)
{
    const int row = m_firstRow[size_t(quest)];
    m_rowsMoving = true;
    beginMoveRows(QModelIndex(), row + from, row + from, QModelIndex(),
                  row + (to > from ? to + 1 : to));
}

void OverviewModel::answersReset(int quest)
{
    // The question list says only that the question's answers changed: its
    // rows grow or shrink at their end, and the rows that stay show the
    // answers as they are now.
    const int had = answersOf(quest);
    const int has = m_quests->at(quest)->answerCount();
    const int first = m_firstRow[size_t(quest)];
    if (has > had) {
        beginInsertRows(QModelIndex(), first + had, first + has - 1);
        shiftAfter(quest, has - had);
        endInsertRows();
    } else if (has < had) {
        beginRemoveRows(QModelIndex(), first + has, first + had - 1);
        shiftAfter(quest, has - had);
        endRemoveRows();
    }
    rowsChanged(first, first + std::min(had, has) - 1);
}

void OverviewModel::answerChanged(int quest, int answer)
{
    const int row = m_firstRow[size_t(quest)] + answer;
    rowsChanged(row, row);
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
    if (!m_quests || row < 0 || row >= rowCount())
        return {};
    const auto it = std::upper_bound(m_firstRow.begin(), m_firstRow.end() - 1, row);
    const size_t q = size_t(it - m_firstRow.begin()) - 1;
    // While the question list tells of a change (between its "about to" and
    // its "done" signals) the rows may still be the old ones: never read
    // past the test.
    if (qsizetype(q) >= m_quests->quests().size())
        return {};
    const TQuest& quest = m_quests->quests()[qsizetype(q)];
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
