#include "Signals.h"

#include "Application.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace ui {

// Log-off and shut-down arrive as the session manager's commit request. A close request from
// another program (taskkill without /F posts WM_CLOSE) needs nothing here: Qt turns it into the
// window's own close event, and so into its close query.
void onSessionEnd(std::function<void()> onEnd)
{
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp,
                     [onEnd = std::move(onEnd)](QSessionManager&) { run(onEnd); });
}

} // namespace ui
