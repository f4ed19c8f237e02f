/*
 * Delivers each event through RunCommand, whose error box is that of the editor a living
 * ErrorBoxOf has registered, or else the real one.
 */
#include "application/guardedapplication.h"

#include "application/commandguard.h"
#include "application/dialogs.h"
#include "application/vorkelapp.h"

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the handler throws, so the event then counts as unhandled.
    bool handled = false;
    RunCommand(m_editor ? m_editor->Dialogs() : RealDialogs(), activeWindow(),
               [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

GuardedApplication::ErrorBoxOf::ErrorBoxOf(GuardedApplication& app, const VorkelApp& editor)
    : m_app(app)
{
    m_app.m_editor = &editor;
}

GuardedApplication::ErrorBoxOf::~ErrorBoxOf()
{
    m_app.m_editor = nullptr;
}
