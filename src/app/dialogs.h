// Every message box and file dialog the windows show goes through here, so
// that tests can answer them without showing anything.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a file dialog is asked with: the settings of one of the main window's
// file dialog components (odOpen, sdSave, sdExport).
struct FileDialogSpec {
    QString title;
    // Qt name filters, e.g. "XML Test File (*.xtest)"; the first is preselected.
    QStringList filters;
    // Added to a typed name without an extension (no dot).
    QString defaultSuffix;
    QString initialFolder;
};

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
    // The chosen path, or an empty string when the user cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogSpec& spec) = 0;
    // Asks before replacing an existing file; empty when cancelled.
    virtual QString saveFileName(QWidget* parent, const FileDialogSpec& spec) = 0;
};

// The dialogs in force: the real Qt dialogs unless a test has set its own.
UserDialogs& Dialogs();
// Tests install their own answers; nullptr restores the real dialogs.
void SetDialogs(UserDialogs* dialogs);
