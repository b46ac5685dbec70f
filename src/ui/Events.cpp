#include "Events.h"

#include "Application.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <vector>

namespace ui {
namespace {

int virtualKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Delete:
        return 46;
    default:
        return qtKey;
    }
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// One filter per widget holds all of that widget's bound handlers.
class Binding : public QObject {
public:
    using Handler = std::function<bool(QObject*, QEvent*)>; // true: the event is used up

    static Binding* of(QWidget* widget)
    {
        Binding* b = nullptr;
        for (QObject* child : widget->children())
            if ((b = dynamic_cast<Binding*>(child)))
                break;
        if (!b) {
            b = new Binding(widget);
            widget->installEventFilter(b);
        }
        return b;
    }
    void add(QEvent::Type type, Handler handler) { handlers_.push_back({type, std::move(handler)}); }

    bool skipNextActivate = false;
    bool shownBefore = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && skipNextActivate) {
            skipNextActivate = false;
            return false;
        }
        if (event->type() == QEvent::Hide)
            skipNextActivate = false;
        if (isInput(event->type()) && !static_cast<QWidget*>(watched)->isEnabled())
            return false; // as Qt's own widgets do: a disabled control takes no input
        bool used = false;
        for (const auto& entry : handlers_)
            if (entry.first == event->type())
                run([&] { used = entry.second(watched, event) || used; });
        return used;
    }

private:
    explicit Binding(QWidget* parent)
        : QObject(parent)
    {
    }
    std::vector<std::pair<QEvent::Type, Handler>> handlers_;
};

} // namespace

void onFocusIn(QWidget* control, SenderHandler handler)
{
    Binding::of(control)->add(QEvent::FocusIn, [h = std::move(handler)](QObject* o, QEvent*) {
        h(o);
        return true;
    });
}

void onKeyDown(QWidget* control, KeyHandler handler)
{
    Binding::of(control)->add(QEvent::KeyPress, [h = std::move(handler)](QObject* o, QEvent* e) {
        auto* ke = static_cast<QKeyEvent*>(e);
        int key = virtualKey(ke->key());
        h(o, key, ke->modifiers());
        return key == 0; // a handler that clears the key keeps it from the control
    });
}

void onMouseDown(QWidget* control, MouseHandler handler)
{
    Binding::of(control)->add(QEvent::MouseButtonPress, [h = std::move(handler)](QObject* o, QEvent* e) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint p = me->position().toPoint();
        h(o, me->button(), me->modifiers(), p.x(), p.y());
        return false;
    });
}

void onClick(QWidget* window, SenderHandler handler)
{
    Binding::of(window)->add(QEvent::MouseButtonRelease, [h = std::move(handler)](QObject* o, QEvent* e) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            h(o);
        return false;
    });
}

// A window event whose handler takes only the sender.
void bindSender(QWidget* window, QEvent::Type type, SenderHandler handler)
{
    Binding::of(window)->add(type, [h = std::move(handler)](QObject* o, QEvent*) {
        h(o);
        return false;
    });
}

void onShow(QWidget* window, SenderHandler handler)
{
    bindSender(window, QEvent::Show, std::move(handler));
}

void onClose(QWidget* window, SenderHandler handler)
{
    bindSender(window, QEvent::Close, std::move(handler));
}

void onActivate(QWidget* window, SenderHandler handler)
{
    bindSender(window, QEvent::WindowActivate, std::move(handler));
}

void setPopupMenu(QWidget* control, QMenu* menu, ContextPopupHandler handler)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu, [control, menu, h = std::move(handler)](QPoint pos) {
        bool handled = false;
        if (run([&] { h(control, pos, handled); }) && !handled)
            menu->popup(control->mapToGlobal(pos));
    });
}

void centerOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

namespace {

// A window that appears is in front already; only one that is up needs raising (which some
// platforms, the offscreen one among them, cannot do and say so).
void bringToFront(QWidget* window)
{
    if (window->isVisible())
        window->raise();
    else
        window->show();
}

} // namespace

void show(QWidget* window)
{
    Binding* b = Binding::of(window);
    if (!b->shownBefore) {
        b->shownBefore = true;
        centerOnScreen(window);
    }
    const bool wasActive = window->isActiveWindow();
    bringToFront(window);
    window->activateWindow();
    if (!wasActive) {
        QEvent activate(QEvent::WindowActivate);
        b->skipNextActivate = false;
        QCoreApplication::sendEvent(window, &activate);
        b->skipNextActivate = true; // the window system's own activation follows later
    }
}

void showPainted(QWidget* window)
{
    centerOnScreen(window);
    bringToFront(window);
    QElapsedTimer waited;
    waited.start();
    while (window->windowHandle() && !window->windowHandle()->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    window->repaint();
}

void keepMouse(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets)
        w->setAttribute(Qt::WA_NoMousePropagation);
}

} // namespace ui
