// Every message box and file dialog the windows show goes through here, so
// that tests can answer them without showing anything.
#pragma once

#include "program/filedialogspec.h"

#include <QString>
#include <QStringList>

class QWidget;

class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // The plain message box: text, OK, no icon, the application title as caption.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The error box: text, error icon, OK, the application title as caption.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // Yes/No box without icon, Yes the default; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text, const QString& caption) = 0;
    // A question with buttons of the program's own, the first the default, and
    // when withCancel the toolkit's Cancel button; no icon, the application
    // title as caption. The position of the button chosen in buttons, or -1
    // for Cancel, Escape or the close box.
    virtual int choose(QWidget* parent, const QString& text, const QStringList& buttons,
                       bool withCancel) = 0;
    // The chosen path, or an empty string when the user cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogSpec& spec) = 0;
    // Asks before replacing an existing file; empty when cancelled.
    virtual QString saveFileName(QWidget* parent, const FileDialogSpec& spec) = 0;
    // A message of many lines: intro above text, which scrolls; plain text,
    // OK, the application title as caption.
    virtual void longMessage(QWidget* parent, const QString& intro, const QString& text) = 0;
};

// The real Qt boxes and dialogs. The windows reach them through their
// application object, where a test puts answers of its own instead.
UserDialogs& RealDialogs();
