// The windows on the X display of a program the layer started: the X server
// knows the process of every local client (the X-Resource extension), so a
// window is found whether or not its program set _NET_WM_PID, as Xt
// programs (xlogo, xterm) do not.
#pragma once

#include <sys/types.h>

#include <xcb/xcb.h>

#include <unordered_map>
#include <vector>

namespace platform::detail {

class ProcessWindows {
public:
    // The windows of process `started`, or of a process it started in turn.
    ProcessWindows(xcb_connection_t* c, xcb_window_t root, pid_t started);

    // The managed top-level windows (_NET_CLIENT_LIST) that are the
    // process's, in the order the window manager lists them.
    std::vector<xcb_window_t> Managed();
    // Whether a window is the process's; the answer is kept per window.
    bool IsTheProcesss(xcb_window_t window);
    // The window that has the focus now (_NET_ACTIVE_WINDOW), or none.
    xcb_window_t Active();

private:
    pid_t ProcessOf(xcb_window_t window);

    xcb_connection_t* c_;
    xcb_window_t root_;
    pid_t started_;
    bool haveRes_ = false;
    xcb_atom_t clientList_, activeWindow_, wmPid_;
    std::unordered_map<xcb_window_t, bool> known_;
};

// The 32-bit values of a window's property of the given type.
std::vector<uint32_t> WindowValues(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name);

}  // namespace platform::detail
