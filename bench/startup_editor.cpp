// The editor's start-up, as its main() runs it, for the start-up benchmark.
// argv[1]: the program folder (with its plugins/), argv[2]: the helpers'
// folder. Prints a line once the main window is exposed, then quits.
#include "appinfo.h"
#include "filesizesignal.h"
#include "fontconfigloader.h"
#include "guardedapplication.h"
#include "mainwindow.h"
#include "namehelperprocess.h"
#include "programpaths.h"
#include "startup_shown.h"
#include "vorkelapp.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QIcon>
#include <QTimer>

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    IgnoreFileSizeSignal();
    const QDeadlineTimer pluginNamesDeadline(kPluginNamesWait);
    ProgramPaths helpers;
    helpers.useHelpersIn(QString::fromLocal8Bit(argv[2]));
    StartPluginNameHelperEarly(helpers.pluginNameProgram);
    FontConfigurationLoader fonts;
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vorkel.vorkel"));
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
    QTimer::singleShot(
        0, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorkel/vorkel.svg"))); });
    return QApplication::exec();
}
