#include "Events.h"

#include "Application.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <QPointer>

#include <utility>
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

// The one filter of type Filter for the whole application, installed when first asked for.
template <typename Filter>
Filter& applicationFilter()
{
    static Filter* filter = [] {
        auto* created = new Filter(qApp);
        qApp->installEventFilter(created);
        return created;
    }();
    return *filter;
}

// Where each activation of a window comes from. Activate handlers run only when the focus comes
// from another window of the program, never when it comes back from another application, and
// only once for a show: the window system's own activation after it is not a second one.
class Activations : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the activation being delivered now runs the window's handlers.
    bool handlersRun = true;

    // The activation that show sends itself, and the window system's that will follow it.
    void showing(QWidget* window, const std::function<void()>& activate)
    {
        showing_ = window;
        activate();
        showing_ = nullptr;
        if (!shown_.contains(window))
            shown_.append(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowDeactivate) {
            // No window of the program is active and this one is still on screen: the focus
            // went to another application.
            if (!QApplication::activeWindow() && window->isVisible())
                outside_ = true;

        } else if (event->type() == QEvent::WindowActivate) {
            if (window == showing_) {
                handlersRun = true;
                return false;
            }
            const bool fromOutside = std::exchange(outside_, false);
            const bool afterShow = shown_.removeAll(window) > 0;
            handlersRun = !fromOutside && !afterShow;
        }
        return false;
    }

private:
    QWidget* showing_ = nullptr;
    QList<QPointer<QWidget>> shown_; // whose activation by the window system is still to come
    bool outside_ = false;
};

// The windows that take no input now. They keep their look: a window of the program that waits for
// a dialog is not drawn disabled, it only ignores the mouse and the keys.
class InputBlock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QList<QPointer<QWidget>> blocked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (blocked.isEmpty() || !fromTheUser(event->type()))
            return false;
        if (auto* action = qobject_cast<QAction*>(watched)) { // a menu item's shortcut
            for (QObject* o : action->associatedObjects())
                if (o->isWidgetType() && blocked.contains(owner(static_cast<QWidget*>(o))))
                    return true;
            return false;
        }
        return watched->isWidgetType() && blocked.contains(owner(static_cast<QWidget*>(watched)));
    }

private:
    // The window a widget belongs to; a drop-down menu belongs to the window of its menu bar.
    static QWidget* owner(QWidget* widget)
    {
        QWidget* window = widget->window();
        while (window->windowType() == Qt::Popup && window->parentWidget())
            window = window->parentWidget()->window();
        return window;
    }

    static bool fromTheUser(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::ToolTip:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
        }
    }
};

// One filter per widget holds all of that widget's bound handlers.
class Binding : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QObject*, QEvent*)>; // true: the event is used up

    static Binding* of(QWidget* widget)
    {
        Binding* b = nullptr;
        for (QObject* child : widget->children())
            if ((b = qobject_cast<Binding*>(child)))
                break;
        if (!b) {
            b = new Binding(widget);
            widget->installEventFilter(b);
        }
        return b;
    }
    void add(QEvent::Type type, Handler handler) { handlers_.push_back({type, std::move(handler)}); }

    bool shownBefore = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && !applicationFilter<Activations>().handlersRun)
            return false;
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
        applicationFilter<Activations>();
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
        applicationFilter<Activations>().showing(window, [window] {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(window, &activate);
        });
    }
}

void setInputEnabled(QWidget* window, bool enabled)
{
    QList<QPointer<QWidget>>& blocked = applicationFilter<InputBlock>().blocked;
    blocked.removeAll(window);
    if (!enabled)
        blocked.append(window);
    // The window system must not activate it either, or a click on it would take the activation
    // from the dialog in front and give it back as a new one.
    if (QWindow* handle = window->windowHandle())
        handle->setFlag(Qt::WindowDoesNotAcceptFocus, !enabled);
}

bool takesInput(const QWidget* window)
{
    return !applicationFilter<InputBlock>().blocked.contains(window);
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

#include "Events.moc"
