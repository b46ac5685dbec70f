#include "ListBox.h"

#include "Application.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace ui {
namespace {

// Rows of the list boxes' own height, whatever the font's.
class RowHeight : public QStyledItemDelegate {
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

void ListBox::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() && itemIndex() >= 0)
        emit click(this);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit dblClick(this);
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = itemIndex();
    QListView::keyPressEvent(event);
    if (itemIndex() != before && itemIndex() >= 0)
        emit click(this);
}

} // namespace ui
