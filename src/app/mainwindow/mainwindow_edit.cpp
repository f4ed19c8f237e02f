// The editing commands, the question view refresh with the one-right rule,
// and the key releases that run the commands' actions.
#include "mainwindow/mainwindow.h"

#include "application/dialogs.h"
#include "application/vorkelapp.h"
#include "overview/lister.h"
#include "program/keycommands.h"
#include "test/model.h"
#include "texts/interlang.h"
#include "uniformlistview.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

void TfmMain::lbxQuestsClick()
{
    const int i = selectedQuestIndex();
    const int n = questList->count();
    lbQuests->setText(
        QStringLiteral("%1: %2 / %3").arg(m_app.Lang()->CaptionlbQuests).arg(i + 1).arg(n));
    if (i < 0) {
        emptyAnswerView();
        lbAnswers->setText(m_app.Lang()->CaptionlbAnswers + QStringLiteral(":"));
        RefreshOverview();
        return;
    }
    const TQuest* q = questList->at(i);
    moText->setPlainText(q->Text);
    lbAnswers->setText(
        QStringLiteral("%1: %2").arg(m_app.Lang()->CaptionlbAnswers).arg(q->answerCount()));
    // One right answer at most: the rule is the test's own; the list shows
    // the question as the rule leaves it, then the message follows.
    const bool cleared = mmOneRight->isChecked() && !questList->EnforceOneRight(i).isEmpty();
    showAnswersOf(i);
    if (cleared)
        m_app.Dialogs().message(this, m_app.Lang()->TextAlert1);
    RefreshOverview();
}

void TfmMain::lbxAnswersClick()
{
    const int k = selectedAnswerIndex();
    const TQuest* q = selectedQuest();
    if (k < 0 || !q || k >= q->answerCount())
        return;
    moText->setPlainText(q->answerAt(k)->Text);
    RefreshOverview();
}

void TfmMain::btAddQuestClick()
{
    const QString t = editorText();
    if (t.isEmpty())
        return;
    const int row = questList->append(TQuest(t));
    selectQuest(row);
    lbxQuestsClick();
}

void TfmMain::btDelQuestClick()
{
    const int i = selectedQuestIndex();
    if (i < 0)
        return;
    // The answer view refers to this question's answers: empty it first.
    emptyAnswerView();
    removeQuest(i);
    lbxQuestsClick();
}

void TfmMain::btSaveQuestClick()
{
    const QString t = editorText();
    const int i = selectedQuestIndex();
    if (t.isEmpty() || i < 0)
        return;
    questList->setText(i, t);
    lbxQuestsClick();
}

void TfmMain::btAddAnswerClick()
{
    const int i = selectedQuestIndex();
    if (i < 0)
        return;
    const QString t = editorText();
    if (t.isEmpty())
        return;
    questList->appendAnswer(i, t);
    lbxQuestsClick();
}

void TfmMain::btDelAnswerClick()
{
    const int i = selectedQuestIndex();
    const int k = selectedAnswerIndex();
    if (i < 0 || k < 0)
        return;
    emptyAnswerView();
    questList->deleteAnswer(i, k);
    lbxQuestsClick();
}

void TfmMain::btSaveAnswerClick()
{
    const QString t = editorText();
    const int k = selectedAnswerIndex();
    const int i = selectedQuestIndex();
    if (t.isEmpty() || k < 0 || i < 0)
        return;
    // The answer's line follows in place; it stays selected.
    questList->setAnswerText(i, k, t);
    lbxAnswersClick();
}

void TfmMain::btSetRightClick()
{
    const int k = selectedAnswerIndex();
    const int i = selectedQuestIndex();
    if (k < 0 || i < 0)
        return;
    questList->toggleRight(i, k);
    lbxQuestsClick();
}

void TfmMain::mmOneRightClick()
{
    // Qt has flipped the option already (the item is checkable).
    lbxQuestsClick();
}

void TfmMain::moTextKeyUp(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    runKeyCommand(RecogniseKeyCommand(event->key(), event->modifiers(), event->nativeScanCode(),
                                      KeyPlace::Editor));
}

bool TfmMain::moTextKeyDown(QKeyEvent* event) const
{
    // The box reacts to a command key as a plain multi-line box does: a
    // character the key carries is typed (the keypad's plus), and Ctrl+A
    // selects, but no other command key edits the text before its release
    // runs the command (Qt's X11 bindings delete a character on Ctrl+D).
    return editorSkipsKeyPress(RecogniseKeyCommand(event->key(), event->modifiers(),
                                                   event->nativeScanCode(), KeyPlace::Editor));
}

void TfmMain::lbxAnswersKeyUp(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    runKeyCommand(RecogniseKeyCommand(event->key(), event->modifiers(), event->nativeScanCode(),
                                      KeyPlace::AnswerList));
}

void TfmMain::RefreshOverview()
{
    // The overview's list follows the test by itself, one change at a time;
    // what is left of the refresh is the focus.
    if (!ListerReady())
        return;
    moText->setFocus();
    moText->selectAll();
}

void TfmMain::ToggleOverview()
{
    m_app.fmLister()->setVisible(!m_app.fmLister()->isVisible());
    const QRect outer = frameGeometry();
    m_app.fmLister()->PlaceBeside(outer.top(), outer.left() + outer.width(), outer.height());
    activateWindow();
}

void TfmMain::mmViewListClick()
{
    ToggleOverview();
}
