/*
 * Carries three choices between the settings file and the window's own items, keeping no copy: the
 * checked items are the state. Reading is split in two, as ReadStartSettings applies two choices
 * at once while ReadViewList only returns the third and leaves acting on it to the caller.
 */
#include "mainwindow/sessionsettings.h"

#include "application/dialogs.h"
#include "application/vorkelapp.h"
#include "mainwindow/languagemenu.h"
#include "testfile/filelog.h"
#include "texts/settings.h"

#include <QAction>
#include <QWidget>

// Being a child of window, this object is deleted with it; the items and the menu are only
// borrowed.
SessionSettings::SessionSettings(VorkelApp& app, QWidget* window, QAction* viewList,
                                 QAction* oneRight, LanguageMenu* languages)
    : QObject(window), m_app(app), m_window(window), m_viewList(viewList), m_oneRight(oneRight),
      m_languages(languages)
{
}

void SessionSettings::ReadStartSettings()
{
    const StartSettings settings = ReadStartSettingsFile(m_app.programPaths);
    m_oneRight->setChecked(settings.oneRight);
    m_languages->SelectLanguage(settings.language);
}

bool SessionSettings::ReadViewList() const
{
    return ReadViewListSetting(m_app.programPaths);
}

void SessionSettings::WriteSettings()
{
    QString error;
    if (!WriteSettingsFile(m_app.programPaths, m_viewList->isChecked(), m_oneRight->isChecked(),
                           m_languages->CheckedLanguageName(), &error)) {
        // The user sees the fixed message; the cause goes to the log for
        // whoever the user connects with.
        qCWarning(lcFiles).noquote() << "Settings not written:" << error;
        m_app.Dialogs().message(m_window, QStringLiteral("Some errors! Connect to developer!"));
    }
}
