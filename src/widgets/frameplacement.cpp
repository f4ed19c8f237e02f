#include "frameplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace
{

// After a show, the frame is looked at for this long: a window manager frames
// a new window within a few event loop turns.
constexpr int kWatchInterval = 50; // milliseconds
constexpr int kWatchChecks = 40;

} // namespace

QMargins FrameMarginsOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->handle() ? handle->frameMargins() : QMargins();
}

void MoveOuterFrame(QWidget* window, const QPoint& topLeft)
{
    QWindow* handle = window->windowHandle();
    if (!handle || !handle->handle()) {
        // Not on screen yet: move() takes the position as the frame's.
        window->move(topLeft);
        return;
    }
    // The client area goes inside the frame as it is known now (reading it
    // also brings Qt's own idea of it up to date); a frame that becomes known
    // later brings a new placement.
    const QMargins frame = handle->frameMargins();
    window->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window->size()));
}

QRect CentreOuterFrame(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return window->frameGeometry();
    const QSize outer = window->size().grownBy(FrameMarginsOf(window));
    const QRect area = screen->availableGeometry();
    const QRect placed(QPoint(area.x() + (area.width() - outer.width()) / 2,
                              area.y() + (area.height() - outer.height()) / 2),
                       outer);
    MoveOuterFrame(window, placed.topLeft());
    return placed;
}

FramePlacement::FramePlacement(QWidget* window, std::function<void()> place,
                               std::function<QRect()> reference)
    : QObject(window), m_window(window), m_place(std::move(place)),
      m_reference(std::move(reference))
{
    m_watch.setInterval(kWatchInterval);
    connect(&m_watch, &QTimer::timeout, this, &FramePlacement::check);
    window->installEventFilter(this);
}

void FramePlacement::apply()
{
    m_placedWith = FrameMarginsOf(m_window);
    m_placedAgainst = m_reference ? m_reference() : QRect();
    m_placedSize = m_window->size();
    m_place();
    if (m_window->isVisible()) {
        m_checksLeft = kWatchChecks;
        m_watch.start();
    }
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            m_checksLeft = kWatchChecks;
            m_watch.start();
            check();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            check();
            break;
        default:
            break;
        }
    }
    return false;
}

void FramePlacement::check()
{
    if (m_checksLeft > 0 && --m_checksLeft == 0)
        m_watch.stop();
    if (!m_window->isVisible())
        return;
    const QMargins frame = FrameMarginsOf(m_window);
    const QRect against = m_reference ? m_reference() : QRect();
    const bool fixedSize = m_window->minimumSize() == m_window->maximumSize();
    const QSize size = m_window->size();
    if (frame == m_placedWith && against == m_placedAgainst && (!fixedSize || size == m_placedSize))
        return;
    m_placedWith = frame;
    m_placedAgainst = against;
    m_placedSize = size;
    m_place();
}
