// For the start-up benchmark's programs: prints "shown" on standard output
// when the window is first exposed, then ends the event loop.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

class ShownReporter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_reported) {
            m_reported = true;
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            // exit(), not quit(): quitting closes the windows, and closing
            // the editor's main window asks the user first.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_reported = false;
};

inline void ReportWhenShown(QWidget* window)
{
    window->winId(); // the native window exists from here on, and is watched
    window->windowHandle()->installEventFilter(new ShownReporter(window));
}
