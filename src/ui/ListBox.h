#pragma once

#include <QListView>

namespace ui {

// A list box over a model. Its click signal comes whenever the user changes the selected row, by
// the left button, a drag, a key or typing a name's first letters, and on every left click on a
// row; never when the program sets the selection. No other gesture changes the selection: the
// other buttons leave it, and a modifier never takes it away. Its double-click comes anywhere in
// the list.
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
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

private:
    // Runs the user's gesture; the click follows when it changed the selected row, or always
    // when clicked is set and a row is selected.
    template <typename Gesture>
    void byUser(Gesture gesture, bool clicked = false);
};

} // namespace ui
