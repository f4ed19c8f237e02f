// A list of rows that all have one height: the first row's size, as the
// delegate gives it, is every row's size.
//
// QListView keeps the position of every row and lays the whole list out
// again after a row is inserted or removed, a pass over every row of the
// model; the overview of a large test has hundreds of thousands. Here a row's
// place is its number times the row height, so inserting, removing or
// changing a row costs the same on a list of any length, and painting touches
// only the rows in view.
#pragma once

#include <QAbstractItemView>

class UniformListView : public QAbstractItemView
{
    Q_OBJECT
public:
    explicit UniformListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void setModel(QAbstractItemModel* model) override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void changeEvent(QEvent* event) override;

private:
    // The size every row takes; measured from the first row when needed.
    QSize rowSize() const;
    int rowCount() const;
    // The row at viewport height y, or -1 below the last row.
    int rowAt(int y) const;
    // Rows were added, removed or resized: the scroll ranges follow.
    void contentsChanged();

    mutable QSize m_rowSize;
    mutable bool m_rowSizeKnown = false;
};
