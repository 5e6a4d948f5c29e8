// What a window does with a message its procedure leaves to DefWindowProc.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"
#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return DefaultText(hwnd, msg, wParam, lParam);
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    // Files are taken as a copy or a link, never as a move: the program that
    // offered them must not delete the files this window takes.
    case WM_DRAGOVER: {
        const DWORD allowed = HIWORD(static_cast<std::uintptr_t>(lParam));
        if (!DragQueryFormat(reinterpret_cast<HDROP>(wParam), CF_HDROP))
            return DROPEFFECT_NONE;
        return (allowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY : (allowed & DROPEFFECT_LINK) ? DROPEFFECT_LINK : DROPEFFECT_NONE;
    }
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
        }
        return 0;
    case WM_KEYDOWN:
        // The Menu key and Shift+F10 ask the window with the focus for its
        // popup menu, at no point of the mouse's: lParam -1.
        if (wParam == VK_APPS && !(lParam & (LPARAM{1} << 30)))
            SendMessage(hwnd, WM_CONTEXTMENU, hwnd.value, -1);
        return 0;
    case WM_CONTEXTMENU:
        // A child that has no menu of its own leaves it to its parent.
        if (w->IsChild())
            return SendMessage(w->parent, msg, wParam, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000) && !(lParam & KF_ALTDOWN_LPARAM)) {
            SendMessage(hwnd, WM_CONTEXTMENU, hwnd.value, -1);
            return 0;
        }
        if (wParam == 0x73 /* F4 */) {
            HWND top = hwnd;
            while (Find(top) && Find(top)->IsChild())
                top = Find(top)->parent;
            PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        if (!w->cls->wc.hbrBackground || !wParam)
            return 0;
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, w->cls->wc.hbrBackground);
        return 1;
    }
    case WM_ACTIVATE:
        // An activated window takes the focus unless one of its own windows
        // holds it already.
        if (LOWORD(wParam) != 0 && !w->IsChild()) {
            HWND f = State().focus;
            while (f && Find(f) && Find(f)->IsChild())
                f = Find(f)->parent;
            if (f != hwnd)
                SetFocus(hwnd);
        }
        return 0;
    case WM_MOUSEWHEEL: {
        // The wheel scrolls only a window that shows its scroll bar: with
        // the range 0 to 0 there is nothing to scroll.
        if (w->style & WS_VSCROLL) {
            if (w->scrollMax <= w->scrollMin)
                return 0;
            int delta = static_cast<short>(HIWORD(wParam));
            int steps = std::max(1, std::abs(delta) / 120);
            for (int i = 0; i < steps; ++i)
                SendMessage(hwnd, WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            return 0;
        }
        if (w->IsChild())
            return SendMessage(w->parent, msg, wParam, lParam);
        return 0;
    }
    default:
        return 0;
    }
}

}  // namespace platform
