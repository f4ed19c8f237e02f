// Vorkel: a desktop editor for multiple-choice tests.
#include "appinfo.h"
#include "globals.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    CreateWindows();
    fmMain->show();
    const int status = QApplication::exec();
    DestroyWindows();
    return status;
}
