#include "NameList.h"

#include "CodePage.h"

NameListModel::NameListModel(StringList& names, QObject* parent)
    : QAbstractListModel(parent)
    , names_(names)
{
}

int NameListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : names_.count();
}

// The views ask for the index of every row when they lay the rows out: without the generic
// checks' two calls to the model per row, deleting from 100,000 names relays them out in time.
QModelIndex NameListModel::index(int row, int column, const QModelIndex& parent) const
{
    return row >= 0 && row < names_.count() && column == 0 && !parent.isValid() ? createIndex(row, 0) : QModelIndex();
}

QVariant NameListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= names_.count() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    // A row shows only the start of a very long name, all that fits in it: laying out the row
    // then measures a line's worth of text, not a name of 50 MB.
    constexpr std::size_t shown = 1024;
    const std::string_view name = names_.at(index.row());
    return cp1250::toUnicode(role == Qt::DisplayRole ? name.substr(0, shown) : name);
}

void NameListModel::append(std::string_view name)
{
    beginInsertRows({}, names_.count(), names_.count());
    names_.add(name);
    endInsertRows();
}

void NameListModel::replace(int row, std::string_view name)
{
    names_.set(row, name);
    emit dataChanged(index(row), index(row));
}

void NameListModel::remove(int row)
{
    names_.at(row); // a position outside the list fails here, before the views hear of it
    beginRemoveRows({}, row, row);
    names_.remove(row);
    endRemoveRows();
}

void NameListModel::reload()
{
    beginResetModel();
    endResetModel();
}
