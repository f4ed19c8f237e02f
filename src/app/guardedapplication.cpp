/*
 * Delivers each event inside RunCommand, so an escaping exception goes to errorDialogs, or without
 * one to RealDialogs.
 */
#include "guardedapplication.h"

#include "commandguard.h"
#include "dialogs.h"

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    RunCommand(errorDialogs ? *errorDialogs : RealDialogs(), activeWindow(),
               [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
