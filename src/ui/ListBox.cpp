#include "ListBox.h"

#include "Application.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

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
    setItemDelegate(new RowHeight(13, this));
}

void ListBox::setModel(QAbstractItemModel* m)
{
    QListView::setModel(m);
    // Removing a row leaves no row selected, whichever row it was. Clearing before the removal,
    // while the rows' layout still holds, spares laying out every row again at once.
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
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::setItemIndex(int row)
{
    if (!selectionModel())
        return;
    if (row < 0 || row >= count()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

template <typename Gesture>
void ListBox::byUser(Gesture gesture, bool clicked)
{
    const int before = itemIndex();
    gesture();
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
    QListView::mouseDoubleClickEvent(event); // a second press on another row comes as a press
    emit dblClick(this);
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    byUser([&] { QListView::keyPressEvent(event); });
}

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