#include "dialogs.h"

#include "appinfo.h"
#include "plainmessagebox.h"

#include <QFileDialog>
#include <QFileInfo>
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
        return box->exec() == QMessageBox::Yes;
    }

    QString openFileName(QWidget* parent, const FileDialogSpec& spec) override
    {
        QFileDialog dialog(parent, spec.title, spec.initialFolder);
        prepare(dialog, spec);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile); // the chosen file need not exist
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QString path = first(dialog);
        // A name that exists as typed is opened as typed.
        return QFileInfo::exists(path) ? path : withDefaultSuffix(path, spec);
    }

    QString saveFileName(QWidget* parent, const FileDialogSpec& spec) override
    {
        QFileDialog dialog(parent, spec.title, spec.initialFolder);
        prepare(dialog, spec);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        for (;;) {
            if (dialog.exec() != QDialog::Accepted)
                return QString();
            const QString typed = first(dialog);
            const QString path = withDefaultSuffix(typed, spec);
            // The dialog asked about the name as typed; the completed name may
            // be another, existing file.
            if (path == typed || !QFileInfo::exists(path) || askReplace(parent, spec, path))
                return path;
        }
    }

private:
    static bool askReplace(QWidget* parent, const FileDialogSpec& spec, const QString& path)
    {
        const auto box =
            MakePlainMessageBox(QMessageBox::Question, spec.title,
                                QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                    .arg(QFileInfo(path).fileName()),
                                QMessageBox::Yes | QMessageBox::No, parent);
        return box->exec() == QMessageBox::Yes;
    }

    static void prepare(QFileDialog& dialog, const FileDialogSpec& spec)
    {
        dialog.setNameFilters(spec.filters);
        if (!spec.filters.isEmpty())
            dialog.selectNameFilter(spec.filters.first());
        dialog.setDefaultSuffix(spec.defaultSuffix);
        dialog.setOption(QFileDialog::ReadOnly, false);
    }

    // Desktop dialogs may ignore the default suffix; add it to a name typed
    // without an extension.
    static QString withDefaultSuffix(const QString& path, const FileDialogSpec& spec)
    {
        if (path.isEmpty() || spec.defaultSuffix.isEmpty() ||
            QFileInfo(path).fileName().contains(u'.'))
            return path;
        return path + u'.' + spec.defaultSuffix;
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
