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

QVariant NameListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= store_.menoList.count()
        || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return cp1250::toUnicode(store_.menoList.at(index.row()));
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
