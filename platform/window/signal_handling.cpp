// The end-of-session signals: SIGTERM, SIGHUP, SIGINT and the desktop
// session's end reach the program through its own loop.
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

// SIGTERM, SIGHUP and SIGINT end the program as the window's Close does,
// so the group is saved first.
void OnSignal(int) {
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

void InstallSignalHandling(QApplication* app) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char buf[16];
        (void)!read(g_signalPipe[0], buf, sizeof buf);
        CloseAllTopLevels();
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // The end of the desktop session closes the windows the same way.
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) { CloseAllTopLevels(); });
}

}  // namespace platform::detail
