/*
 * Decides which X windows belong to a started process or its descendants by joining two sources:
 * the X server or a window property gives the window's pid, and /proc gives that pid's chain of
 * parents. Managed reads the window manager's list from the root window and passes each entry
 * through IsTheProcesss, which calls ProcessOf, then StartedBy, and keeps the verdict in known_.
 * Requests wait for their replies, and a failed one yields an empty list, pid 0 or no atom.
 */
#include "platform/keep_in_front/process_windows.h"

#include <xcb/res.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::detail {

namespace {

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
    // For "57 (a) b) S 12", close is the last parenthesis, so the scan starts at " S 12" and gives
    // parent 12. A scan from the first one would stop inside the name.
    if (!close || std::sscanf(close + 1, " %c %d", &state, &parent) != 2)
        return 0;
    return static_cast<pid_t>(parent);
}

// A process counts as started by itself. With ancestor 100 and the chain 130, 120, 100, the third
// comparison matches. The walk ends at pid 1, or at the 0 that ParentOf returns once a process is
// gone, and the depth limit bounds it.
bool StartedBy(pid_t pid, pid_t ancestor) {
    for (int depth = 0; pid > 1 && depth < 64; ++depth, pid = ParentOf(pid))
        if (pid == ancestor)
            return true;
    return false;
}

// X-Resource 1.2 brought the client ids; an older server has none.
bool HasClientIds(xcb_connection_t* c) {
    // This reply belongs to the connection's cache and must not be freed, unlike the version reply
    // below.
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_res_id);
    if (!ext || !ext->present)
        return false;
    xcb_res_query_version_reply_t* v =
        xcb_res_query_version_reply(c, xcb_res_query_version(c, XCB_RES_MAJOR_VERSION, XCB_RES_MINOR_VERSION), nullptr);
    const bool ok = v && (v->server_major > 1 || (v->server_major == 1 && v->server_minor >= 2));
    std::free(v);
    return ok;
}

}  // namespace

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

std::vector<uint32_t> WindowValues(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    std::vector<uint32_t> values;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr);
    // An absent property comes back with format 0 and so gives no values. The length is in bytes:
    // two windows are 8 bytes, hence 2 values.
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

ProcessWindows::ProcessWindows(xcb_connection_t* c, xcb_window_t root, pid_t started)
    : c_(c), root_(root), started_(started), haveRes_(HasClientIds(c)) {
    clientList_ = InternAtom(c, "_NET_CLIENT_LIST");
    activeWindow_ = InternAtom(c, "_NET_ACTIVE_WINDOW");
    wmPid_ = InternAtom(c, "_NET_WM_PID");
}

// The server's answer first: a program may set no _NET_WM_PID, or a wrong
// one (one started inside a container or on another machine).
pid_t ProcessWindows::ProcessOf(xcb_window_t window) {
    if (haveRes_) {
        const xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        xcb_res_query_client_ids_reply_t* reply =
            xcb_res_query_client_ids_reply(c_, xcb_res_query_client_ids(c_, 1, &spec), nullptr);
        pid_t pid = 0;
        if (reply) {
            for (auto it = xcb_res_query_client_ids_ids_iterator(reply); it.rem; xcb_res_client_id_value_next(&it)) {
                if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) &&
                    xcb_res_client_id_value_value_length(it.data) >= 1)
                    pid = static_cast<pid_t>(*xcb_res_client_id_value_value(it.data));
            }
            std::free(reply);
        }
        // Without a pid from the server, the window's own property decides.
        if (pid > 0)
            return pid;
    }
    const std::vector<uint32_t> pid = WindowValues(c_, window, wmPid_, XCB_ATOM_CARDINAL);
    return pid.empty() ? 0 : static_cast<pid_t>(pid.front());
}

bool ProcessWindows::IsTheProcesss(xcb_window_t window) {
    if (window == XCB_WINDOW_NONE)
        return false;
    auto it = known_.find(window);
    // A no is kept as well as a yes, so repeated polling costs one lookup per window.
    if (it != known_.end())
        return it->second;
    const pid_t pid = ProcessOf(window);
    const bool theirs = pid > 0 && StartedBy(pid, started_);
    known_[window] = theirs;
    return theirs;
}

std::vector<xcb_window_t> ProcessWindows::Managed() {
    std::vector<xcb_window_t> theirs;
    for (uint32_t window : WindowValues(c_, root_, clientList_, XCB_ATOM_WINDOW))
        if (IsTheProcesss(window))
            theirs.push_back(window);
    return theirs;
}

// Any program's window may be returned; callers pass it to IsTheProcesss or compare it.
xcb_window_t ProcessWindows::Active() {
    const std::vector<uint32_t> active = WindowValues(c_, root_, activeWindow_, XCB_ATOM_WINDOW);
    return active.empty() ? xcb_window_t{XCB_WINDOW_NONE} : active.front();
}

}  // namespace platform::detail
