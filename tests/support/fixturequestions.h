// A fixture test's questions as plain values (texts and right flags), to
// compare field by field with what an importer reads from an exported file.
#pragma once

#include "testfile/testfile.h"

#include <QList>
#include <QString>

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

// The questions of tests/data/NAME as the editor's reader sees them; title,
// if given, receives the test's title.
inline QList<PlainQuestion> FixtureQuestions(const QString& name, QString* title = nullptr)
{
    const TestFileRead read = ReadTestFile(QStringLiteral(VORKEL_TEST_DATA "/") + name);
    QList<PlainQuestion> questions;
    for (const auto& q : read.quests) {
        PlainQuestion question{q->Text, {}};
        for (const auto& a : q->Answers)
            question.answers << PlainAnswer{a->Text, a->IsRight};
        questions << question;
    }
    if (title)
        *title = read.title;
    return questions;
}
