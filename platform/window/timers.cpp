// Window timers: WM_TIMER posted to a window at an interval, through the
// program's own queue like any other message.
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <map>
#include <utility>

#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

namespace {

struct WindowTimer {
    QPointer<QTimer> timer;
    // The window's widget when the timer was set: a handle that a later
    // window took over after this one was destroyed is not this window.
    QPointer<QWidget> widget;
};

using TimerKey = std::pair<WORD, UINT_PTR>;

// Never destroyed: the timers' objects belong to the application, which may
// be ended from inside its own dispatch when the display goes away.
std::map<TimerKey, WindowTimer>& Timers() {
    static auto* timers = new std::map<TimerKey, WindowTimer>;
    return *timers;
}

void Drop(std::map<TimerKey, WindowTimer>::iterator it) {
    if (it->second.timer)
        it->second.timer->deleteLater();
    Timers().erase(it);
}

bool TimerMessageWaiting(HWND hwnd, UINT_PTR id) {
    for (const MSG& m : State().queue)
        if (m.hwnd == hwnd && m.message == WM_TIMER && m.wParam == id)
            return true;
    return false;
}

// As on Windows, a timer that fires while its message still waits adds no
// second one: a slow window gets one WM_TIMER, not a backlog.
void Fire(HWND hwnd, UINT_PTR id) {
    auto it = Timers().find({hwnd.value, id});
    if (it == Timers().end())
        return;
    WindowObject* w = Find(hwnd);
    if (!w || w->widget != it->second.widget) {
        Drop(it);
        return;
    }
    if (!TimerMessageWaiting(hwnd, id))
        PostMessage(hwnd, WM_TIMER, id, 0);
}

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    WindowObject* w = Find(hwnd);
    if (!w || proc || !QCoreApplication::instance())
        return 0;
    WindowTimer& entry = Timers()[{hwnd.value, id}];
    if (!entry.timer) {
        entry.timer = new QTimer(QCoreApplication::instance());
        QObject::connect(entry.timer, &QTimer::timeout, [hwnd, id] { Fire(hwnd, id); });
    }
    entry.widget = w->widget;
    entry.timer->start(static_cast<int>(elapse > 0x7FFFFFFF ? 0x7FFFFFFF : elapse));
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto it = Timers().find({hwnd.value, id});
    if (it == Timers().end())
        return FALSE;
    Drop(it);
    return TRUE;
}

}  // namespace platform
