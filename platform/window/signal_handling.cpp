// The end-of-session signals: SIGTERM, SIGHUP, SIGINT and the desktop
// session's end reach the program through its own loop once it runs, and
// end the start-up at once before that.
#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/window/core_state.h"

namespace platform::detail {

namespace {

int g_signalPipe[2] = {-1, -1};
volatile sig_atomic_t g_loopRunning = 0;

// SIGTERM, SIGHUP and SIGINT end the program as the window's Close does,
// so the group is saved first. Until the message loop runs, nothing has
// been loaded that a close could save, and start-up may be blocked where
// the loop cannot see the signal (in an open or a wait on another
// process): the signal ends the process there and then.
void OnSignal(int) {
    if (!g_loopRunning)
        _exit(0);
    char c = 1;
    if (g_signalPipe[1] >= 0)
        (void)!write(g_signalPipe[1], &c, 1);
}

void CloseAllTopLevels() {
    for (HWND h : State().topLevels)
        if (WindowObject* w = Find(h); w && !w->destroying && !w->parent)
            PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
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

void InstallSignalHandling(QApplication* app) {
    if (g_signalPipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char buf[16];
        (void)!read(g_signalPipe[0], buf, sizeof buf);
        CloseAllTopLevels();
    });
    // The end of the desktop session closes the windows the same way.
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) {
        if (!g_loopRunning)
            _exit(0);
        CloseAllTopLevels();
    });
}

}  // namespace platform::detail
