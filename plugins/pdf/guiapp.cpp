/*
 * Creates an application object only when the process has none; an existing one is used as it is.
 */
#include "guiapp.h"

GuiForPrinting::GuiForPrinting()
{
    if (!QCoreApplication::instance())
        m_own = std::make_unique<QGuiApplication>(m_argc, m_argv);
}

GuiForPrinting::~GuiForPrinting() = default;

bool GuiForPrinting::ready() const
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
