// The program's application object. Any error that leaves an event handler
// uncaught (a command, a repaint, a timer) is shown in the error box and the
// event loop goes on, instead of ending the program with the unsaved test.
#pragma once

#include <QApplication>

class UserDialogs;

class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    // Where the error box goes; nullptr for the real one.
    UserDialogs* errorDialogs = nullptr;
};
