#include "dialogs.h"

#include "appinfo.h"
#include "filedialogs.h"

#include <QMessageBox>

namespace
{

class QtDialogs final : public UserDialogs
{
public:
    void message(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, parent);
        box.exec();
    }

    void error(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, parent);
        box.exec();
    }

    bool askYesNo(QWidget* parent, const QString& text, const QString& caption) override
    {
        QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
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

UserDialogs*& installed()
{
    static UserDialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

UserDialogs& Dialogs()
{
    static QtDialogs real;
    return installed() ? *installed() : real;
}

void SetDialogs(UserDialogs* dialogs)
{
    installed() = dialogs;
}
