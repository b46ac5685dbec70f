#include "NameList.h"

#include "CodePage.h"

NameListModel::NameListModel(ContactStore& store, QObject* parent)
    : QAbstractListModel(parent)
    , store_(store)
{
    store_.listener = this;
}

NameListModel::~NameListModel()
{
    store_.listener = nullptr;
}

int NameListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : store_.menoList.count();
}

// The views ask for the index of every row when they lay the rows out: without the generic
// checks' two calls to the model per row, deleting from 100,000 names relays them out in time.
QModelIndex NameListModel::index(int row, int column, const QModelIndex& parent) const
{
    return row >= 0 && row < store_.menoList.count() && column == 0 && !parent.isValid() ? createIndex(row, 0) : QModelIndex();
}

QVariant NameListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= store_.menoList.count()
        || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    // A row shows only the start of a very long name, all that fits in it: laying out the row
    // then measures a line's worth of text, not a name of 50 MB.
    constexpr std::size_t shown = 1024;
    const std::string_view name = store_.menoList.at(index.row());
    return cp1250::toUnicode(role == Qt::DisplayRole ? name.substr(0, shown) : name);
}

void NameListModel::appending(int position)
{
    beginInsertRows({}, position, position);
}

void NameListModel::appended()
{
    endInsertRows();
}

void NameListModel::replaced(int position)
{
    emit dataChanged(index(position), index(position));
}

void NameListModel::removing(int position)
{
    beginRemoveRows({}, position, position);
}

void NameListModel::removed()
{
    endRemoveRows();
}

void NameListModel::resetting()
{
    beginResetModel();
}

void NameListModel::reset()
{
    endResetModel();
}
