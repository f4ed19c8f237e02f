// Vorkel: a desktop editor for multiple-choice tests.
#include "appinfo.h"
#include "globals.h"
#include "mainwindow.h"

#include <QApplication>
#include <QDeadlineTimer>

namespace
{

// The main window is shown within about a second of start whatever the
// plugins do: a plugin that is still naming itself by then keeps a
// provisional caption until it answers or runs out of time.
constexpr int kPluginNamesWait = 750;

} // namespace

int main(int argc, char* argv[])
{
    const QDeadlineTimer pluginNamesDeadline(kPluginNamesWait);
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    CreateWindows(pluginNamesDeadline);
    fmMain->show();
    const int status = QApplication::exec();
    DestroyWindows();
    return status;
}
