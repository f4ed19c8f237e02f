// What outlives a run (the settings file), the exit query and the about message.
#include "mainwindow.h"

#include "appinfo.h"
#include "dialogs.h"
#include "interlang.h"
#include "settings.h"
#include "vorkelapp.h"

#include <QAction>
#include <QtGlobal>

void TfmMain::ReadStartSettings()
{
    const StartSettings settings = ReadStartSettingsFile();
    mmOneRight->setChecked(settings.oneRight);
    SelectLanguage(settings.language);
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
    if (ReadViewListSetting() != mmViewList->isChecked())
        ToggleOverview();
}

void TfmMain::FormCloseQuery(bool& CanClose)
{
    CanClose =
        m_app.Dialogs().askYesNo(this, m_app.Lang()->TextExitQuery, m_app.Lang()->TextExitWarning);
    // Written now, while the overview still shows whether it was shown.
    if (CanClose)
        WriteSettings();
}

void TfmMain::WriteSettings()
{
    QString error;
    if (!WriteSettingsFile(mmViewList->isChecked(), mmOneRight->isChecked(), CheckedLanguageName(),
                           &error)) {
        // The user sees the fixed message; the cause goes to the error output
        // for whoever the user connects with.
        qWarning("%s", qPrintable(error));
        m_app.Dialogs().message(this, QStringLiteral("Some errors! Connect to developer!"));
    }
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
