#include "filedialogs.h"

#include "plainmessagebox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace
{

void prepare(QFileDialog& dialog, const FileDialogSpec& spec, const DialogAttach& attach)
{
    dialog.setNameFilters(spec.filters);
    if (!spec.filters.isEmpty())
        dialog.selectNameFilter(spec.filters.first());
    dialog.setDefaultSuffix(spec.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setFileMode(QFileDialog::AnyFile); // an open dialog's file need not exist
    if (attach)
        attach(&dialog);
}

// Desktop dialogs may ignore the default suffix; add it to a name typed
// without an extension.
QString withDefaultSuffix(const QString& path, const FileDialogSpec& spec)
{
    if (path.isEmpty() || spec.defaultSuffix.isEmpty() || QFileInfo(path).fileName().contains(u'.'))
        return path;
    return path + u'.' + spec.defaultSuffix;
}

QString first(const QFileDialog& dialog)
{
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

bool confirmReplace(QWidget* parent, const FileDialogSpec& spec, const QString& path,
                    const DialogAttach& attach)
{
    const auto box =
        MakePlainMessageBox(QMessageBox::Question, spec.title,
                            QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                .arg(QFileInfo(path).fileName()),
                            QMessageBox::Yes | QMessageBox::No, parent);
    if (attach)
        attach(box.get());
    return box->exec() == QMessageBox::Yes;
}

} // namespace

QString AskOpenFileName(QWidget* parent, const FileDialogSpec& spec, const DialogAttach& attach)
{
    QFileDialog dialog(parent, spec.title, spec.initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    prepare(dialog, spec, attach);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QString path = first(dialog);
    // A name that exists as typed is opened as typed.
    return QFileInfo::exists(path) ? path : withDefaultSuffix(path, spec);
}

QString AskSaveFileName(QWidget* parent, const FileDialogSpec& spec, const DialogAttach& attach)
{
    QFileDialog dialog(parent, spec.title, spec.initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    prepare(dialog, spec, attach);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QString typed = first(dialog);
        QString path = withDefaultSuffix(typed, spec);
        // The dialog asked about the name as typed; the completed name may
        // be another, existing file.
        if (path == typed || !QFileInfo::exists(path) || confirmReplace(parent, spec, path, attach))
            return path;
    }
}
