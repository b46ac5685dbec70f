#pragma once

#include <functional>

namespace ui {

// SIGTERM, SIGINT and SIGHUP, and the desktop session's log-out, call onEnd on the event loop
// (the signal handler itself only writes to a pipe).
void onSessionEnd(std::function<void()> onEnd);

} // namespace ui
