/*
 * Keeps the standard delegate's width and drawing, but replaces the row height and turns string
 * values into one-line text.
 */
#include "lineheightdelegate.h"

#include "test/onelinetext.h"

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

QString LineHeightDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    // Numbers, dates and other types keep the base class's locale-aware formatting.
    if (value.typeId() == QMetaType::QString)
        return ListRowText(value.toString());
    return QStyledItemDelegate::displayText(value, locale);
}
