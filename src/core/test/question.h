// One question of a test and its answers, as plain values: the one type that
// the model, the test file, the wire to the plugin helpers, the import, the
// recovery copy and the tool all hold.
//
// Each type lists its fields once, in fields(visit, self), in the order the
// wire carries them. Whatever walks every field (the wire's writer and
// reader, the import's limits, the line-break rule of imported texts) walks
// that list, so a field added there travels everywhere without a conversion
// to update. Copying and comparing are the members' own.
#pragma once

#include <QList>
#include <QString>

#include <stdexcept>
#include <utility>

class TAnswer
{
public:
    TAnswer() = default;
    // Not explicit: a question's answers can be written as {{"text", true}, ...}.
    TAnswer(QString text, bool isRight = false) : Text(std::move(text)), IsRight(isRight) {}

    QString Text;
    bool IsRight = false;

    template <typename Visit, typename Self> static void fields(Visit& visit, Self& self)
    {
        visit(self.Text);
        visit(self.IsRight);
    }
    bool operator==(const TAnswer&) const = default;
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
    TQuest() = default;
    explicit TQuest(QString text) : Text(std::move(text)) {}
    // Not explicit: a test's questions can be written as {{"text", {answers}}, ...}.
    TQuest(QString text, QList<TAnswer> answers)
        : Text(std::move(text)), Answers(std::move(answers))
    {
    }

    QString Text;
    QList<TAnswer> Answers;

    template <typename Visit, typename Self> static void fields(Visit& visit, Self& self)
    {
        visit(self.Text);
        visit(self.Answers);
    }
    bool operator==(const TQuest&) const = default;

    int answerCount() const { return int(Answers.size()); }
    // A position outside the answers throws TestPositionError.
    const TAnswer* answerAt(int index) const;
    TAnswer* answerAt(int index);
    // Appends answer; returns it, good until the next change of the answers.
    TAnswer* appendAnswer(TAnswer answer)
    {
        Answers.push_back(std::move(answer));
        return &Answers.back();
    }
    // Removes the answer at index.
    void deleteAnswer(int index);
    // The one-right rule: keeps the first right answer in list order and marks
    // every later one wrong. Returns the positions it cleared, in order.
    QList<int> EnforceOneRight();
};

// The questions of a test, in order.
//
// A QList: a copy of the test (the recovery copy's, an export's) shares the
// questions until one side changes them.
using TQuests = QList<TQuest>;

// Throws TestPositionError unless 0 <= index < count: "Question 4 does not
// exist: the test has 3 questions." (item "Question", holder "test").
qsizetype CheckedPosition(int index, qsizetype count, const char* item, const char* holder);

// Calls apply on every text of the questions (each question's and each
// answer's, whatever fields they gain), through the types' field lists.
template <typename Apply> void ForEachText(TQuests& quests, Apply apply)
{
    struct Visit {
        Apply& apply;
        void operator()(QString& text) { apply(text); }
        void operator()(bool&) {}
        void operator()(QList<TAnswer>& answers)
        {
            for (TAnswer& answer : answers)
                TAnswer::fields(*this, answer);
        }
    } visit{apply};
    for (TQuest& quest : quests)
        TQuest::fields(visit, quest);
}
