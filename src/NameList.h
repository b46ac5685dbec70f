#pragma once

#include "StringList.h"

#include <QAbstractListModel>

#include <string_view>

// The rows of the name lists: the names column itself, so the list and the column cannot differ.
// Changing a row here changes the column.
class NameListModel : public QAbstractListModel {
public:
    NameListModel(StringList& names, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void append(std::string_view name);
    void replace(int row, std::string_view name);
    void remove(int row);
    void reload();

private:
    StringList& names_;
};
