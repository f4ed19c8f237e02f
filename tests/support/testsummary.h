// A test in memory as one comparable line, for test assertions:
// questions separated by " ; ", each "text: answers", answers "+text" or "-text"
// separated by " | ".
#pragma once

#include "test/question.h"

#include <QStringList>

inline QString Summary(const TQuests& quests)
{
    QStringList parts;
    for (const TQuest& q : quests) {
        QStringList answers;
        for (const TAnswer& a : q.Answers)
            answers << (a.IsRight ? u'+' : u'-') + a.Text;
        parts << q.Text + QStringLiteral(": ") + answers.join(QStringLiteral(" | "));
    }
    return parts.join(QStringLiteral(" ; "));
}

inline TQuest MakeQuest(const QString& text, std::initializer_list<TAnswer> answers)
{
    return TQuest(text, answers);
}

// The example test of the file format: "Sample test" with two questions.
inline TQuests SampleQuests()
{
    TQuests quests;
    quests.push_back(MakeQuest(
        QStringLiteral("2 + 2 = ?"),
        {{QStringLiteral("3"), false}, {QStringLiteral("4"), true}, {QStringLiteral("5"), false}}));
    quests.push_back(MakeQuest(QStringLiteral("Capital of France?"),
                               {{QStringLiteral("Paris"), true}, {QStringLiteral("Lyon"), false}}));
    return quests;
}
