// An error that a command does not catch ends that command and is shown in
// the error box; the program goes on, and nothing the command did before the
// error is undone.
#pragma once

#include <QString>

#include <exception>
#include <utility>

class QWidget;
class UserDialogs;

// Shows an error that reached a command's edge (or the event loop's) in the
// error box over `window`.
void ShowUncaughtError(UserDialogs& dialogs, QWidget* window, const std::exception& error);
void ShowUncaughtError(UserDialogs& dialogs, QWidget* window);

// Runs one command under the rule above.
template <typename F> void RunCommand(UserDialogs& dialogs, QWidget* window, F&& command)
{
    try {
        std::forward<F>(command)();
    } catch (const std::exception& error) {
        ShowUncaughtError(dialogs, window, error);
    } catch (...) {
        ShowUncaughtError(dialogs, window);
    }
}
