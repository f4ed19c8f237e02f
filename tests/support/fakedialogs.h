// Answers the program's message boxes and file dialogs in tests, and records
// what was shown. Handed to the windows through WindowsFixture (or set as the
// dialogs of an application object directly).
#pragma once

#include "application/dialogs.h"

#include <QQueue>
#include <QStringList>

class FakeDialogs final : public UserDialogs
{
public:
    // What was shown, in order.
    QStringList messages;
    QStringList errors;
    QStringList questions; // "caption|text"
    QStringList choices;   // "text|button|button..." and "|Cancel" when offered
    QList<FileDialogSpec> openSpecs;
    QList<FileDialogSpec> saveSpecs;
    QStringList longMessages; // "intro|text"

    // Answers, taken in order; when a queue is empty: Yes, and a cancelled dialog.
    QQueue<bool> yesNoAnswers;
    // Positions of the buttons chosen, -1 for Cancel; when empty: the second
    // button (Discard, in the program's questions).
    QQueue<int> choiceAnswers;
    QQueue<QString> openAnswers;
    QQueue<QString> saveAnswers;

    void message(QWidget*, const QString& text) override { messages << text; }
    void error(QWidget*, const QString& text) override { errors << text; }
    bool askYesNo(QWidget*, const QString& text, const QString& caption) override
    {
        questions << caption + QLatin1Char('|') + text;
        return yesNoAnswers.isEmpty() ? true : yesNoAnswers.dequeue();
    }
    int choose(QWidget*, const QString& text, const QStringList& buttons, bool withCancel) override
    {
        choices << QStringList{text, buttons.join(u'|')}.join(u'|') +
                       (withCancel ? QStringLiteral("|Cancel") : QString());
        return choiceAnswers.isEmpty() ? 1 : choiceAnswers.dequeue();
    }
    QString openFileName(QWidget*, const FileDialogSpec& spec) override
    {
        openSpecs << spec;
        return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
    }
    QString saveFileName(QWidget*, const FileDialogSpec& spec) override
    {
        saveSpecs << spec;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    }
    void longMessage(QWidget*, const QString& intro, const QString& text) override
    {
        longMessages << intro + QLatin1Char('|') + text;
    }
};
