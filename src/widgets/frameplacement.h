// Placing top-level windows by their outer frame (title bar and borders
// included), the way the user sees them.
//
// The frame belongs to the window manager, which adds it only once the window
// is on screen: until then its size is unknown and reads as nothing. A
// placement that depends on it is therefore made again as soon as the frame's
// size becomes known or changes. Without a window manager there is no frame,
// and the first placement stands.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>

class QWidget;

// The window manager's frame around a top-level window; none while unknown.
QMargins FrameMarginsOf(const QWidget* window);

// Moves a top-level window so that its outer frame's top-left corner is at
// topLeft (screen pixels).
void MoveOuterFrame(QWidget* window, const QPoint& topLeft);

// Centres a top-level window's outer frame on the available area of its
// screen; returns the outer rectangle it is moved to.
QRect CentreOuterFrame(QWidget* window);

// Runs a placement now and again whenever, shortly after the window is shown
// or placed, its frame changes size or the rectangle it is placed against
// (reference, when given) changes; a window of fixed size is placed again
// too when its own size has changed (its layout settles only once its texts
// are in), since the user cannot have done that.
class FramePlacement final : public QObject
{
public:
    FramePlacement(QWidget* window, std::function<void()> place,
                   std::function<QRect()> reference = {});
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check();

    QWidget* m_window;
    std::function<void()> m_place;
    std::function<QRect()> m_reference;
    QMargins m_placedWith;
    QRect m_placedAgainst;
    QSize m_placedSize;
    QTimer m_watch;
    int m_checksLeft = 0;
};
