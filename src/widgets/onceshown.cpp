#include "onceshown.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace
{

// A window manager may keep a window from the screen (another workspace, a
// minimised start); the work then waits no longer than this.
constexpr int kLatestMs = 1000;

} // namespace

void OnceShown::Run(QWidget* window, std::function<void()> work)
{
    new OnceShown(window, std::move(work));
}

OnceShown::OnceShown(QWidget* window, std::function<void()> work)
    : QObject(window), m_work(std::move(work))
{
    window->winId(); // the native window, whose expose is watched
    window->windowHandle()->installEventFilter(this);
    QTimer::singleShot(kLatestMs, this, &OnceShown::run);
}

bool OnceShown::eventFilter(QObject* watched, QEvent* event)
{
    // Posted rather than run here: the window handles its expose, drawing
    // its first frame, before the event loop comes to the work.
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
        QTimer::singleShot(0, this, &OnceShown::run);
    return QObject::eventFilter(watched, event);
}

void OnceShown::run()
{
    if (!m_work)
        return;
    const std::function<void()> work = std::exchange(m_work, nullptr);
    deleteLater();
    work();
}
