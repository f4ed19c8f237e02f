#include "dialogs.h"

#include "appinfo.h"

#include <QFileDialog>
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
        QFileDialog dialog(parent, spec.title, spec.initialFolder);
        prepare(dialog, spec);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile); // the chosen file need not exist
        return dialog.exec() == QDialog::Accepted ? first(dialog) : QString();
    }

    QString saveFileName(QWidget* parent, const FileDialogSpec& spec) override
    {
        QFileDialog dialog(parent, spec.title, spec.initialFolder);
        prepare(dialog, spec);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        return dialog.exec() == QDialog::Accepted ? first(dialog) : QString();
    }

private:
    static void prepare(QFileDialog& dialog, const FileDialogSpec& spec)
    {
        dialog.setNameFilters(spec.filters);
        if (!spec.filters.isEmpty())
            dialog.selectNameFilter(spec.filters.first());
        dialog.setDefaultSuffix(spec.defaultSuffix);
        dialog.setOption(QFileDialog::ReadOnly, false);
    }

    static QString first(const QFileDialog& dialog)
    {
        const QStringList files = dialog.selectedFiles();
        return files.isEmpty() ? QString() : files.first();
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
