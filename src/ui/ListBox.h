#pragma once

#include <QListView>

namespace ui {

// A list box over a model. Its click signal comes only when the user's click or key selects a
// row, never when the program sets the selection; its double-click comes anywhere in the list.
class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    int count() const;
    int itemIndex() const;          // the selected row, -1 for none
    void setItemIndex(int row);     // -1 clears the selection; the row is brought into view
    void setModel(QAbstractItemModel* model) override;

signals:
    void click(QObject* sender);
    void dblClick(QObject* sender);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ui
