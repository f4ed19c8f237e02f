// Typing a test into the main window as a user would, through its buttons.
#pragma once

#include "mainwindowparts.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

// Selects a row of a list as a click on it would (-1: none).
inline void SelectRow(QAbstractItemView* list, int row)
{
    list->setCurrentIndex(row < 0 ? QModelIndex() : list->model()->index(row, 0));
}

// The lines a list shows, in order.
inline QStringList RowTexts(const QAbstractItemView* list)
{
    QStringList lines;
    const QAbstractItemModel* model = list->model();
    for (int i = 0; i < model->rowCount(); ++i)
        lines << model->index(i, 0).data().toString();
    return lines;
}

// Types a question and then each answer into the editing box, adding them with
// the buttons; marks answer `right` when it is not -1.
inline void TypeQuestion(const QWidget* m, const QString& text, const QStringList& answers = {},
                         int right = -1)
{
    moText(m)->setPlainText(text);
    btAddQuest(m)->click();
    for (const QString& a : answers) {
        moText(m)->setPlainText(a);
        btAddAnswer(m)->click();
    }
    if (right >= 0) {
        SelectRow(lbxAnswers(m), right);
        btSetRight(m)->click();
    }
}
