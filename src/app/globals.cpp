#include "globals.h"

#include "aboutplugins.h"
#include "interlang.h"
#include "lister.h"
#include "mainwindow.h"
#include "plugindiscovery.h"

TfmMain* fmMain = nullptr;
TfmLister* fmLister = nullptr;
TfmPlugins* fmPlugins = nullptr;
TInterLang* Lang = nullptr;
QStringList PluginNames;

void CreateWindows(QDeadlineTimer pluginNamesDeadline)
{
    StartPluginDiscovery();
    fmMain = new TfmMain;
    fmLister = new TfmLister(fmMain);
    fmPlugins = new TfmPlugins(fmMain);
    fmMain->CollectPluginNames(pluginNamesDeadline);
}

void DestroyWindows()
{
    // The other two windows are the main window's children and go with it.
    delete fmMain;
    fmMain = nullptr;
    fmLister = nullptr;
    fmPlugins = nullptr;
    delete Lang;
    Lang = nullptr;
    PluginNames.clear();
    TakePluginDiscovery(); // a discovery no window took
}
