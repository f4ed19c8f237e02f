// Vorkel: a desktop editor for multiple-choice tests.
#include "appinfo.h"
#include "filesizesignal.h"
#include "globals.h"
#include "guardedapplication.h"
#include "mainwindow.h"

#include <QDeadlineTimer>

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    const QDeadlineTimer pluginNamesDeadline(kPluginNamesWait);
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    CreateWindows(pluginNamesDeadline);
    fmMain->show();
    const int status = QApplication::exec();
    DestroyWindows();
    return status;
}
