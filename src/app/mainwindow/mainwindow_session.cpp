// The settings handlers, the exit query and the about message; and the
// handlers of the Language, Export and Import menus. The settings file, the menus and
// the export belong to collaborators; these handlers hand the work on.
#include "mainwindow/mainwindow.h"

#include "application/dialogs.h"
#include "application/vorkelapp.h"
#include "mainwindow/languagemenu.h"
#include "mainwindow/recoverycopy.h"
#include "mainwindow/sessionsettings.h"
#include "pluginmenus/aboutplugins.h"
#include "pluginmenus/importmenu.h"
#include "pluginmenus/pluginmenu.h"
#include "program/appinfo.h"
#include "test/document.h"
#include "texts/interlang.h"

void TfmMain::ReadStartSettings()
{
    m_session->ReadStartSettings();
}

void TfmMain::FormActivate()
{
    if (!FirstActivation)
        return;
    // Cleared before the overview is shown: showing it activates this window
    // again, and that activation must not come back here.
    FirstActivation = false;
    // ViewList waits for the first activation: the overview window exists only
    // after the main window, and is placed beside it once it is on screen.
    if (m_session->ReadViewList() != mmViewList->isChecked())
        ToggleOverview();
}

void TfmMain::FormCloseQuery(bool& CanClose)
{
    // Unsaved changes are asked about instead of the exit: one question.
    if (m_test->unsaved())
        CanClose = MayDiscardChanges();
    else
        CanClose = m_app.Dialogs().askYesNo(this, m_app.Lang()->TextExitQuery,
                                            m_app.Lang()->TextExitWarning);
    // Written now, while the overview still shows whether it was shown.
    if (CanClose) {
        WriteSettings();
        m_recovery->removeNow();
    }
}

void TfmMain::WriteSettings()
{
    m_session->WriteSettings();
}

void TfmMain::mmExitClick()
{
    close();
}

void TfmMain::mmAboutClick()
{
    m_app.Dialogs().message(this,
                            ApplicationTitle() + QStringLiteral("\r\n") + m_app.Lang()->TextAbout);
}

void TfmMain::FillLanguageMenu()
{
    m_languages->FillLanguageMenu();
}

void TfmMain::ExpandPlugins()
{
    m_plugins->ExpandPlugins();
    m_imports->ExpandPlugins(m_plugins->nameQuery());
}

void TfmMain::CollectPluginNames(QDeadlineTimer deadline)
{
    m_plugins->CollectPluginNames(deadline);
}

void TfmMain::mmPluginsInfoClick()
{
    m_app.fmPlugins()->ShowInstalledPlugins(m_app.programPaths, m_app.PluginPaths());
}
