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

QVariant NameListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= names_.count() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return cp1250::toUnicode(names_.at(index.row()));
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
