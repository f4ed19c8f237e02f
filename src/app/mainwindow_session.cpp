// What outlives a run (the settings file), the exit query and the about message.
#include "mainwindow.h"

#include "appinfo.h"
#include "dialogs.h"
#include "globals.h"
#include "interlang.h"

void TfmMain::ReadStartSettings() {}

void TfmMain::FormActivate()
{
    if (!FirstActivation)
        return;
    FirstActivation = false;
}

void TfmMain::FormCloseQuery(bool& CanClose)
{
    CanClose = Dialogs().askYesNo(this, Lang->TextExitQuery, Lang->TextExitWarning);
}

void TfmMain::FormDestroy() {}

void TfmMain::mmExitClick()
{
    close();
}

void TfmMain::mmAboutClick()
{
    Dialogs().message(this, ApplicationTitle() + QStringLiteral("\r\n") + Lang->TextAbout);
}
