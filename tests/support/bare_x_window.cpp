// A child program for the window manager tests that is an X client of the
// oldest kind, as Xt programs (xlogo, xterm) are: one window with WM_NAME,
// WM_CLASS and WM_HINTS, and no _NET_WM_PID, so that only the X server
// knows whose it is. Arguments: its title, then a delay in milliseconds
// before it maps its window, then "fork" to have a child of its own show
// the window, as a program started through a script does. To the file that
// QORN_WINDOW_PROBE_OUT names it appends "focused" whenever its window gets
// the focus and "iconic" whenever the window manager makes it iconic. It
// ends on SIGTERM, or after a minute at the latest.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

void Report(const char* what) {
    if (const char* out = std::getenv("QORN_WINDOW_PROBE_OUT")) {
        if (std::FILE* f = std::fopen(out, "a")) {
            std::fprintf(f, "%s\n", what);
            std::fclose(f);
        }
    }
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return atom;
}

bool IsIconic(xcb_connection_t* c, xcb_window_t w, xcb_atom_t wmState) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, wmState, wmState, 0, 2), nullptr);
    bool iconic = r && r->format == 32 && xcb_get_property_value_length(r) >= 4 &&
                  *static_cast<const uint32_t*>(xcb_get_property_value(r)) == 3;
    std::free(r);
    return iconic;
}

int ShowWindow(const char* title, int delayMs) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_PROPERTY_CHANGE |
                                                        XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(std::strlen(title)), title);
    const char wmClass[] = "bareprobe\0BareProbe";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);
    // Input hint: the window takes the focus when the manager gives it.
    const uint32_t hints[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    xcb_flush(c);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    xcb_map_window(c, w);
    xcb_flush(c);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    bool iconic = false;
    for (;;) {
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) < 0)
            break;
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const uint8_t type = e->response_type & 0x7F;
            if (type == XCB_FOCUS_IN)
                Report("focused");
            if (type == XCB_PROPERTY_NOTIFY && reinterpret_cast<xcb_property_notify_event_t*>(e)->atom == wmState) {
                const bool now = IsIconic(c, w, wmState);
                if (now && !iconic)
                    Report("iconic");
                iconic = now;
            }
            std::free(e);
        }
        if (xcb_connection_has_error(c))
            break;
    }
    xcb_disconnect(c);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* title = argc > 1 ? argv[1] : "Bare window";
    const int delay = argc > 2 ? std::atoi(argv[2]) : 0;
    if (argc > 3 && std::strcmp(argv[3], "fork") == 0) {
        const pid_t child = fork();
        if (child == 0)
            return ShowWindow(title, delay);
        int status = 0;
        waitpid(child, &status, 0);
        return 0;
    }
    return ShowWindow(title, delay);
}
