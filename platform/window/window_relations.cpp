// How windows stand to each other: parent and owner, children by id, the
// order of siblings and of the top-level windows.
#include <algorithm>

#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

namespace detail {

// Parent and owner share the one field parent, and IsChild tells which it is. A child window
// therefore has no owner here, while GetParent returns the field for both kinds.
HWND OwnerOf(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w && !w->IsChild() ? w->parent : HWND();
}

// Handles with no record, or whose window is being destroyed, are left out. The result is a copy,
// so a caller may create or close windows while walking it.
std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> tops;
    for (HWND h : State().topLevels)
        if (WindowObject* w = Find(h); w && !w->destroying)
            tops.push_back(h);
    return tops;
}

}  // namespace detail

HWND GetParent(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? w->parent : HWND();
}

HWND GetDlgItem(HWND dialog, int id) {
    WindowObject* w = Find(dialog);
    if (!w)
        return HWND();
    // Only direct children are searched. When two share an id, the first in the list wins.
    for (HWND c : w->children)
        if (WindowObject* cw = Find(c); cw && cw->id == id)
            return c;
    return HWND();
}

int GetDlgCtrlID(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? w->id : 0;
}

std::vector<HWND> GetChildWindows(HWND parent) {
    WindowObject* w = Find(parent);
    return w ? w->children : std::vector<HWND>{};
}

HWND GetWindow(HWND hwnd, UINT relation) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return HWND();
    if (relation == GW_CHILD)
        return w->children.empty() ? HWND() : w->children.front();
    if (relation == GW_HWNDNEXT) {
        // A child whose parent still has a record walks that parent's children, and other windows
        // walk the top-level list. With siblings 3, 5, 9, asking after 5 gives 9, and asking after
        // 9 gives the null handle.
        const std::vector<HWND>& siblings = w->IsChild() && Find(w->parent) ? Find(w->parent)->children : State().topLevels;
        auto it = std::find(siblings.begin(), siblings.end(), hwnd);
        if (it != siblings.end() && ++it != siblings.end())
            return *it;
    }
    return HWND();
}

}  // namespace platform
