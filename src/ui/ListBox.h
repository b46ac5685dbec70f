#pragma once

#include <QListView>

namespace ui {

// A list box over a model. Its click signal comes whenever the user changes the selected row, by
// the left button, a drag, a key or typing a name's first letters, and on every left click on a
// row; never when the program sets the selection. No other gesture changes the selection: the
// other buttons leave it, and a modifier never takes it away. Its double-click comes anywhere in
// the list. All rows have one height, so where a row is comes from its number: nothing is laid
// out row by row, and adding or removing a row among 100,000 costs no more than among ten.
class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    int count() const;
    int itemIndex() const;          // the selected row, -1 for none
    void setItemIndex(int row);     // -1 clears the selection; the row is brought into view
    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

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

    void doItemsLayout() override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int rowHeight = 13;
    int rowAt(int y) const; // the row whose band holds viewport position y, unclamped
    int rowsPerPage() const;

    // Runs the user's gesture; the click follows when it changed the selected row, or always
    // when clicked is set and a row is selected.
    template <typename Gesture>
    void byUser(Gesture gesture, bool clicked = false);
};

} // namespace ui
