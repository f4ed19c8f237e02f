/*
 * Draws a one-column list in which each row takes the size of the first, so positions come from
 * arithmetic instead of a stored layout. The vertical scroll bar holds the number of the top row,
 * the horizontal one holds pixels. rowSize() measures row 0 once and keeps the result until
 * m_rowSizeKnown is cleared, as when the model, the first row, the font or the style changes.
 * Inserted, removed or reordered rows go through contentsChanged(), whose delayed layout calls
 * updateGeometries() to set the scroll ranges.
 */
#include "uniformlistview.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace
{

// The model column the list shows.
constexpr int kColumn = 0;

} // namespace

UniformListView::UniformListView(QWidget* parent) : QAbstractItemView(parent)
{
    // Like a list: one row per step of the vertical scroll bar, whole rows at
    // the top of the view.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setSelectionMode(SingleSelection);
}

void UniformListView::setModel(QAbstractItemModel* model)
{
    // Done before the base call, after which model() is the new model; the lambdas connected below
    // would otherwise stay attached to the old one.
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QAbstractItemView::setModel(model);
    m_rowSizeKnown = false;
    if (!model)
        return;
    // The view is told of inserted rows through rowsInserted, and of removed
    // ones only before they go.
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex& parent, int first, int) {
                if (parent != rootIndex())
                    return;
                // With row 0 gone another row is the one to measure; removals further down leave
                // the size valid.
                if (first == 0)
                    m_rowSizeKnown = false;
                contentsChanged();
            });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_rowSizeKnown = false; });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
        m_rowSizeKnown = false;
        contentsChanged();
    });
}

int UniformListView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QSize UniformListView::rowSize() const
{
    if (m_rowSizeKnown)
        return m_rowSize;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    if (rowCount() > 0) {
        const QModelIndex first = model()->index(0, kColumn, rootIndex());
        m_rowSize = itemDelegateForIndex(first)->sizeHint(option, first);
    } else {
        // An empty list still needs a height for its page step; inserting row 0 later drops this
        // provisional size.
        m_rowSize = QSize(0, fontMetrics().height());
    }
    // The height is a divisor in rowAt() and elsewhere, so a size hint of 0 or less must not reach
    // it.
    m_rowSize.setHeight(std::max(1, m_rowSize.height()));
    m_rowSizeKnown = true;
    return m_rowSize;
}

int UniformListView::rowAt(int y) const
{
    // Integer division would round -5 / 13 to 0 and take a point above the view for the top row.
    if (y < 0)
        return -1;
    // With row 20 on top and rows 13 pixels high, y = 30 gives 20 + 2, row 22.
    const int row = verticalScrollBar()->value() + y / rowSize().height();
    return row < rowCount() ? row : -1;
}

QRect UniformListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != kColumn)
        return {};
    const QSize size = rowSize();
    // In viewport coordinates, so a row above the view has a negative y: row 18 with row 20 on top
    // and 13-pixel rows gives 234 - 260 = -26. The width fills at least the viewport, as the hit
    // test in indexAt() expects.
    return {-horizontalOffset(), index.row() * size.height() - verticalOffset(),
            std::max(size.width(), viewport()->width()), size.height()};
}

QModelIndex UniformListView::indexAt(const QPoint& point) const
{
    const int row = rowAt(point.y());
    if (row < 0 || point.x() + horizontalOffset() < 0 ||
        point.x() + horizontalOffset() >= std::max(rowSize().width(), viewport()->width()))
        return {};
    return model()->index(row, kColumn, rootIndex());
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex())
        return;
    // The scroll range must already hold rows inserted just now.
    executeDelayedItemsLayout();
    const int row = index.row();
    const int top = verticalScrollBar()->value();
    // Whole rows only: 100 pixels hold 7 rows of 13, and a partly visible eighth counts as out of
    // view.
    const int shown = std::max(1, viewport()->height() / rowSize().height());
    int value = top;
    switch (hint) {
    case EnsureVisible:
        // Moves as little as possible: with row 20 on top and 7 shown, row 27 gives 27 - 7 + 1 =
        // 21, while rows 20 to 26 leave the list still.
        if (row < top)
            value = row;
        else if (row >= top + shown)
            value = row - shown + 1;
        break;
    case PositionAtTop:
        value = row;
        break;
    case PositionAtBottom:
        value = row - shown + 1;
        break;
    case PositionAtCenter:
        value = row - shown / 2;
        break;
    }
    // setValue() clamps to the scroll range, so row 2 placed at the bottom of 7, which gives -4,
    // ends as 0.
    verticalScrollBar()->setValue(value);
}

QModelIndex UniformListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = rowCount();
    if (count == 0)
        return {};
    // Without a current row each key, End included, leads to the first row.
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, kColumn, rootIndex());
    const int shown = std::max(1, viewport()->height() / rowSize().height());
    int row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= shown;
        break;
    case MovePageDown:
        row += shown;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return model()->index(std::clamp(row, 0, count - 1), kColumn, rootIndex());
}

int UniformListView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int UniformListView::verticalOffset() const
{
    return verticalScrollBar()->value() * rowSize().height();
}

bool UniformListView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int count = rowCount();
    if (count == 0 || !selectionModel())
        return;
    // A drag upwards may give swapped corners; the clamps below then keep a drag past either end
    // on real rows.
    const QRect r = rect.normalized();
    const int height = rowSize().height();
    const int first = std::clamp(verticalScrollBar()->value() + r.top() / height, 0, count - 1);
    const int last = std::clamp(verticalScrollBar()->value() + r.bottom() / height, 0, count - 1);
    selectionModel()->select(QItemSelection(model()->index(first, kColumn, rootIndex()),
                                            model()->index(last, kColumn, rootIndex())),
                             command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const QRect view = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex())
            continue;
        // The rows of a range adjoin, so its first and last rectangles united cover it. The clip
        // keeps even a very long range down to the viewport and one pixel above and below.
        const QRect top = visualRect(model()->index(range.top(), kColumn, rootIndex()));
        const QRect bottom = visualRect(model()->index(range.bottom(), kColumn, rootIndex()));
        region += top.united(bottom).intersected(view.adjusted(0, -1, 0, 1));
    }
    return region;
}

void UniformListView::contentsChanged()
{
    // As QListView does: the scroll ranges and the repaint follow once the
    // commands of this turn of the event loop are done, in doItemsLayout.
    scheduleDelayedItemsLayout();
}

void UniformListView::updateGeometries()
{
    const QSize size = rowSize();
    const int shown = std::max(1, viewport()->height() / size.height());
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(shown);
    // The highest value is the top row of the last full page: 50 rows with 7 shown give 43, so
    // rows 43 to 49 are in view. A list that fits gives 0 and cannot scroll.
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - shown));
    horizontalScrollBar()->setSingleStep(size.height());
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - viewport()->width()));
    QAbstractItemView::updateGeometries();
}

void UniformListView::paintEvent(QPaintEvent* event)
{
    const int count = rowCount();
    if (count == 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int height = rowSize().height();
    const QRect area = event->rect();
    // Rows outside the area to repaint are skipped; an area wholly below the last row gives -1 and
    // needs no drawing.
    const int first = rowAt(std::max(0, area.top()));
    if (first < 0)
        return;
    const int last = std::min(count - 1, verticalScrollBar()->value() + area.bottom() / height);
    const QModelIndex current = currentIndex();
    const QItemSelectionModel* selection = selectionModel();
    const bool focus = hasFocus() || viewport()->hasFocus();
    const QStyle::State base = option.state;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, kColumn, rootIndex());
        option.rect = visualRect(index);
        // Each row starts from the base state, or one row's selection, focus or disabled look
        // would carry over to the next.
        option.state = base;
        if (selection && selection->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        if (!(model()->flags(index) & Qt::ItemIsEnabled))
            option.state &= ~QStyle::State_Enabled;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void UniformListView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

// dy is the old scroll value minus the new one: going from row 20 to 22 gives -2, which moves
// 13-pixel rows up by 26 pixels.
void UniformListView::scrollContentsBy(int dx, int dy)
{
    // The vertical scroll bar counts rows; only the rows that come into view
    // are painted.
    viewport()->scroll(dx, dy * rowSize().height());
}

void UniformListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                  const QList<int>& roles)
{
    // Only the first row sets the size of all; any other changes its own line.
    if (topLeft.isValid() && topLeft.row() == 0) {
        m_rowSizeKnown = false;
        updateGeometries();
    }
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void UniformListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent != rootIndex())
        return;
    if (start == 0)
        m_rowSizeKnown = false;
    contentsChanged();
}

void UniformListView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_rowSizeKnown = false;
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}
