/*
 * Guards event delivery: notify() passes each event through run(), which turns an exception into
 * an error box instead of letting it unwind through Qt's event loop.
 */
#include "Application.h"

#include "Style.h"

#include <QMessageBox>

#include <exception>

namespace ui {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setStyle(new Style);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Stays false if the handler throws, so the event then counts as not handled.
    bool result = false;
    run([&] { result = QApplication::notify(receiver, event); });
    return result;
}

bool run(const std::function<void()>& handler)
{
    QString message;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = QString();
    }
    showError(withFullStop(message));
    return false;
}

QString withFullStop(const QString& message)
{
    // "List index out of bounds (7)" stays as it is, since ")" is 41 and "." is 46; a message
    // ending in a letter gains the stop.
    if (message.isEmpty() || message.back().unicode() <= '.')
        return message;
    return message + '.';
}

QFont font(const QString& family, int pixelHeight, bool bold)
{
    QFont f(family);
    // Where the Windows fonts are missing, the metric twin of Arial comes nearest in width.
    f.setFamilies({family, "Liberation Sans", "Arial"});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    return f;
}

void showError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok);
    box.setObjectName("ErrorBox");
    // exec() runs a nested event loop, so run() returns only after the box is closed.
    box.exec();
}

} // namespace ui
