/*
 * Takes the size the style computes for a row, keeps its width and replaces its height with the
 * constructor's.
 */
#include "lineheightdelegate.h"

LineHeightDelegate::LineHeightDelegate(int height, QObject* parent)
    : QStyledItemDelegate(parent), m_height(height)
{
}

QSize LineHeightDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(m_height);
    return size;
}
