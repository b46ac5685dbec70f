/*
 * Sets up a dialog that can be closed although reject() is empty: QDialog's own closeEvent()
 * relies on reject() to hide the window and otherwise ignores the event.
 */
#include "DialogWindow.h"

#include <QCloseEvent>

namespace ui {

DialogWindow::DialogWindow(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setSizeGripEnabled(false);
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
}

} // namespace ui
