#pragma once

#include <functional>

namespace ui {

// The end of the session calls onEnd on the event loop: the desktop session's log-out (log-off and
// shut-down on Windows) and, on POSIX, SIGTERM, SIGINT and SIGHUP (the signal handler itself only
// writes to a pipe).
void onSessionEnd(std::function<void()> onEnd);

} // namespace ui
