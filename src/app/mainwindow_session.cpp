// What outlives a run (the settings file), the exit query and the about message.
#include "mainwindow.h"

#include "appinfo.h"
#include "dialogs.h"
#include "globals.h"
#include "interlang.h"
#include "settings.h"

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
    CanClose = Dialogs().askYesNo(this, Lang->TextExitQuery, Lang->TextExitWarning);
    if (CanClose)
        m_overviewShownAtExit = mmViewList->isChecked();
}

void TfmMain::FormDestroy()
{
    QString error;
    const bool viewList = m_overviewShownAtExit.value_or(mmViewList->isChecked());
    if (!WriteSettingsFile(viewList, mmOneRight->isChecked(), CheckedLanguageName(), &error)) {
        // The user sees the fixed message; the cause goes to the error output
        // for whoever the user connects with.
        qWarning("%s", qPrintable(error));
        Dialogs().message(nullptr, QStringLiteral("Some errors! Connect to developer!"));
    }
}

void TfmMain::mmExitClick()
{
    close();
}

void TfmMain::mmAboutClick()
{
    Dialogs().message(this, ApplicationTitle() + QStringLiteral("\r\n") + Lang->TextAbout);
}
