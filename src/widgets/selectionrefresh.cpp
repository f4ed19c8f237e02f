#include "selectionrefresh.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMouseEvent>

SelectionRefresh::SelectionRefresh(QAbstractItemView* view, std::function<void()> refresh)
    : QObject(view), m_view(view), m_viewport(view->viewport()), m_refresh(std::move(refresh))
{
    m_viewport->installEventFilter(this);
    view->installEventFilter(this);
    QItemSelectionModel* selection = view->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &SelectionRefresh::selectionChanged);
    connect(selection, &QItemSelectionModel::currentChanged, this,
            &SelectionRefresh::currentChanged);
}

bool SelectionRefresh::eventFilter(QObject* watched, QEvent* event)
{
    // Compared with the pointer kept at the start: while the view is being
    // destroyed its children still send events, and the view can no longer
    // be asked for its viewport then.
    if (watched == m_viewport) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!m_gesture) {
                m_gesture = true;
                m_changed = false;
                m_pressed = m_view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            }
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The view has done its selecting by now: a release selects nothing.
            if (m_gesture && mouse->buttons() == Qt::NoButton)
                endGesture(mouse->button() == Qt::LeftButton && m_pressed.isValid() &&
                           m_view->indexAt(mouse->position().toPoint()) == m_pressed);
            break;
        }
        default:
            break;
        }
    } else if (watched == m_view && event->type() == QEvent::FocusOut && m_gesture) {
        // The release went elsewhere; the gesture is over all the same.
        endGesture(false);
    }
    return QObject::eventFilter(watched, event);
}

void SelectionRefresh::selectionChanged()
{
    if (m_quiet)
        return;
    if (m_gesture) {
        m_changed = true;
        return;
    }
    dropCurrentWithoutSelection();
    refresh();
}

void SelectionRefresh::currentChanged()
{
    // The view makes the first item current, unselected, when it gets the
    // focus; a later Down would then skip it.
    if (!m_quiet && !m_gesture)
        dropCurrentWithoutSelection();
}

void SelectionRefresh::endGesture(bool click)
{
    m_gesture = false;
    m_pressed = QPersistentModelIndex();
    dropCurrentWithoutSelection();
    if (m_changed || click) {
        m_changed = false;
        refresh();
    }
}

void SelectionRefresh::refresh()
{
    if (m_refresh)
        m_refresh();
}

void SelectionRefresh::dropCurrentWithoutSelection()
{
    QItemSelectionModel* selection = m_view->selectionModel();
    if (selection->hasSelection() || !selection->currentIndex().isValid())
        return;
    const Quiet quiet(this);
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}
