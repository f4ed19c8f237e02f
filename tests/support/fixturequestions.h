// A fixture test's questions, to compare field by field with what an
// importer reads from an exported file.
#pragma once

#include "test/question.h"
#include "testfile/testfile.h"

#include <QString>

// How many of the question's answers are marked right.
inline int RightCount(const TQuest& question)
{
    int n = 0;
    for (const TAnswer& a : question.Answers)
        n += a.IsRight ? 1 : 0;
    return n;
}

// The questions of tests/data/NAME as the editor's reader sees them; title,
// if given, receives the test's title.
inline TQuests FixtureQuestions(const QString& name, QString* title = nullptr)
{
    TestFileRead read = ReadTestFile(QStringLiteral(VORKEL_TEST_DATA "/") + name);
    if (title)
        *title = read.title;
    return std::move(read.quests);
}
