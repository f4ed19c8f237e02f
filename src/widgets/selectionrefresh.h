// Runs a list's refresh whenever the user changes its selection, so that what
// the window shows always follows the selected item.
//
// Every gesture counts: a click with any mouse button, a press on one item and
// a release on another, a click on the empty area below the items (which
// clears the selection), and the keyboard. A mouse gesture refreshes once,
// when its last button is released, so a message the refresh shows never
// opens while a button is held; a left click on an item refreshes even when
// the item was selected already, as every click on the list does. Selection
// changes the program makes itself, inside a Quiet scope, run nothing.
//
// While nothing is selected the list has no current item either, so the first
// Down after the list gets the focus selects the first item, and getting the
// focus changes nothing.
#pragma once

#include <QObject>
#include <QPersistentModelIndex>

#include <functional>

class QAbstractItemView;
class QWidget;

class SelectionRefresh : public QObject
{
    Q_OBJECT
public:
    // Watches the view's current selection model; lives as long as the view.
    SelectionRefresh(QAbstractItemView* view, std::function<void()> refresh);

    // Selection changes made while one lives are the program's own.
    class Quiet
    {
    public:
        explicit Quiet(SelectionRefresh* watch) : m_watch(watch) { ++m_watch->m_quiet; }
        ~Quiet() { --m_watch->m_quiet; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        SelectionRefresh* m_watch;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionChanged();
    void currentChanged();
    void endGesture(bool click);
    void refresh();
    void dropCurrentWithoutSelection();

    QAbstractItemView* m_view;
    QWidget* m_viewport;
    std::function<void()> m_refresh;
    int m_quiet = 0;
    // A mouse button is held on the list.
    bool m_gesture = false;
    // The selection changed since the gesture began.
    bool m_changed = false;
    // The item under the press that began the gesture.
    QPersistentModelIndex m_pressed;
};
