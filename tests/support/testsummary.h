// A test in memory as one comparable line, for test assertions:
// questions separated by " ; ", each "text: answers", answers "+text" or "-text"
// separated by " | ".
#pragma once

#include "test/model.h"

#include <QStringList>

#include <memory>
#include <vector>

inline QString Summary(const std::vector<std::unique_ptr<TQuest>>& quests)
{
    QStringList parts;
    for (const auto& q : quests) {
        QStringList answers;
        for (const auto& a : q->Answers)
            answers << (a->IsRight ? u'+' : u'-') + a->Text;
        parts << q->Text + QStringLiteral(": ") + answers.join(QStringLiteral(" | "));
    }
    return parts.join(QStringLiteral(" ; "));
}

inline std::unique_ptr<TQuest> MakeQuest(const QString& text,
                                         std::initializer_list<std::pair<QString, bool>> answers)
{
    auto q = std::make_unique<TQuest>(text);
    for (const auto& [answerText, right] : answers) {
        auto a = std::make_unique<TAnswer>(answerText);
        a->IsRight = right;
        q->Answers.push_back(std::move(a));
    }
    return q;
}

// The example test of the file format: "Sample test" with two questions.
inline std::vector<std::unique_ptr<TQuest>> SampleQuests()
{
    std::vector<std::unique_ptr<TQuest>> quests;
    quests.push_back(MakeQuest(
        QStringLiteral("2 + 2 = ?"),
        {{QStringLiteral("3"), false}, {QStringLiteral("4"), true}, {QStringLiteral("5"), false}}));
    quests.push_back(MakeQuest(QStringLiteral("Capital of France?"),
                               {{QStringLiteral("Paris"), true}, {QStringLiteral("Lyon"), false}}));
    return quests;
}
