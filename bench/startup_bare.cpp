// The baseline of the start-up benchmark: a bare Qt Widgets window, shown.
// Prints a line once the window is exposed, then quits.
#include "startup_shown.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(447, 475);
    ReportWhenShown(&window);
    window.show();
    return QApplication::exec();
}
