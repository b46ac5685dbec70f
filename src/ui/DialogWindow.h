#pragma once

#include <QDialog>

namespace ui {

// A dialog window shown without a modal loop. Enter presses the focused or the default button;
// Esc does only what the window's own key handlers bind it to; the close box always closes.
class DialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit DialogWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace ui
