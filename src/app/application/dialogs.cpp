/*
 * Answers the UserDialogs interface with real Qt boxes and file dialogs. The short boxes are built
 * by MakePlainMessageBox and differ in icon, caption and buttons, while the file dialogs and the
 * long message are handed on to their own functions. The class holds no state, so one shared
 * object serves every window.
 */
#include "application/dialogs.h"

#include "filedialogs.h"
#include "longmessagebox.h"
#include "plainmessagebox.h"
#include "program/appinfo.h"

#include <QMessageBox>
#include <QPushButton>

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
        // Anything but Yes gives false, closing the box with Escape included.
        return box->exec() == QMessageBox::Yes;
    }

    int choose(QWidget* parent, const QString& text, const QStringList& buttons,
               bool withCancel) override
    {
        const auto box =
            MakePlainMessageBox(QMessageBox::NoIcon, ApplicationTitle(), text,
                                withCancel ? QMessageBox::Cancel : QMessageBox::NoButton, parent);
        // Kept in the caller's order, since the box may lay its buttons out differently on each
        // desktop.
        QList<QAbstractButton*> added;
        for (const QString& caption : buttons)
            added << box->addButton(caption, QMessageBox::AcceptRole);
        if (!added.isEmpty())
            box->setDefaultButton(qobject_cast<QPushButton*>(added.first()));
        box->exec();
        // What exec() returns means nothing for buttons of one's own, so the clicked one is looked
        // up. Cancel is not in the list, which gives -1.
        return int(added.indexOf(box->clickedButton()));
    }

    QString openFileName(QWidget* parent, const FileDialogSpec& spec) override
    {
        return AskOpenFileName(parent, spec);
    }

    QString saveFileName(QWidget* parent, const FileDialogSpec& spec) override
    {
        return AskSaveFileName(parent, spec);
    }

    void longMessage(QWidget* parent, const QString& intro, const QString& text) override
    {
        ShowLongMessage(parent, intro, text);
    }
};

} // namespace

UserDialogs& RealDialogs()
{
    // Built at the first call and kept until the program ends; callers must not delete it.
    static QtDialogs real;
    return real;
}
