#pragma once

#include "Application.h"

#include <QMenu>
#include <QPoint>
#include <QWidget>

#include <functional>

// Handlers for the events that Qt has no signal for, called with the object that raised them.
// Each runs through ui::run, so an error it throws ends in the standard error box.
namespace ui {

using SenderHandler = std::function<void(QObject* sender)>;
// key is the Windows virtual-key code (13 Enter, 27 Esc, 46 Delete, letters and digits as is).
using KeyHandler = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using MouseHandler = std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
using ContextPopupHandler = std::function<void(QObject* sender, QPoint mousePos, bool& handled)>;

void onFocusIn(QWidget* control, SenderHandler handler);     // the control does not keep the focus event
void onKeyDown(QWidget* control, KeyHandler handler);
void onMouseDown(QWidget* control, MouseHandler handler);
void onClick(QWidget* window, SenderHandler handler);        // a left click on the widget's own area
void onShow(QWidget* window, SenderHandler handler);
void onClose(QWidget* window, SenderHandler handler);
void onActivate(QWidget* window, SenderHandler handler);
// The control's pop-up menu is menu; the handler runs before it opens and may keep it shut.
void setPopupMenu(QWidget* control, QMenu* menu, ContextPopupHandler handler);

// A handler of obj as a slot, run through ui::run with the given sender.
template <typename Obj>
auto call(Obj* obj, void (Obj::*handler)(QObject*), QObject* sender)
{
    return [=] { run([=] { (obj->*handler)(sender); }); };
}

// The same for a signal that carries the sender itself.
template <typename Obj>
auto call(Obj* obj, void (Obj::*handler)(QObject*))
{
    return [=](QObject* sender) { run([=] { (obj->*handler)(sender); }); };
}

// Shows a window and brings it to the front. A window that was not active runs its activate
// handler before show returns, so that the caller's next steps come after it. The first time, the
// window is centred on the screen.
void show(QWidget* window);
// A window that takes no input: no mouse, key or shortcut reaches it, and the window system may
// not activate it. It keeps its look.
void setInputEnabled(QWidget* window, bool enabled);
bool takesInput(const QWidget* window);
// Shows a window and returns only once it is drawn on the screen, without handling user input.
void showPainted(QWidget* window);
void centerOnScreen(QWidget* window);

// Keeps a click on the widget from reaching the one beneath it, as a control's own click does.
void keepMouse(std::initializer_list<QWidget*> widgets);

} // namespace ui
