// A list view whose items all have one size: a changed item is repainted,
// never a reason to lay the whole list out again.
//
// QListView lays out every row again after any change of an item's data, a
// pass over the whole list; with uniform item sizes a changed item can move
// nothing, except the first, whose size all items take.
#pragma once

#include <QListView>

class UniformListView : public QListView
{
public:
    explicit UniformListView(QWidget* parent = nullptr);

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
};
