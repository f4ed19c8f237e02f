// The test in memory: questions with their ordered answers.
//
// The question list owns its questions and each question owns its answers; an
// answer or question is destroyed exactly when it leaves the test. The list is
// also the item model behind the question list, and every change of the live
// test goes through it, so that the question list, the answer list and the
// overview all learn of it. A question built before it joins the list (by the
// file reader, say) is filled in directly.
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

class TAnswer
{
public:
    explicit TAnswer(QString text) : Text(std::move(text)) {}

    QString Text;
    bool IsRight = false;
};

// A command asked for a question or an answer that the test does not hold:
// the caller's fault, said in the user's words ("Answer 4 of question 2 does
// not exist: the question has 3 answers."). It ends the command with nothing
// changed.
class TestPositionError : public std::out_of_range
{
public:
    using std::out_of_range::out_of_range;
};

// The line an answer shows in the answer list: "+" or "-", a space, the text.
QString AnswerDisplayLine(const TAnswer& answer);

class TQuest
{
public:
    explicit TQuest(QString text) : Text(std::move(text)) {}

    QString Text;
    std::vector<std::unique_ptr<TAnswer>> Answers;

    int answerCount() const { return int(Answers.size()); }
    // A position outside the answers throws TestPositionError.
    const TAnswer* answerAt(int index) const;
    TAnswer* answerAt(int index);
    TAnswer* appendAnswer(std::unique_ptr<TAnswer> answer);
    // Removes and destroys the answer at index.
    void deleteAnswer(int index);
    // The one-right rule: keeps the first right answer in list order and marks
    // every later one wrong. Returns the positions it cleared, in order.
    QList<int> EnforceOneRight();
};

class TQuestList : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TQuestList(QObject* parent = nullptr);
    ~TQuestList() override;

    int count() const { return int(m_quests.size()); }
    // A position outside the test throws TestPositionError.
    const TQuest* at(int index) const;
    const std::vector<std::unique_ptr<TQuest>>& quests() const { return m_quests; }
    int totalAnswers() const;

    // Appends a question at the end; returns its index.
    int append(std::unique_ptr<TQuest> quest);
    // Appends many questions with one model notification (used when a file is opened).
    void appendAll(std::vector<std::unique_ptr<TQuest>> quests);
    // Sets a question's text, which is also its display string.
    void setText(int index, const QString& text);
    // Removes the question's answers from the last to the first, then the question.
    void remove(int index);
    // Destroys every question and answer.
    void clear();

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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // Answers of question `quest` were added or removed.
    void answersReset(int quest);
    // The text or mark of one answer changed.
    void answerChanged(int quest, int answer);

private:
    TQuest* quest(int index);

    std::vector<std::unique_ptr<TQuest>> m_quests;
};
