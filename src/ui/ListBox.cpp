/*
 * Works out a list's geometry from row numbers alone: hit tests, row rectangles, scrolling and
 * painting all multiply or divide by the one row height and take the scroll bar's value as the
 * offset in pixels. A change to either rule must therefore hold in all of them. Left presses,
 * drags, releases and keys go through byUser, which compares the selected row before and after
 * Qt's handling and emits click from the outcome. The selection lives in the selection model; no
 * copy is kept here.
 */
#include "ListBox.h"

#include "Application.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ui {
namespace {

// Rows of the list boxes' own height, whatever the font's.
class RowHeight : public QStyledItemDelegate {
    Q_OBJECT
public:
    RowHeight(int height, QObject* parent)
        : QStyledItemDelegate(parent)
        , height_(height)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class still measures the width; its own height would follow the font and
        // disagree with rowAt.
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

} // namespace

ListBox::ListBox(QWidget* parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new RowHeight(rowHeight, this));
    // verticalOffset reads the scroll bar's value as pixels, so the bar must not count rows.
    setVerticalScrollMode(ScrollPerPixel);
}

void ListBox::setModel(QAbstractItemModel* m)
{
    // The base class connects its own handlers here. Slots run in the order of connection, so the
    // clearing below comes after Qt may have moved the selection to a neighbour of the removed
    // row.
    QListView::setModel(m);
    // Removing a row leaves no row selected, whichever row it was; so does a new set of rows.
    connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { setItemIndex(-1); });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { setItemIndex(-1); });
}

int ListBox::count() const
{
    return model() ? model()->rowCount() : 0;
}

int ListBox::itemIndex() const
{
    if (!selectionModel())
        return -1;
    // Single selection leaves at most one entry. The current index would not do, as a row can be
    // current without being selected.
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::setItemIndex(int row)
{
    if (!selectionModel())
        return;
    if (row < 0 || row >= count()) {
        // This drops the current index too, so the next arrow key starts from no row.
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

// Example: y = 30 with the list scrolled by 20 gives 50 / 13 = 3. The sign is tested first because
// division rounds towards zero and would turn -5 into row 0. Callers check the upper end against
// count().
int ListBox::rowAt(int y) const
{
    const int content = y + verticalOffset();
    return content < 0 ? -1 : content / rowHeight;
}

int ListBox::rowsPerPage() const
{
    // Whole rows only: 100 pixels hold 7. With 0 in place of the minimum of 1, Page Down would
    // step backwards in moveCursor.
    return std::max(1, viewport()->height() / rowHeight);
}

QRect ListBox::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex())
        return {};
    return {0, index.row() * rowHeight - verticalOffset(), viewport()->width(), rowHeight};
}

QModelIndex ListBox::indexAt(const QPoint& point) const
{
    const int row = rowAt(point.y());
    if (!model() || point.x() < 0 || point.x() >= viewport()->width() || row < 0 || row >= count())
        return {};
    return model()->index(row, modelColumn(), rootIndex());
}

// Example for row 10, whose top is 130, in a viewport of 100 pixels at offset 0: EnsureVisible
// gives 130 + 13 - 100 = 43, PositionAtCenter 130 - 43 = 87. With EnsureVisible a row already
// fully in view leaves the offset alone.
void ListBox::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int top = index.row() * rowHeight;
    const int height = viewport()->height();
    int value = verticalOffset();
    switch (hint) {
    case PositionAtTop: value = top; break;
    case PositionAtBottom: value = top + rowHeight - height; break;
    case PositionAtCenter: value = top - (height - rowHeight) / 2; break;
    case EnsureVisible:
        if (top < value)
            value = top;
        else if (top + rowHeight > value + height)
            value = top + rowHeight - height;
        break;
    }
    verticalScrollBar()->setValue(value);
}

void ListBox::doItemsLayout()
{
    QAbstractItemView::doItemsLayout(); // the rows' places need no layout
}

void ListBox::updateGeometries()
{
    const int height = viewport()->height();
    verticalScrollBar()->setSingleStep(rowHeight);
    verticalScrollBar()->setPageStep(height);
    // 100 rows in a viewport of 200 pixels give 0 to 1100; a list that fits gives 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, count() * rowHeight - height));
    QAbstractItemView::updateGeometries();
}

void ListBox::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
}

int ListBox::horizontalOffset() const
{
    return 0;
}

int ListBox::verticalOffset() const
{
    return verticalScrollBar()->value();
}

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = count();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    const int from = current.isValid() ? current.row() : -1;
    int to = from;
    switch (action) {
    case MoveUp:
    case MovePrevious: to = from < 0 ? 0 : from - 1; break;
    case MoveDown:
    case MoveNext: to = from + 1; break;
    case MoveHome: to = 0; break;
    case MoveEnd: to = rows - 1; break;
    // A page step keeps one row of overlap: with 7 rows to a page, Page Down takes row 10 to row
    // 16.
    case MovePageUp: to = from - (rowsPerPage() - 1); break;
    case MovePageDown: to = from < 0 ? rowsPerPage() - 1 : from + (rowsPerPage() - 1); break;
    case MoveLeft:
    case MoveRight: break;
    }
    // The clamp stops moves at both ends and, with no current row, turns Left or Right into row 0.
    return model()->index(std::clamp(to, 0, rows - 1), modelColumn(), rootIndex());
}

void ListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    const QRect r = rect.normalized();
    const int first = std::max(0, rowAt(r.top()));
    const int last = std::min(count() - 1, rowAt(r.bottom()));
    if (first > last) {
        // The rectangle meets no row. The command still runs on an empty selection, so one that
        // clears does clear.
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    const QModelIndex from = model()->index(first, modelColumn(), rootIndex());
    selectionModel()->select(QItemSelection(from, model()->index(last, modelColumn(), rootIndex())), command);
}

QRegion ListBox::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex())
            continue;
        // Example: rows 2 to 4 at offset 10 cover 39 pixels from y = 16.
        const int top = range.top() * rowHeight - verticalOffset();
        region += QRect(0, top, viewport()->width(), range.height() * rowHeight);
    }
    return region;
}

void ListBox::paintEvent(QPaintEvent* event)
{
    if (!model())
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyleOptionViewItem plain = option;
    const QModelIndex current = currentIndex();
    const QModelIndex hover = indexAt(viewport()->mapFromGlobal(QCursor::pos()));
    const int first = std::max(0, rowAt(event->rect().top()));
    const int last = std::min(count() - 1, rowAt(event->rect().bottom()));
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        // Start afresh for each row, or the selected, focus and hover flags would carry over to
        // the rows after it.
        option = plain;
        option.rect = visualRect(index);
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            option.state |= QStyle::State_HasFocus;
        if (index == hover && viewport()->underMouse())
            option.state |= QStyle::State_MouseOver;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

template <typename Gesture>
void ListBox::byUser(Gesture gesture, bool clicked)
{
    const int before = itemIndex();
    gesture();
    // Down on the last row gives no click, while a left press on the row already selected does,
    // through clicked.
    if (itemIndex() >= 0 && (clicked || itemIndex() != before))
        emit click(this);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept(); // the pop-up menu comes by its own event; the page beneath gets nothing
        return;
    }
    const bool onRow = indexAt(event->position().toPoint()).isValid();
    byUser([&] { QListView::mousePressEvent(event); }, onRow);
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    byUser([&] { QListView::mouseMoveEvent(event); });
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    byUser([&] { QListView::mouseReleaseEvent(event); });
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // The base class hands that press to mousePressEvent, so click can come before dblClick; with
    // this call inside byUser it could come twice.
    QListView::mouseDoubleClickEvent(event); // a second press on another row comes as a press
    emit dblClick(this);
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    byUser([&] { QListView::keyPressEvent(event); });
}

// A press below the last row has no valid index and so leaves the selection as it is.
QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    // Ctrl with a click or Space would take the selection away and leave the list without one.
    if (!index.isValid() || command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

} // namespace ui

#include "ListBox.moc"
