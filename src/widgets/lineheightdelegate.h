// List rows of a fixed height, as the reference layout has them (13 pixels in
// the main window's lists, 12 in the overview), whatever the font's line
// spacing would give, each showing its text on that one line.
#pragma once

#include <QStyledItemDelegate>

class LineHeightDelegate final : public QStyledItemDelegate
{
public:
    LineHeightDelegate(int height, QObject* parent);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A row is one line: a line break in its text shows as a mark
    // (ListRowText), so that the rest of the row stays in view.
    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    int m_height;
};
