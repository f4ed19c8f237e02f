#include "test/model.h"

namespace
{

// index, checked against a list of count items: "Answer 4 does not exist: the
// question has 3 answers."
size_t checked(int index, size_t count, const char* item, const char* holder)
{
    if (index >= 0 && size_t(index) < count)
        return size_t(index);
    const QString name = QLatin1String(item);
    throw TestPositionError(QStringLiteral("%1 %2 does not exist: the %3 has %4 %5%6.")
                                .arg(name)
                                .arg(qint64(index) + 1)
                                .arg(QLatin1String(holder))
                                .arg(count)
                                .arg(name.toLower(), count == 1 ? QString() : QStringLiteral("s"))
                                .toStdString());
}

} // namespace

const TAnswer* TQuest::answerAt(int index) const
{
    return Answers[checked(index, Answers.size(), "Answer", "question")].get();
}

TAnswer* TQuest::answerAt(int index)
{
    return Answers[checked(index, Answers.size(), "Answer", "question")].get();
}

const TQuest* TQuestList::at(int index) const
{
    return m_quests[checked(index, m_quests.size(), "Question", "test")].get();
}

TQuest* TQuestList::quest(int index)
{
    return m_quests[checked(index, m_quests.size(), "Question", "test")].get();
}

QString AnswerDisplayLine(const TAnswer& answer)
{
    return (answer.IsRight ? QStringLiteral("+ ") : QStringLiteral("- ")) + answer.Text;
}

TAnswer* TQuest::appendAnswer(std::unique_ptr<TAnswer> answer)
{
    Answers.push_back(std::move(answer));
    return Answers.back().get();
}

void TQuest::deleteAnswer(int index)
{
    // A position outside the list is the caller's fault: it ends the command
    // with an error instead of corrupting the test.
    answerAt(index);
    Answers.erase(Answers.begin() + index);
}

QList<int> TQuest::EnforceOneRight()
{
    QList<int> cleared;
    bool seenRight = false;
    for (int k = 0; k < answerCount(); ++k) {
        TAnswer* a = answerAt(k);
        if (seenRight && a->IsRight) {
            a->IsRight = false;
            cleared << k;
        }
        if (a->IsRight)
            seenRight = true;
    }
    return cleared;
}

TQuestList::TQuestList(QObject* parent) : QAbstractListModel(parent) {}

TQuestList::~TQuestList() = default;

int TQuestList::totalAnswers() const
{
    int total = 0;
    for (const auto& q : m_quests)
        total += q->answerCount();
    return total;
}

int TQuestList::append(std::unique_ptr<TQuest> quest)
{
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    m_quests.push_back(std::move(quest));
    endInsertRows();
    return row;
}

void TQuestList::appendAll(std::vector<std::unique_ptr<TQuest>> quests)
{
    if (quests.empty())
        return;
    const int first = count();
    beginInsertRows(QModelIndex(), first, first + int(quests.size()) - 1);
    m_quests.reserve(m_quests.size() + quests.size());
    for (auto& q : quests)
        m_quests.push_back(std::move(q));
    endInsertRows();
}

void TQuestList::setText(int index, const QString& text)
{
    quest(index)->Text = text;
    const QModelIndex mi = createIndex(index, 0);
    emit dataChanged(mi, mi, {Qt::DisplayRole});
}

void TQuestList::remove(int index)
{
    TQuest* q = quest(index);
    beginRemoveRows(QModelIndex(), index, index);
    while (!q->Answers.empty())
        q->Answers.pop_back();
    m_quests.erase(m_quests.begin() + index);
    endRemoveRows();
}

void TQuestList::clear()
{
    beginResetModel();
    m_quests.clear();
    endResetModel();
}

int TQuestList::appendAnswer(int index, const QString& text)
{
    TQuest* q = quest(index);
    q->appendAnswer(std::make_unique<TAnswer>(text));
    emit answersReset(index);
    return q->answerCount() - 1;
}

void TQuestList::deleteAnswer(int index, int answer)
{
    quest(index)->deleteAnswer(answer);
    emit answersReset(index);
}

void TQuestList::setAnswerText(int index, int answer, const QString& text)
{
    quest(index)->answerAt(answer)->Text = text;
    emit answerChanged(index, answer);
}

void TQuestList::toggleRight(int index, int answer)
{
    TAnswer* a = quest(index)->answerAt(answer);
    a->IsRight = !a->IsRight;
    emit answerChanged(index, answer);
}

QList<int> TQuestList::EnforceOneRight(int index)
{
    QList<int> cleared = quest(index)->EnforceOneRight();
    for (int answer : cleared)
        emit answerChanged(index, answer);
    return cleared;
}

int TQuestList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TQuestList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole)
        return at(index.row())->Text;
    return {};
}
