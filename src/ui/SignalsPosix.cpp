/*
 * Turns a session manager's request and a POSIX signal into the same callback on the event loop.
 * The signal handler writes a byte to a socket pair, and a notifier on the other end wakes the
 * loop, which runs the callback.
 */
#include "Signals.h"

#include "Application.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ui {
namespace {

int signalPipe[2] = {-1, -1};

void writeToPipe(int signal)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void onSessionEnd(std::function<void()> onEnd)
{
    auto shared = std::make_shared<std::function<void()>>(std::move(onEnd));
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp, [shared](QSessionManager&) { run(*shared); });

    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qGuiApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qGuiApp, [shared] {
        char byte;
        // Emptying the non-blocking socket turns several waiting signals into one call.
        while (::read(signalPipe[0], &byte, 1) == 1) {
        }
        run(*shared);
    });
    // Installed last, once the socket pair and its reader exist.
    struct sigaction sa {};
    sa.sa_handler = writeToPipe;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

} // namespace ui
