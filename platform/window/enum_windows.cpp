// EnumWindows and the other instances: our own top-level windows first,
// then those that the other instances export over the session bus.
#include <algorithm>

#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

namespace detail {

// Joins this process's top-level windows with those of other instances. The provider registered
// here, once, lists the local windows and shows or activates one by its handle number. EnumWindows
// walks the local windows, then files each remote one in State().remotes under a temporary handle.
// A holder stored by ClaimInstanceName narrows that remote part to a single instance.
void InstallLocalWindowsProvider() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    LocalWindowsProvider provider;
    provider.list = [] {
        std::vector<RemoteWindowInfo> list;
        for (HWND h : State().topLevels) {
            WindowObject* w = Find(h);
            // For a top-level window, parent is the owner, so owned windows are left out here,
            // though EnumWindows does report them locally.
            if (!w || w->destroying || w->parent)
                continue;
            list.push_back(RemoteWindowInfo{std::string(), h.value, w->cls->name, w->text});
        }
        return list;
    };
    // A request names one of our own top-level windows, or nothing happens.
    auto ownTopLevel = [](std::uint32_t id) {
        // Handles are 16-bit: without the range check 0x10001 would be cut to 1 and reach window
        // 1.
        if (id == 0 || id > 0xFFFF)
            return false;
        const auto& tops = State().topLevels;
        return std::find(tops.begin(), tops.end(), HWND(static_cast<WORD>(id))) != tops.end();
    };
    provider.show = [ownTopLevel](std::uint32_t id, int cmd) {
        if (!ownTopLevel(id))
            return false;
        ShowWindow(HWND(static_cast<WORD>(id)), cmd);
        return true;
    };
    provider.activate = [ownTopLevel](std::uint32_t id) {
        if (!ownTopLevel(id))
            return false;
        SetActiveWindow(HWND(static_cast<WORD>(id)));
        return true;
    };
    SetLocalWindowsProvider(std::move(provider));
}

}  // namespace detail

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc)
        return FALSE;
    LayerState& s = State();
    // A copy, because proc may create or destroy windows; each handle is looked up again before
    // its call.
    std::vector<HWND> tops;
    for (HWND h : s.topLevels)
        if (WindowObject* w = Find(h); w && !w->destroying)
            tops.push_back(h);
    for (HWND h : tops)
        if (Find(h) && !proc(h, lParam))
            return TRUE;
    // Windows of the other instances get handles of their own for the length
    // of one enumeration.
    s.remotes.clear();
    std::vector<HWND> remote;
    for (RemoteWindowInfo& info : s.nameHolder.empty() ? ListRemoteWindows() : ListWindowsOf(s.nameHolder)) {
        WORD h = 0;
        // 0x10000 tries pass over every WORD once, so a full table ends the search with h still 0.
        // After 65535 the counter wraps to 0 and restarts at 1, as 0 means no window.
        for (int tries = 0; tries < 0x10000 && !h; ++tries) {
            WORD c = s.nextHandle++;
            if (s.nextHandle == 0)
                s.nextHandle = 1;
            if (c && !s.windows.count(c) && !s.remotes.count(c))
                h = c;
        }
        if (!h)
            break;
        s.remotes[h] = std::move(info);
        remote.push_back(HWND(h));
    }
    for (HWND h : remote)
        if (!proc(h, lParam))
            break;
    return TRUE;
}

BOOL IsAnotherInstanceRunning() { return AnyOtherInstance() ? TRUE : FALSE; }

int ClaimInstanceName(const char* name) {
    std::string holder;
    switch (ClaimNameOrFindHolder(name ? name : "", &holder)) {
    case NameHolder::None: return CLAIM_OWNED;
    // Kept only for a holder that is an instance; later EnumWindows calls then ask it alone.
    case NameHolder::Instance: State().nameHolder = holder; return CLAIM_HELD;
    case NameHolder::NotResponding: return CLAIM_NOT_RESPONDING;
    case NameHolder::Stranger: return CLAIM_HELD_BY_STRANGER;
    }
    return CLAIM_NOT_RESPONDING;
}

}  // namespace platform
