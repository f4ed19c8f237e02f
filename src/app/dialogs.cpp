/*
 * Answers the UserDialogs questions with real Qt dialogs: the three boxes are built by
 * MakePlainMessageBox and hold the caller in exec() until they are closed, while the two file
 * questions pass straight to the file dialog functions.
 */
#include "dialogs.h"

#include "filedialogs.h"
#include "plainmessagebox.h"
#include "program/appinfo.h"

#include <QMessageBox>

namespace
{

class QtDialogs final : public UserDialogs
{
public:
    void message(QWidget* parent, const QString& text) override
    {
        MakePlainMessageBox(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, parent)
            ->exec();
    }

    void error(QWidget* parent, const QString& text) override
    {
        MakePlainMessageBox(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok,
                            parent)
            ->exec();
    }

    bool askYesNo(QWidget* parent, const QString& text, const QString& caption) override
    {
        const auto box = MakePlainMessageBox(QMessageBox::NoIcon, caption, text,
                                             QMessageBox::Yes | QMessageBox::No, parent);
        box->setDefaultButton(QMessageBox::Yes);
        // Any result but Yes counts as no, closing the box with Escape included.
        return box->exec() == QMessageBox::Yes;
    }

    QString openFileName(QWidget* parent, const FileDialogSpec& spec) override
    {
        return AskOpenFileName(parent, spec);
    }

    QString saveFileName(QWidget* parent, const FileDialogSpec& spec) override
    {
        return AskSaveFileName(parent, spec);
    }
};

} // namespace

UserDialogs& RealDialogs()
{
    // Made at the first call and shared by all callers, who get a reference and must not delete
    // it.
    static QtDialogs real;
    return real;
}
