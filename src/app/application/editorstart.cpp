#include "application/editorstart.h"

#include "application/guardedapplication.h"
#include "application/startupthreads.h"
#include "application/vorkelapp.h"
#include "mainwindow/mainwindow.h"
#include "onceshown.h"
#include "program/appinfo.h"
#include "program/filesizesignal.h"
#include "program/programfolder.h"
#include "program/programpaths.h"

#include <QFile>
#include <QIcon>
#include <QTimer>

int RunEditor(int& argc, char** argv, const EditorStartOptions& options)
{
    IgnoreFileSizeSignal();
    // The font configuration loads while the window toolkit starts; the
    // first window then finds it ready.
    std::jthread fonts = LoadFontConfiguration();
    GuardedApplication app(argc, argv);
    // So do the image format plugins while the windows are built.
    const std::jthread imageFormats = LoadImageFormats();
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
        ProgramPaths helpers;
        helpers.useHelpersIn(options.helpersFolder);
        vorkel.programPaths.pluginHostProgram = helpers.pluginHostProgram;
        vorkel.programPaths.pluginNameProgram = helpers.pluginNameProgram;
    }
    vorkel.programPaths.recoveryFolder = options.recoveryFolder.isEmpty()
                                             ? UserRecoveryFolder()
                                             : AddTrailingDelimiter(options.recoveryFolder);
    vorkel.AskPluginNamesLater();
    fonts.join();
    vorkel.CreateWindows();
    if (options.beforeShow)
        options.beforeShow(vorkel.fmMain());
    vorkel.fmMain()->show();
    // Opened over the shown window, so that its messages have their window.
    if (!startFile.isEmpty())
        QTimer::singleShot(0, [&vorkel, &startFile] { vorkel.OpenAtStart(startFile); });
    // The plugins' name helper (a process that loads every plugin) and the
    // icon (drawn from its SVG, with the image libraries it needs) wait until
    // the window is on the screen. The icon reaches every window.
    OnceShown::Run(vorkel.fmMain(), [&vorkel] {
        vorkel.AskPluginNames();
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorkel/vorkel.svg")));
    });
    return QApplication::exec();
}
