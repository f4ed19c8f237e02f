// Vorkel: a desktop editor for multiple-choice tests.
#include "appinfo.h"
#include "filesizesignal.h"
#include "fontconfigloader.h"
#include "guardedapplication.h"
#include "mainwindow.h"
#include "namehelperprocess.h"
#include "vorkelapp.h"

#include <QDeadlineTimer>
#include <QIcon>
#include <QTimer>

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    const QDeadlineTimer pluginNamesDeadline(kPluginNamesWait);
    // The plugins' name helper loads while the window toolkit starts; it
    // waits for the plugins' list, which needs the application object.
    StartPluginNameHelperEarly();
    // So does the font configuration, which the first window then finds ready.
    FontConfigurationLoader fonts;
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    // The desktop entry's name, so that a desktop shows its icon for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vorkel.vorkel"));
    VorkelApp vorkel;
    vorkel.pluginNamesDeadline = pluginNamesDeadline;
    vorkel.DiscoverPlugins();
    fonts.wait();
    vorkel.CreateWindows();
    vorkel.fmMain()->show();
    // The icon is drawn from its SVG while the window is on its way to the
    // screen, when the program would only wait; it reaches every window.
    QTimer::singleShot(
        0, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorkel/vorkel.svg"))); });
    return QApplication::exec();
}
