// Painting: the device contexts of WM_PAINT and of GetDC, and the
// invalidation that asks Qt for a paint.
#include <QWidget>

#include "platform/gdi/gdi.h"
#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

// Gives window procedures their device contexts, and answers queries for system metrics and
// resources. A paint context exists only while the window has a painter; without one, BeginPaint
// schedules a Qt update and returns null. BeginPaint pairs with EndPaint and GetDC with ReleaseDC,
// as each pair frees its context in its own way. The resource searches share the one table set
// through SetResources and find nothing until it is set.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    WindowObject* w = Find(hwnd);
    if (!w || !ps)
        return nullptr;
    if (!w->painter) {
        // Painting outside Qt's paint event: ask Qt to paint instead.
        if (w->client)
            w->client->update();
        *ps = PAINTSTRUCT{};
        return nullptr;
    }
    // The context must exist before WM_ERASEBKGND is sent, because the message carries it. A
    // nonzero answer means the window erased its background, and fErase becomes FALSE.
    HDC dc = CreatePainterDC(w->painter, w->client);
    ps->hdc = dc;
    // QRect's right() and bottom() lie inside the rectangle while RECT's edges lie just past it: a
    // paint area 100 wide at 0 has right() 99 and gives 100.
    ps->rcPaint = RECT{w->paintRect.left(), w->paintRect.top(), w->paintRect.right() + 1, w->paintRect.bottom() + 1};
    // The background is erased on every paint: Qt does not keep what was
    // drawn before in a way the window could rely on.
    ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

// After a BeginPaint without a painter hdc is null, so there is nothing to delete.
BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc)
        DeletePainterDC(ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? CreateWindowDC(w->client) : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
    if (!dc)
        return 0;
    DeleteDC(dc);
    return 1;
}

BOOL UpdateWindow(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client)
        return FALSE;
    if (w->client->isVisible())
        w->client->repaint();
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client)
        return FALSE;
    if (w->frame && w->frame->isMinimized()) {
        RenderMinimisedIcon(hwnd);
        return TRUE;
    }
    // The minimised look is the window's icon in the taskbar and the
    // switcher at all times here: a change of the whole window shows there
    // too, not only after the next minimise.
    if (!rect && w->frame)
        RenderMinimisedIconSoon(hwnd);
    if (rect)
        w->client->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
    else
        w->client->update();
    return TRUE;
}

}  // namespace platform
