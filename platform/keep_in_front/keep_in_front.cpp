// Holding a window in front of the program it has just started, and showing
// that program's first window minimised when it was asked to start so. On
// X11 the window manager gives the focus to a new window when it maps, and
// that happens well after the start has returned. So the layer watches, for
// a bounded time, for the first window of the started process (or of a
// process it started in turn), and acts once that window has shown.
#include "platform/keep_in_front/keep_in_front.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <sys/types.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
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

// The launch time of a startup id, "..._TIME<n>"; 0 when it has none.
uint32_t StartupTime(const std::string& id) {
    const std::size_t at = id.rfind("_TIME");
    if (at == std::string::npos)
        return 0;
    char* end = nullptr;
    const unsigned long long time = std::strtoull(id.c_str() + at + 5, &end, 10);
    return end && *end == '\0' && time > 0 && time <= 0xFFFFFFFFull ? static_cast<uint32_t>(time) : 0;
}

// Qt stamps its activation request with the time of the last event it saw,
// which is older than the start; it takes a later time when told one.
void SetActivationTime(QWidget* frame, uint32_t time) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = frame->screen();
    if (!native || !screen)
        return;
    using SetTime = void (*)(QScreen*, uint32_t);
    for (const char* name : {"setapptime", "setappusertime"})
        if (auto set = reinterpret_cast<SetTime>(native->nativeResourceFunctionForScreen(name)))
            set(screen, time);
}

// "remove: ID=..." of the startup-notification protocol: the first twenty
// bytes in a _NET_STARTUP_INFO_BEGIN message, the rest in _NET_STARTUP_INFO
// ones, with the terminating zero, to the root window.
void EndLaunchFeedback(Display d, xcb_window_t from, const std::string& id) {
    std::string text = "remove: ID=";
    for (char ch : id) {
        if (ch == ' ' || ch == '"' || ch == '\\')
            text += '\\';
        text += ch;
    }
    text += '\0';
    const xcb_atom_t begin = InternAtom(d.c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = InternAtom(d.c, "_NET_STARTUP_INFO");
    for (std::size_t at = 0; at < text.size(); at += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = from;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, text.data() + at, std::min<std::size_t>(20, text.size() - at));
        xcb_send_event(d.c, 0, d.root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
    }
    xcb_flush(d.c);
}

}  // namespace

void ActivateForStartup(HWND hwnd, const std::string& startupId) {
    const Display d = X11Display();
    QWidget* frame = FrameOf(hwnd);
    const uint32_t time = StartupTime(startupId);
    if (d.c && frame && time)
        SetActivationTime(frame, time);
    SetActiveWindow(hwnd);
    if (d.c && frame && !startupId.empty())
        EndLaunchFeedback(d, static_cast<xcb_window_t>(frame->winId()), startupId);
}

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
