// For the tests of commands that must leave the editor's test alone when they
// fail or are cancelled: a test typed by hand, and everything a user sees of
// it, to compare before and after.
#pragma once

#include "editorinput.h"
#include "mainwindowparts.h"
#include "testsummary.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

// Everything of the editor a user sees of the test: title, questions,
// selections, labels, editing box and the overview's lines.
inline QString EditorState(const QObject* m, const QObject* lister)
{
    return QStringList{edTitle(m)->text(),
                       Summary(questList(m)->quests()),
                       QString::number(SelectedRow(lbxQuests(m))),
                       QString::number(SelectedRow(lbxAnswers(m))),
                       RowTexts(lbxAnswers(m)).join(u'/'),
                       lbQuests(m)->text(),
                       lbAnswers(m)->text(),
                       moText(m)->toPlainText(),
                       RowTexts(lbxFull(lister)).join(u'/')}
        .join(QStringLiteral(" # "));
}

// A test typed by hand, unsaved: two questions, the second selected with its
// second answer, and a draft in the editing box.
inline void TypeUnsavedTest(const QWidget* m)
{
    edTitle(m)->setText(QStringLiteral("typed"));
    TypeQuestion(m, QStringLiteral("one"), {QStringLiteral("a"), QStringLiteral("b")}, 0);
    TypeQuestion(m, QStringLiteral("two"), {QStringLiteral("c"), QStringLiteral("d")}, 1);
    SelectRow(lbxAnswers(m), 1);
    moText(m)->setPlainText(QStringLiteral("draft"));
}
