// An error that a command does not catch ends that command and is shown in
// the error box; the program goes on, and nothing the command did before the
// error is undone.
#pragma once

#include <QString>

#include <exception>
#include <utility>

class QWidget;

// Shows an error that reached a command's edge (or the event loop's) in the
// error box over `window`.
void ShowUncaughtError(QWidget* window, const std::exception& error);
void ShowUncaughtError(QWidget* window);

// Runs one command under the rule above.
template <typename F> void RunCommand(QWidget* window, F&& command)
{
    try {
        std::forward<F>(command)();
    } catch (const std::exception& error) {
        ShowUncaughtError(window, error);
    } catch (...) {
        ShowUncaughtError(window);
    }
}

// A slot that runs `command` under the rule above, for connecting to signals.
template <typename F> auto Guarded(QWidget* window, F command)
{
    return [window, command] { RunCommand(window, command); };
}
