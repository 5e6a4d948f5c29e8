#include "platform/signals/signals.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::detail {

namespace {

int g_signalPipe[2] = {-1, -1};
volatile sig_atomic_t g_loopRunning = 0;

// Until the message loop runs, nothing has been loaded that a close could
// save, and start-up may be blocked where the loop cannot see the signal
// (in an open or a wait on another process): the signal ends the process
// there and then.
void OnSignal(int) {
    if (!g_loopRunning)
        _exit(0);
    char c = 1;
    if (g_signalPipe[1] >= 0)
        (void)!write(g_signalPipe[1], &c, 1);
}

}  // namespace

void InstallSignalHandlers() {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) == 0)
        fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

void NoteMessageLoopRunning() { g_loopRunning = 1; }

void InstallSignalHandling(QGuiApplication* app, void (*close)()) {
    if (g_signalPipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [close] {
        char buf[16];
        (void)!read(g_signalPipe[0], buf, sizeof buf);
        close();
    });
}

}  // namespace platform::detail
