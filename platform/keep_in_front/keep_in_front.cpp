// Holding a window in front of the program it has just started, and showing
// that program's first window minimised when it was asked to start so. On
// X11 the window manager gives the focus to a new window when it maps, and
// that happens well after the start has returned. So the layer watches, for
// a bounded time, for the first window of the started process (or of a
// process it started in turn), and acts once that window has shown.
#include "platform/keep_in_front/keep_in_front.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <sys/types.h>

#include <algorithm>
#include <vector>

#include "platform/keep_in_front/process_windows.h"
#include "platform/window/window_internal.h"

namespace platform {

using namespace detail;

namespace {

// Long enough for a big program to show its first window.
constexpr int kWaitMs = 10000;
// How long the window is held in front once that window has shown: the
// window manager may hand the focus over a little after the map.
constexpr int kHoldMs = 1000;
constexpr int kPollMs = 50;
// A window to be minimised is looked for more often, so that it shows
// for as short a time as can be.
constexpr int kMinimizePollMs = 10;

// The frame of a top-level window that is not being destroyed.
QWidget* FrameOf(HWND hwnd) {
    const std::vector<HWND> tops = TopLevelWindows();
    return std::find(tops.begin(), tops.end(), hwnd) != tops.end() ? WidgetOf(hwnd) : nullptr;
}

struct Display {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
};

// The X display Qt shows the windows on; none under Wayland, where a client
// sees no other program's windows.
Display X11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return {};
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(x11->connection()));
    if (!screen.rem)
        return {};
    return {x11->connection(), screen.data->root};
}

class FrontKeeper : public QObject {
public:
    FrontKeeper(Display d, HWND hwnd, pid_t child)
        : QObject(qGuiApp), windows_(d.c, d.root, child), hwnd_(hwnd), deadline_(kWaitMs) {
        timer_.setInterval(kPollMs);
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }

private:
    void Poll() {
        QWidget* frame = FrameOf(hwnd_);
        if (!frame || deadline_.hasExpired()) {
            deleteLater();
            return;
        }
        if (!shown_) {
            shown_ = !windows_.Managed().empty();
            if (!shown_)
                return;
            deadline_.setRemainingTime(kHoldMs);
        }
        // The user may have gone on to another window meanwhile: only a
        // window of the started program's takes the focus from this one.
        const xcb_window_t own = static_cast<xcb_window_t>(frame->winId());
        const xcb_window_t now = windows_.Active();
        if (now != own && windows_.IsTheProcesss(now))
            SetActiveWindow(hwnd_);
        else if (now == own && firstHold_)
            frame->raise();  // focused still, but perhaps stacked below the new window
        firstHold_ = false;
    }

    ProcessWindows windows_;
    HWND hwnd_;
    QDeadlineTimer deadline_;
    QTimer timer_;
    bool shown_ = false;
    bool firstHold_ = true;
};

// Iconic state of ICCCM, which a client asks the window manager for with
// WM_CHANGE_STATE.
constexpr uint32_t kIconicState = 3;

class FirstWindowMinimizer : public QObject {
public:
    FirstWindowMinimizer(Display d, HWND owner, pid_t child)
        : QObject(qGuiApp), c_(d.c), root_(d.root), windows_(d.c, d.root, child), owner_(owner),
          ownerActive_(GetActiveWindow() == owner), deadline_(kWaitMs) {
        changeState_ = InternAtom(c_, "WM_CHANGE_STATE");
        timer_.setInterval(kMinimizePollMs);
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }

private:
    void Iconify(xcb_window_t window) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = changeState_;
        event.data.data32[0] = kIconicState;
        xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(c_);
    }

    void Poll() {
        if (deadline_.hasExpired()) {
            deleteLater();
            return;
        }
        if (!window_) {
            const std::vector<xcb_window_t> theirs = windows_.Managed();
            if (theirs.empty())
                return;
            window_ = theirs.front();
            Iconify(window_);
            deadline_.setRemainingTime(kHoldMs);
            return;
        }
        // The manager may have focused the window as it mapped it; the focus
        // goes back where it was, as a window shown minimised never had it.
        if (ownerActive_ && FrameOf(owner_) && windows_.Active() == window_)
            SetActiveWindow(owner_);
    }

    xcb_connection_t* c_;
    xcb_window_t root_;
    ProcessWindows windows_;
    HWND owner_;
    bool ownerActive_;
    QDeadlineTimer deadline_;
    QTimer timer_;
    xcb_atom_t changeState_ = XCB_ATOM_NONE;
    xcb_window_t window_ = XCB_WINDOW_NONE;
};

}  // namespace

void KeepInFrontOfProcess(HWND hwnd, std::intptr_t process) {
    SetActiveWindow(hwnd);
    const Display d = X11Display();
    if (!d.c || !FrameOf(hwnd) || process <= 1)
        return;
    new FrontKeeper(d, hwnd, static_cast<pid_t>(process));
}

void MinimizeFirstWindowOfProcess(HWND owner, std::intptr_t process) {
    const Display d = X11Display();
    if (!d.c || process <= 1)
        return;
    new FirstWindowMinimizer(d, owner, static_cast<pid_t>(process));
}

}  // namespace platform
