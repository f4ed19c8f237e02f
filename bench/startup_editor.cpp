// The editor's start-up, as its main() runs it, for the start-up benchmark.
// argv[1]: the program folder (with its plugins/), argv[2]: the helpers'
// folder. Prints a line once the main window is exposed, then quits.
#include "appinfo.h"
#include "fontconfigloader.h"
#include "mainwindow.h"
#include "namehelperprocess.h"
#include "programpaths.h"
#include "startup_shown.h"
#include "vorkelapp.h"

#include <QApplication>
#include <QDeadlineTimer>

int main(int argc, char* argv[])
{
    const QDeadlineTimer pluginNamesDeadline(kPluginNamesWait);
    if (argc < 3)
        return 2;
    ProgramPaths helpers;
    helpers.useHelpersIn(QString::fromLocal8Bit(argv[2]));
    StartPluginNameHelperEarly(helpers.pluginNameProgram);
    FontConfigurationLoader fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    VorkelApp vorkel;
    vorkel.programPaths = ProgramPathsIn(QString::fromLocal8Bit(argv[1]));
    vorkel.programPaths.pluginHostProgram = helpers.pluginHostProgram;
    vorkel.programPaths.pluginNameProgram = helpers.pluginNameProgram;
    vorkel.pluginNamesDeadline = pluginNamesDeadline;
    vorkel.DiscoverPlugins();
    fonts.wait();
    vorkel.CreateWindows();
    ReportWhenShown(vorkel.fmMain());
    vorkel.fmMain()->show();
    return QApplication::exec();
}
