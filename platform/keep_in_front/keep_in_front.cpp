// Holding a window in front of the program it has just started. On X11 the
// window manager gives the focus to a new window when it maps, and that
// happens well after the start has returned and the window has taken the
// focus back. So the layer watches, for a bounded time, for the first window
// of the started process (by its _NET_WM_PID, or that of a process it
// started in turn) and activates the window again once that one has shown.
#include "platform/keep_in_front/keep_in_front.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The 32-bit values of a window's property of the given type.
std::vector<uint32_t> Values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    std::vector<uint32_t> values;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

pid_t ParentOf(pid_t pid) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    std::FILE* f = std::fopen(path, "re");
    if (!f)
        return 0;
    char buffer[512];
    size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    buffer[n] = '\0';
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const char* close = std::strrchr(buffer, ')');
    int parent = 0;
    char state = 0;
    if (!close || std::sscanf(close + 1, " %c %d", &state, &parent) != 2)
        return 0;
    return static_cast<pid_t>(parent);
}

bool StartedBy(pid_t pid, pid_t ancestor) {
    for (int depth = 0; pid > 1 && depth < 64; ++depth, pid = ParentOf(pid))
        if (pid == ancestor)
            return true;
    return false;
}

// The frame of a top-level window that is not being destroyed.
QWidget* FrameOf(HWND hwnd) {
    const std::vector<HWND> tops = TopLevelWindows();
    return std::find(tops.begin(), tops.end(), hwnd) != tops.end() ? WidgetOf(hwnd) : nullptr;
}

class FrontKeeper : public QObject {
public:
    FrontKeeper(xcb_connection_t* c, xcb_window_t root, HWND hwnd, pid_t child)
        : QObject(qGuiApp), c_(c), root_(root), hwnd_(hwnd), child_(child), deadline_(kWaitMs) {
        clientList_ = InternAtom(c, "_NET_CLIENT_LIST");
        activeWindow_ = InternAtom(c, "_NET_ACTIVE_WINDOW");
        wmPid_ = InternAtom(c, "_NET_WM_PID");
        timer_.setInterval(kPollMs);
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }

private:
    bool IsChilds(xcb_window_t window) {
        auto it = childs_.find(window);
        if (it != childs_.end())
            return it->second;
        std::vector<uint32_t> pid = Values(c_, window, wmPid_, XCB_ATOM_CARDINAL);
        bool childs = !pid.empty() && StartedBy(static_cast<pid_t>(pid.front()), child_);
        childs_[window] = childs;
        return childs;
    }

    void Poll() {
        QWidget* frame = FrameOf(hwnd_);
        if (!frame || deadline_.hasExpired()) {
            deleteLater();
            return;
        }
        if (!shown_) {
            for (uint32_t window : Values(c_, root_, clientList_, XCB_ATOM_WINDOW))
                shown_ = IsChilds(window) || shown_;
            if (!shown_)
                return;
            deadline_.setRemainingTime(kHoldMs);
        }
        // The user may have gone on to another window meanwhile: only a
        // window of the started program's takes the focus from this one.
        const xcb_window_t own = static_cast<xcb_window_t>(frame->winId());
        std::vector<uint32_t> active = Values(c_, root_, activeWindow_, XCB_ATOM_WINDOW);
        const xcb_window_t now = active.empty() ? xcb_window_t{XCB_WINDOW_NONE} : active.front();
        if (now != own && IsChilds(now))
            SetActiveWindow(hwnd_);
        else if (now == own && firstHold_)
            frame->raise();  // focused still, but perhaps stacked below the new window
        firstHold_ = false;
    }

    xcb_connection_t* c_;
    xcb_window_t root_;
    HWND hwnd_;
    pid_t child_;
    QDeadlineTimer deadline_;
    QTimer timer_;
    xcb_atom_t clientList_ = XCB_ATOM_NONE, activeWindow_ = XCB_ATOM_NONE, wmPid_ = XCB_ATOM_NONE;
    std::unordered_map<xcb_window_t, bool> childs_;  // whether a window is the started program's
    bool shown_ = false;
    bool firstHold_ = true;
};

}  // namespace

void KeepInFrontOfProcess(HWND hwnd, std::intptr_t process) {
    SetActiveWindow(hwnd);
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !FrameOf(hwnd) || process <= 1)
        return;
    xcb_connection_t* c = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
    if (!screen.rem)
        return;
    new FrontKeeper(c, screen.data->root, hwnd, static_cast<pid_t>(process));
}

}  // namespace platform
