// The test in memory: questions with their ordered answers.
//
// The question list owns its questions and each question owns its answers; an
// answer or question is destroyed exactly when it leaves the test. The list is
// also the item model behind the question list box, so adding, renaming and
// removing questions update the view without copying the test into widgets.
#pragma once

#include <QAbstractListModel>
#include <QString>

#include <memory>
#include <vector>

class TAnswer
{
public:
    explicit TAnswer(QString text) : Text(std::move(text)) {}

    QString Text;
    bool IsRight = false;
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
    TAnswer* answerAt(int index) const { return Answers.at(size_t(index)).get(); }
    TAnswer* appendAnswer(std::unique_ptr<TAnswer> answer);
    // Removes and destroys the answer at index.
    void deleteAnswer(int index);
};

class TQuestList : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TQuestList(QObject* parent = nullptr);
    ~TQuestList() override;

    int count() const { return int(m_quests.size()); }
    TQuest* at(int index) const { return m_quests.at(size_t(index)).get(); }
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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::unique_ptr<TQuest>> m_quests;
};
