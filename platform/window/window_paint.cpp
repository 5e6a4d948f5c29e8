// Painting, system metrics and the resource look-up.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/resources.h"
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

int GetSystemMetrics(int index) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QFontMetrics fm(QApplication::font());
    switch (index) {
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 1024;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 768;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CYCAPTION: return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: {
        // A window's own menu bar gives the height without building another.
        for (HWND h : State().topLevels)
            if (WindowObject* w = Find(h); w && w->frame && w->menu && w->frame->MenuBarHeight() > 0)
                return w->frame->MenuBarHeight();
        // Measured once, when no top-level window has a menu bar with a height, and then kept, so
        // a later change of font or style does not alter it.
        static int height = [] {
            QMenuBar bar;
            bar.addMenu(QStringLiteral("&File"));
            return bar.sizeHint().height();
        }();
        return height;
    }
    // An icon and two caption lines fit in a cell, whatever the font.
    case SM_CXICONSPACING: return std::max(76, fm.averageCharWidth() * 12 + 4);
    // With a line spacing of 15 this gives 32 + 2 + 30 + 6 = 70. The width above stays at 76 until
    // the average character is wider than 6 pixels.
    case SM_CYICONSPACING: return 32 + 2 + 2 * fm.lineSpacing() + 6;
    default: return 0;
    }
}

const Resources* GetResources() { return State().resources; }
// Only the pointer is kept, and the searches below return pointers into the table, so it must
// outlive their use.
void SetResources(const Resources* resources) { State().resources = resources; }

// The first entry with the id wins; null means no such entry or no table.
const MenuResource* FindMenuResource(ResourceId id) {
    const Resources* r = GetResources();
    if (!r)
        return nullptr;
    for (const MenuResource& m : r->menus)
        if (m.id == id)
            return &m;
    return nullptr;
}

const AccelResource* FindAccelResource(ResourceId id) {
    const Resources* r = GetResources();
    if (!r)
        return nullptr;
    for (const AccelResource& a : r->accelerators)
        if (a.id == id)
            return &a;
    return nullptr;
}

const DialogTemplate* FindDialogTemplate(ResourceId id) {
    const Resources* r = GetResources();
    if (!r)
        return nullptr;
    for (const DialogTemplate& d : r->dialogs)
        if (d.id == id)
            return &d;
    return nullptr;
}

}  // namespace platform
