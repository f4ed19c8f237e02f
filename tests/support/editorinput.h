// Typing a test into the main window as a user would, through its buttons.
#pragma once

#include "mainwindow.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

// Types a question and then each answer into the editing box, adding them with
// the buttons; marks answer `right` when it is not -1.
inline void TypeQuestion(TfmMain* m, const QString& text, const QStringList& answers = {},
                         int right = -1)
{
    m->moText->setPlainText(text);
    m->btAddQuest->click();
    for (const QString& a : answers) {
        m->moText->setPlainText(a);
        m->btAddAnswer->click();
    }
    if (right >= 0) {
        m->lbxAnswers->setCurrentRow(right);
        m->btSetRight->click();
    }
}
