#pragma once

#include <QApplication>
#include <QFont>

#include <functional>

namespace ui {

// The application object: whatever an event handler throws is shown in the standard error box
// and the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs an event handler as the message loop does; false when it ended with an error.
bool run(const std::function<void()>& handler);

// The message with a full stop behind it, unless it is empty or already ends in a character
// whose code is that of "." or lower (a blank, "!", ")", ",", "-").
QString withFullStop(const QString& message);

// A font by family and character height in pixels; the system's nearest where it is missing.
QFont font(const QString& family, int pixelHeight, bool bold = false);

// The standard error box: caption the application title, error icon, one OK button.
void showError(const QString& message);

} // namespace ui
