// The vertical scroll bar of a WS_VSCROLL window: its range and position
// live in the window record, and only these calls move the bar.
#include <QScrollBar>

#include <algorithm>

#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL) {
    WindowObject* w = Find(hwnd);
    if (!w || bar != SB_VERT)
        return 0;
    int old = w->scrollPos;
    w->scrollPos = std::clamp(pos, w->scrollMin, std::max(w->scrollMin, w->scrollMax));
    if (w->vscroll) {
        QSignalBlocker block(w->vscroll);
        w->vscroll->setSliderPosition(w->scrollPos);
        w->vscroll->setValue(w->scrollPos);
    }
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    WindowObject* w = Find(hwnd);
    return w && bar == SB_VERT ? w->scrollPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL) {
    WindowObject* w = Find(hwnd);
    if (!w || bar != SB_VERT)
        return FALSE;
    w->scrollMin = min;
    w->scrollMax = max;
    w->scrollPos = std::clamp(w->scrollPos, min, std::max(min, max));
    if (!w->vscroll || !w->frame)
        return TRUE;
    QScrollBar* sb = w->vscroll;
    {
        QSignalBlocker block(sb);
        sb->setRange(min, std::max(min, max));
        sb->setValue(w->scrollPos);
    }
    bool show = max > min;
    if (sb->isHidden() == show) {
        sb->setVisible(show);
        // The client area changes size at once, so WM_SIZE arrives before
        // this call returns, as it does on Windows.
        w->frame->Relayout();
    }
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    WindowObject* w = Find(hwnd);
    if (!w || bar != SB_VERT)
        return FALSE;
    if (min)
        *min = w->scrollMin;
    if (max)
        *max = w->scrollMax;
    return TRUE;
}

}  // namespace platform
