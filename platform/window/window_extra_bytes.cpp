// The values a window keeps for its procedure: its style, id and user data,
// and the extra bytes its class asked for (cbWndExtra).
#include <cstring>

#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

// A LONG takes four bytes at a byte offset into the extra bytes, so with 8 of them index 4 is the
// last that fits and 5 returns 0. An unknown negative index returns 0 too.
LONG GetWindowLong(HWND hwnd, int index) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWW_ID: return w->id;
    case GWL_USERDATA: return static_cast<LONG>(w->userData);
    default: break;
    }
    if (index < 0 || index + 4 > static_cast<int>(w->extra.size()))
        return 0;
    LONG v;
    std::memcpy(&v, w->extra.data() + index, 4);
    return v;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    // Read before the switch overwrites it. An old value of 0 and a failure look the same to the
    // caller.
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    // Only the record changes here; the widget stays as it is.
    case GWL_STYLE: w->style = static_cast<DWORD>(value); return old;
    case GWW_ID: w->id = value; return old;
    case GWL_USERDATA: w->userData = value; return old;
    default: break;
    }
    if (index < 0 || index + 4 > static_cast<int>(w->extra.size()))
        return 0;
    std::memcpy(w->extra.data() + index, &value, 4);
    return old;
}

std::intptr_t GetWindowLongPtr(HWND hwnd, int index) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    if (index == GWL_USERDATA)
        return w->userData;
    // Style, id and slots too short for a pointer are read as a LONG and widened: with 8-byte
    // pointers and 12 extra bytes, index 8 would need 16, so the last four bytes are read.
    if (index < 0 || index + static_cast<int>(sizeof(std::intptr_t)) > static_cast<int>(w->extra.size()))
        return GetWindowLong(hwnd, index);
    std::intptr_t v;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

std::intptr_t SetWindowLongPtr(HWND hwnd, int index, std::intptr_t value) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    std::intptr_t old = GetWindowLongPtr(hwnd, index);
    if (index == GWL_USERDATA) {
        w->userData = value;
        return old;
    }
    // Writing has no LONG fallback: such an index changes nothing and returns 0.
    if (index < 0 || index + static_cast<int>(sizeof(std::intptr_t)) > static_cast<int>(w->extra.size()))
        return 0;
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

}  // namespace platform
