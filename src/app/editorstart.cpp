#include "editorstart.h"

#include "fontconfigloader.h"
#include "guardedapplication.h"
#include "mainwindow.h"
#include "plugins/namehelperprocess.h"
#include "program/appinfo.h"
#include "program/filesizesignal.h"
#include "program/programfolder.h"
#include "program/programpaths.h"
#include "vorkelapp.h"

#include <QFile>
#include <QIcon>
#include <QTimer>

int RunEditor(int& argc, char** argv, const EditorStartOptions& options)
{
    IgnoreFileSizeSignal();
    ProgramPaths helpers;
    if (!options.helpersFolder.isEmpty())
        helpers.useHelpersIn(options.helpersFolder);
    // The plugins' name helper loads while the window toolkit starts; it
    // waits for the plugins' list, which needs the application object.
    StartPluginNameHelperEarly(helpers.pluginNameProgram);
    // So does the font configuration, which the first window then finds ready.
    FontConfigurationLoader fonts;
    GuardedApplication app(argc, argv);
    // One argument beyond the toolkit's own: a test file to open, its name
    // taken as the bytes given. Without one the editor starts as ever.
    const QString startFile =
        options.openFileArgument && argc > 1 ? QFile::decodeName(argv[1]) : QString();
    QApplication::setApplicationName(ApplicationTitle());
    // The desktop entry's name, so that a desktop shows its icon for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vorkel.vorkel"));
    VorkelApp vorkel;
    const GuardedApplication::ErrorBoxOf errorBox(app, vorkel);
    if (!options.programFolder.isEmpty())
        vorkel.programPaths = ProgramPathsIn(options.programFolder);
    if (!options.helpersFolder.isEmpty()) {
        vorkel.programPaths.pluginHostProgram = helpers.pluginHostProgram;
        vorkel.programPaths.pluginNameProgram = helpers.pluginNameProgram;
    }
    vorkel.programPaths.recoveryFolder = options.recoveryFolder.isEmpty()
                                             ? UserRecoveryFolder()
                                             : AddTrailingDelimiter(options.recoveryFolder);
    vorkel.DiscoverPlugins();
    fonts.wait();
    vorkel.CreateWindows();
    if (options.beforeShow)
        options.beforeShow(vorkel.fmMain());
    vorkel.fmMain()->show();
    // Opened over the shown window, so that its messages have their window.
    if (!startFile.isEmpty())
        QTimer::singleShot(0, [&vorkel, &startFile] { vorkel.OpenAtStart(startFile); });
    // The icon is drawn from its SVG while the window is on its way to the
    // screen, when the program would only wait; it reaches every window.
    QTimer::singleShot(
        0, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorkel/vorkel.svg"))); });
    return QApplication::exec();
}
