// The editor's start-up, as its main() runs it, for the start-up benchmark.
// argv[1]: the program folder (with its plugins/), argv[2]: the helpers'
// folder. Prints a line once the main window is exposed, then quits.
#include "appinfo.h"
#include "mainwindow.h"
#include "namehelperprocess.h"
#include "pluginhost.h"
#include "programfolder.h"
#include "startup_shown.h"
#include "vorkelapp.h"

#include <QApplication>
#include <QDeadlineTimer>

int main(int argc, char* argv[])
{
    const QDeadlineTimer pluginNamesDeadline(kPluginNamesWait);
    if (argc < 3)
        return 2;
    SetPluginHostProgramForTesting(QString::fromLocal8Bit(argv[2]) +
                                   QStringLiteral("/vorkel-plugin-host"));
    StartPluginNameHelperEarly();
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    SetProgramFolderForTesting(QString::fromLocal8Bit(argv[1]));
    VorkelApp vorkel;
    vorkel.pluginNamesDeadline = pluginNamesDeadline;
    vorkel.CreateWindows();
    ReportWhenShown(vorkel.fmMain());
    vorkel.fmMain()->show();
    return QApplication::exec();
}
