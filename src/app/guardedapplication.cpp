#include "guardedapplication.h"

#include "commandguard.h"

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    RunCommand(activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
