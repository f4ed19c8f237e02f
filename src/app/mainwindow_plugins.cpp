// Export plugins: discovery at start-up, the export command and the
// installed plugins window.
#include "mainwindow.h"

#include "globals.h"

void TfmMain::ExpandPlugins() {}

void TfmMain::mmExportTest(QAction* item)
{
    Q_UNUSED(item);
}

void TfmMain::mmPluginsInfoClick() {}
