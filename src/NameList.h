#pragma once

#include "ContactStore.h"

#include <QAbstractListModel>

// The rows of the name lists: the store's names column itself, so the lists and the column
// cannot differ. The store tells it of every change.
class NameListModel : public QAbstractListModel, private ContactListener {
    Q_OBJECT
public:
    NameListModel(ContactStore& store, QObject* parent);
    ~NameListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void appending(int position) override;
    void appended() override;
    void replaced(int position) override;
    void removing(int position) override;
    void removed() override;
    void resetting() override;
    void reset() override;

    ContactStore& store_;
};
