// Runs start-up work that the window's first frame does not need once the
// window is on the screen, so that it neither delays the window nor competes
// with the window system for the processor meanwhile.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class OnceShown final : public QObject
{
public:
    // Runs work once, after the shown window's first expose has been handled
    // (the window is drawn by then), or after a second should the window
    // system never expose it. Make one right after showing the window; it is
    // the window's child and goes with it.
    static void Run(QWidget* window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OnceShown(QWidget* window, std::function<void()> work);
    void run();

    std::function<void()> m_work;
};
