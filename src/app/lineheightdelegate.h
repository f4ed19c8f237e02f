// List rows of a fixed height, as the reference layout has them (13 pixels in
// the main window's lists, 12 in the overview), whatever the font's line
// spacing would give.
#pragma once

#include <QStyledItemDelegate>

class LineHeightDelegate final : public QStyledItemDelegate
{
public:
    LineHeightDelegate(int height, QObject* parent);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_height;
};
