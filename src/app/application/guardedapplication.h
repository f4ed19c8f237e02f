// The program's application object. Any error that leaves an event handler
// uncaught (a command, a repaint, a timer) is shown in the error box and the
// event loop goes on, instead of ending the program with the unsaved test.
#pragma once

#include <QApplication>

class VorkelApp;

class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    // While it lives, the error box is the editor's (VorkelApp::Dialogs, the
    // one seam where a test puts its answers); before and after, the real one.
    class ErrorBoxOf
    {
    public:
        ErrorBoxOf(GuardedApplication& app, const VorkelApp& editor);
        ~ErrorBoxOf();
        ErrorBoxOf(const ErrorBoxOf&) = delete;
        ErrorBoxOf& operator=(const ErrorBoxOf&) = delete;

    private:
        GuardedApplication& m_app;
    };

private:
    const VorkelApp* m_editor = nullptr;
};
