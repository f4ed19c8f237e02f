/*
 * Skips the full relayout of QListView, where a change can move no other row, by calling the class
 * above it.
 */
#include "uniformlistview.h"

UniformListView::UniformListView(QWidget* parent) : QListView(parent)
{
    setUniformItemSizes(true);
}

void UniformListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                  const QList<int>& roles)
{
    // A range starting at row 0 takes the full path.
    if (uniformItemSizes() && topLeft.row() > 0 && viewMode() == ListMode && !isWrapping())
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    else
        QListView::dataChanged(topLeft, bottomRight, roles);
}
