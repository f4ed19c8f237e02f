// Putting a whole test into the main window as the user does, and the test the
// window holds as one comparable text.
#pragma once

#include "editorinput.h"
#include "fakedialogs.h"
#include "fixturequestions.h"
#include "mainwindowparts.h"
#include "test/model.h"
#include "testfile/testfile.h"
#include "testsummary.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using Answer = TAnswer;
using Question = TQuest;
using Questions = TQuests;

// Puts the test in the editor as the user does: the title typed, the
// questions from a file through File > Open. A question without answers
// cannot stand in a file before others; it is read with a stand-in answer,
// which is then deleted with --Answer.
inline void putTest(const QObject* main, FakeDialogs& dialogs, const QString& title,
                    const Questions& questions)
{
    if (!questions.isEmpty()) {
        TQuests quests = questions;
        for (TQuest& quest : quests)
            if (quest.answerCount() == 0)
                quest.appendAnswer(TAnswer(QStringLiteral("stand-in")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("put.xtest"));
        QString error;
        if (!WriteTestFile(path, title, quests, &error))
            qFatal("test file not written: %s", qPrintable(error));
        dialogs.openAnswers << path;
        mmOpen(main)->trigger();
        for (int i = 0; i < questions.size(); ++i) {
            if (!questions[i].Answers.isEmpty())
                continue;
            SelectRow(lbxQuests(main), i);
            SelectRow(lbxAnswers(main), 0);
            btDelAnswer(main)->click();
        }
    }
    edTitle(main)->setText(title);
    if (questList(main)->count() != int(questions.size()) || !dialogs.messages.isEmpty())
        qFatal("the test was not put in the editor");
}

// Everything the editor holds of the test, to see that a command left it alone.
inline QString snapshot(const QObject* main)
{
    return testDocument(main)->title() + u'\n' + Summary(questList(main)->quests());
}
