/*
 * Places a dialog in the middle of the screen from its current size.
 */
#include "dialogs/center_dialog.h"

#include <cstdint>

#include "platform/window/window.h"

namespace qorn {

using namespace platform;

POINT CenteredOrigin(int w, int h, int sx, int sy) {
    // A width of 701 on a 640 screen leaves -61, halved to -30; dividing truncates toward zero.
    auto half = [](int screen, int size) {
        auto room = static_cast<std::int16_t>(screen - size);
        return static_cast<std::int16_t>(room / 2);
    };
    return POINT{half(sx, w), half(sy, h)};
}

void CenterDialog(HWND dialog) {
    RECT r;
    // Without a rectangle there is no size to centre, so the dialog stays where it is.
    if (!GetWindowRect(dialog, &r))
        return;
    POINT p = CenteredOrigin(r.right - r.left, r.bottom - r.top, GetSystemMetrics(SM_CXSCREEN),
                             GetSystemMetrics(SM_CYSCREEN));
    SetWindowPos(dialog, HWND_TOP, p.x, p.y, 0, 0, SWP_NOSIZE);
}

}  // namespace qorn
