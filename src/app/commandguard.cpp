#include "commandguard.h"

#include "dialogs.h"

#include <QScopedValueRollback>
#include <QtGlobal>

namespace
{

// The text shown when an error carries no message of its own.
QString unknownErrorText()
{
    return QStringLiteral("An unknown error ended the command.");
}

void show(UserDialogs& dialogs, QWidget* window, const QString& text)
{
    // An error raised while the box for an earlier one is open (a repaint
    // behind it, say) would open boxes without end; it goes to the terminal.
    static bool showing = false;
    if (showing) {
        qWarning("%s", qUtf8Printable(text));
        return;
    }
    const QScopedValueRollback guard(showing, true);
    dialogs.error(window, text);
}

} // namespace

void ShowUncaughtError(UserDialogs& dialogs, QWidget* window, const std::exception& error)
{
    const QString what = QString::fromLocal8Bit(error.what());
    show(dialogs, window, what.isEmpty() ? unknownErrorText() : what);
}

void ShowUncaughtError(UserDialogs& dialogs, QWidget* window)
{
    show(dialogs, window, unknownErrorText());
}
