// A fixture test's questions as plain values (texts and right flags), to
// compare field by field with what an importer reads from an exported file.
#pragma once

#include "testfile/testfile.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

struct PlainAnswer {
    QString text;
    bool right = false;
};

struct PlainQuestion {
    QString text;
    QList<PlainAnswer> answers;
    int rightCount() const
    {
        int n = 0;
        for (const PlainAnswer& a : answers)
            n += a.right ? 1 : 0;
        return n;
    }
};

// The model's questions as plain values.
inline QList<PlainQuestion> PlainQuestionsOf(const std::vector<std::unique_ptr<TQuest>>& quests)
{
    QList<PlainQuestion> questions;
    for (const auto& q : quests) {
        PlainQuestion question{q->Text, {}};
        for (const auto& a : q->Answers)
            question.answers << PlainAnswer{a->Text, a->IsRight};
        questions << question;
    }
    return questions;
}

// The questions of tests/data/NAME as the editor's reader sees them; title,
// if given, receives the test's title.
inline QList<PlainQuestion> FixtureQuestions(const QString& name, QString* title = nullptr)
{
    const TestFileRead read = ReadTestFile(QStringLiteral(VORKEL_TEST_DATA "/") + name);
    const QList<PlainQuestion> questions = PlainQuestionsOf(read.quests);
    if (title)
        *title = read.title;
    return questions;
}

// The questions as the editor's model holds them, to write as a test file.
inline std::vector<std::unique_ptr<TQuest>> QuestsOf(const QList<PlainQuestion>& questions)
{
    std::vector<std::unique_ptr<TQuest>> quests;
    for (const PlainQuestion& q : questions) {
        auto quest = std::make_unique<TQuest>(q.text);
        for (const PlainAnswer& a : q.answers) {
            auto answer = std::make_unique<TAnswer>(a.text);
            answer->IsRight = a.right;
            quest->appendAnswer(std::move(answer));
        }
        quests.push_back(std::move(quest));
    }
    return quests;
}
