#pragma once

#include "../core/TempDir.h"
#include "Application.h"
#include "Dialog.h"
#include "Forms.h"
#include "Events.h"
#include "Koniec.h"
#include "ListBox.h"
#include "NameList.h"
#include "Pridat.h"
#include "Pridat2.h"
#include "Umorvela.h"
#include "ui_Dialog.h"
#include "ui_Koniec.h"
#include "ui_Pridat.h"
#include "ui_Pridat2.h"
#include "ui_Umorvela.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>
#include <vector>

// The program's five windows, started in a fresh working folder that may hold a database file.
class Program {
public:
    explicit Program(const QByteArray& databaza = {})
    {
        if (!databaza.isEmpty())
            WorkingDir::write("databaza.ini", databaza);
        createForms();
        ui::centerOnScreen(Form1);
        Form1->show();
        if (!QTest::qWaitForWindowActive(Form1))
            qFatal("main window not active");
    }
    ~Program() { destroyForms(); }

    Ui::TForm1& main() const { return *Form1->ui; }
    QByteArray file() const { return WorkingDir::read("databaza.ini"); }

private:
    WorkingDir dir_;
};

// The user moves the focus to another window, then clicks window again, and the window system
// moves the activation each time. The other window is one of the program's (a widget window) or
// belongs to another application (no widget of this program is then active).
inline bool focusAwayAndBack(QWidget* window, bool toAnotherApplication)
{
    if (!QTest::qWaitForWindowActive(window))
        return false;
    QWidget program;
    QWindow application;
    if (toAnotherApplication) {
        application.resize(50, 50);
        application.show();
        application.requestActivate();
        if (!QTest::qWaitForWindowActive(&application) || QApplication::activeWindow())
            return false;
    } else {
        program.resize(50, 50);
        program.show();
        program.activateWindow();
        if (!QTest::qWaitForWindowActive(&program))
            return false;
    }
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A key as the window system delivers it: to the focus widget of the active window, once window
// is the active one.
inline bool pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    if (!QTest::qWaitForWindowActive(window))
        return false;
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
    return true;
}

// What the standard error box showed while action ran; the box is closed with its OK button.
struct ErrorBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

inline ErrorBox catchErrorBox(const std::function<void()>& action)
{
    ErrorBox seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != "ErrorBox" || !box->isVisible())
            return;
        seen = {box->text(), box->windowTitle(), box->icon(), int(box->buttons().size())};
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    action();
    return seen;
}

// Left click on row r of a list, as the user does it.
inline void clickRow(ui::ListBox* list, int row)
{
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

inline void doubleClickRow(ui::ListBox* list, int row)
{
    const QPoint p = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, p);
}

inline QPoint rowCentre(const ui::ListBox* list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

// A user's gesture on a list: "click 3", "right 3", "middle 3", "ctrl-click 3", "shift-click 3",
// "drag 0 3" and "right-drag 0 3" (press on one row, move to the other, release), "key Ctrl+Down",
// "type P".
inline void perform(ui::ListBox* list, const QString& gesture)
{
    const QStringList w = gesture.split(' ');
    QWidget* view = list->viewport();
    const auto at = [&](int i) { return rowCentre(list, w[i].toInt()); };
    const QString& g = w[0];
    if (g == "click" || g == "right" || g == "middle" || g == "ctrl-click" || g == "shift-click") {
        const Qt::MouseButton button = g == "right" ? Qt::RightButton : g == "middle" ? Qt::MiddleButton : Qt::LeftButton;
        const Qt::KeyboardModifiers mods = g == "ctrl-click" ? Qt::ControlModifier : g == "shift-click" ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::mouseClick(view, button, mods, at(1));
    } else if (g == "drag" || g == "right-drag") {
        const Qt::MouseButton button = g == "drag" ? Qt::LeftButton : Qt::RightButton;
        QTest::mousePress(view, button, {}, at(1));
        QTest::mouseMove(view, (at(1) + at(2)) / 2);
        QTest::mouseMove(view, at(2));
        QTest::mouseRelease(view, button, {}, at(2));
    } else if (g == "key") {
        const QKeyCombination k = QKeySequence::fromString(w[1])[0];
        QTest::keyClick(list, k.key(), k.keyboardModifiers());
    } else if (g == "type") {
        QTest::keyClicks(list, w[1]);
    } else {
        qFatal("unknown gesture %s", qPrintable(gesture));
    }
}

// Gestures on a list of five rows whose row 1 is selected, each with the row selected after it.
inline std::vector<std::pair<QString, int>> gestures()
{
    return {{"click 3", 3}, {"right 3", 1}, {"middle 3", 1}, {"ctrl-click 3", 3}, {"ctrl-click 1", 1},
            {"shift-click 3", 3}, {"drag 0 3", 3}, {"right-drag 0 3", 1}, {"key Down", 2}, {"key Up", 0},
            {"key End", 4}, {"key Home", 0}, {"key PgDown", 4}, {"key Ctrl+Down", 2}, {"key Ctrl+Space", 1},
            {"key Shift+Down", 2}};
}

inline QStringList rows(const ui::ListBox* list)
{
    QStringList out;
    for (int r = 0; r < list->count(); ++r)
        out << list->model()->index(r, 0).data().toString();
    return out;
}

// Five contacts, enough for every test that needs a few.
inline QByteArray fiveContacts()
{
    QByteArray f = "[ine]\r\npocet=5\r\npagepos=1\r\n";
    const char* names[] = {"J\xE1n Vzorov\xFD", "Eva Vzorov\xE1", "\xC8" "ierna Ulica", "anna m\xE1ly", "Peter Nov\xE1k"};
    for (int i = 0; i < 5; ++i)
        f += "[" + QByteArray::number(i) + "]\r\nmeno=" + names[i] + "\r\nadresa=Ulica " + QByteArray::number(i + 1)
           + ", Mesto\r\ntc1=02 " + QByteArray::number(i) + "\r\ntc2=0900 " + QByteArray::number(i)
           + "\r\nmail=p" + QByteArray::number(i) + "@example.org\r\nporadcis=" + QByteArray::number(10 + i) + "\r\n";
    return f;
}

#define MORVELA_GUI_TEST(TestClass)                         \
    int main(int argc, char** argv)                         \
    {                                                       \
        ui::Application app(argc, argv);                    \
        QApplication::setApplicationName("Morvela");        \
        QApplication::setQuitOnLastWindowClosed(false);     \
        TestClass test;                                     \
        QTEST_SET_MAIN_SOURCE_PATH                          \
        return QTest::qExec(&test, argc, argv);             \
    }
