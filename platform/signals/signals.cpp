#include "platform/signals/signals.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <string>
#include <unistd.h>

#include "platform/text/translate.h"

namespace platform::detail {

namespace {

int g_signalPipe[2] = {-1, -1};
volatile sig_atomic_t g_loopRunning = 0;
volatile sig_atomic_t g_orderlyExit = 0;
volatile sig_atomic_t g_deadlineStarted = 0;
void (*g_end)(bool displayGone) = nullptr;

// The save at the end of the session takes milliseconds; a loop held up
// elsewhere (a call to a peer that does not answer) must not hold up the
// logout with it.
timer_t g_deadline;
bool g_haveDeadline = false;

// timer_settime is safe in a signal handler.
void StartDeadlineSignalSafe() {
    if (!g_haveDeadline || g_deadlineStarted)
        return;
    g_deadlineStarted = 1;
    itimerspec when{};
    when.it_value.tv_sec = 1;
    when.it_value.tv_nsec = 500'000'000;
    timer_settime(g_deadline, 0, &when, nullptr);
}

// Translated before any signal comes: the handler may only write it.
std::string* g_deadlineText = nullptr;

void OnDeadline(int) {
    if (g_deadlineText)
        (void)!write(STDERR_FILENO, g_deadlineText->data(), g_deadlineText->size());
    _exit(0);
}

// Until the message loop runs, nothing has been loaded that a close could
// save, and start-up may be blocked where the loop cannot see the signal
// (in an open or a wait on another process): the signal ends the process
// there and then.
void OnSignal(int) {
    if (!g_loopRunning)
        _exit(0);
    StartDeadlineSignalSafe();
    char c = 1;
    if (g_signalPipe[1] >= 0)
        (void)!write(g_signalPipe[1], &c, 1);
}

// Qt's X11 plugin answers the end of the display with exit() from inside
// its dispatch; the exit handlers would destroy what is still dispatching.
// Registered when the loop first runs, this runs before the handlers of
// everything made until then, and ends the process before they run.
void AtExit() {
    if (g_orderlyExit || !g_end)
        return;
    g_end(true);
    _exit(0);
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

    struct sigaction alarm {};
    alarm.sa_handler = OnDeadline;
    sigemptyset(&alarm.sa_mask);
    sigaction(SIGALRM, &alarm, nullptr);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    g_haveDeadline = timer_create(CLOCK_MONOTONIC, &event, &g_deadline) == 0;
}

void NoteMessageLoopRunning() {
    if (g_loopRunning)
        return;
    g_loopRunning = 1;
    std::atexit(AtExit);
}

void NoteOrderlyExit() { g_orderlyExit = 1; }

void StartEndDeadline() { StartDeadlineSignalSafe(); }

void InstallSignalHandling(QGuiApplication* app, void (*end)(bool displayGone)) {
    g_end = end;
    g_deadlineText = new std::string(std::string("qorn: ") +
                                     Translate("Signals", "the end of the session did not finish in time; the program "
                                                          "ends without it") +
                                     "\n");
    if (g_signalPipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char buf[16];
        (void)!read(g_signalPipe[0], buf, sizeof buf);
        g_end(false);
    });
}

}  // namespace platform::detail
