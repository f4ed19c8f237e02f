#include "application/commandguard.h"

#include "application/dialogs.h"
#include "test/model.h"

#include <QLoggingCategory>
#include <QScopedValueRollback>
#include <QtGlobal>

#include <new>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcCommands, "vorkel.commands")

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
    // A check of the library's own (a position out of range, a length too
    // large) names its internals, which tell the user nothing: the box says
    // what happened, the log keeps the cause. The test's own checks and the
    // errors of the world (a full disk) speak the user's words already.
    if (dynamic_cast<const std::bad_alloc*>(&error)) {
        qCWarning(lcCommands) << "Out of memory:" << what;
        show(dialogs, window, QStringLiteral("There was not enough memory to finish the command."));
        return;
    }
    if (dynamic_cast<const std::logic_error*>(&error) &&
        !dynamic_cast<const TestPositionError*>(&error)) {
        qCWarning(lcCommands) << "A command failed a check of its own:" << what;
        show(dialogs, window,
             QStringLiteral("The command stopped on an error in the program; what it did before "
                            "stays done."));
        return;
    }
    show(dialogs, window, what.isEmpty() ? unknownErrorText() : what);
}

void ShowUncaughtError(UserDialogs& dialogs, QWidget* window)
{
    show(dialogs, window, unknownErrorText());
}
