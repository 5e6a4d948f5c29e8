// Where windows stand: client and window rectangles, coordinates, moves
// and the deferred batches that move many windows with one repaint.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/gdi.h"
#include "platform/resources.h"
#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->client->width(), w->client->height()};
    return TRUE;
}

namespace {

// One pixel of difference is allowed in each of the four values, to absorb rounding at fractional
// scale factors: x 100 matches 101 but not 102.
bool Near(const QRect& a, const QRect& b) {
    return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1 && std::abs(a.width() - b.width()) <= 1 &&
           std::abs(a.height() - b.height()) <= 1;
}

}  // namespace

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->widget || !rect)
        return FALSE;
    QWidget* widget = w->widget;
    // For a top-level window pos() is the corner including the window manager's decorations, while
    // size() leaves them out; a child's pos() would be relative to its parent, so it is mapped to
    // the screen.
    QPoint origin = w->frame ? widget->pos() : widget->mapToGlobal(QPoint(0, 0));
    QRect r(origin, widget->size());
    // A window that was not moved meanwhile gives back its place exactly.
    if (w->frame && !w->placed.isNull() && Near(r, w->placed))
        r = w->placed;
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client || !point)
        return FALSE;
    QPoint p = w->client->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client || !point)
        return FALSE;
    QPoint p = w->client->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(hwnd, HWND(), x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The insert-after window is ignored: a top-level window can only be raised to the top, and a
// child's stacking order never changes here. With both the show and the hide flag the window ends
// up hidden.
BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    QWidget* widget = w->widget;
    if (!(flags & SWP_NOSIZE))
        widget->resize(std::max(0, cx), std::max(0, cy));
    if (!(flags & SWP_NOMOVE))
        widget->move(x, y);
    if (flags & SWP_SHOWWINDOW)
        widget->show();
    if (flags & SWP_HIDEWINDOW)
        widget->hide();
    if (w->frame && !(flags & SWP_NOZORDER)) {
        widget->raise();
        // Checked after showing and hiding, so a window that this call shows can be activated and
        // one it hides is not.
        if (!(flags & SWP_NOACTIVATE) && widget->isVisible())
            widget->activateWindow();
    }
    return TRUE;
}

// Allocated by BeginDeferWindowPos and freed by EndDeferWindowPos, so a batch must be ended
// exactly once and not used afterwards.
struct DeferBatch {
    struct Move {
        HWND hwnd;
        int x, y, cx, cy;
        UINT flags;
    };
    std::vector<Move> moves;
};

HDWP BeginDeferWindowPos(int count) {
    auto* batch = new DeferBatch;
    // The count only reserves space; a batch may grow past it.
    batch->moves.reserve(static_cast<size_t>(std::max(0, count)));
    return batch;
}

HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    if (!batch)
        return nullptr;
    // The handle is looked up only when the batch ends, so a window destroyed before then is
    // skipped without failing the others.
    batch->moves.push_back({hwnd, x, y, cx, cy, flags});
    return batch;
}

// All moves of a batch land together: the parents' updates are held until
// the last one, so the grid repaints once per layout.
BOOL EndDeferWindowPos(HDWP batch) {
    if (!batch)
        return FALSE;
    std::vector<QWidget*> held;
    for (const auto& m : batch->moves) {
        WindowObject* w = Find(m.hwnd);
        if (!w || !w->widget)
            continue;
        QWidget* parent = w->widget->parentWidget();
        // A parent whose updates were already off is not recorded, so the end of the batch does
        // not switch them on against whoever turned them off.
        if (parent && parent->updatesEnabled() && std::find(held.begin(), held.end(), parent) == held.end()) {
            parent->setUpdatesEnabled(false);
            held.push_back(parent);
        }
    }
    for (const auto& m : batch->moves) {
        WindowObject* w = Find(m.hwnd);
        if (!w || !w->widget)
            continue;
        QWidget* widget = w->widget;
        // Size and position go in one call, so the widget passes through no state with the new
        // size at the old place.
        if (!(m.flags & SWP_NOSIZE) && !(m.flags & SWP_NOMOVE))
            widget->setGeometry(m.x, m.y, std::max(0, m.cx), std::max(0, m.cy));
        else if (!(m.flags & SWP_NOSIZE))
            widget->resize(std::max(0, m.cx), std::max(0, m.cy));
        else if (!(m.flags & SWP_NOMOVE))
            widget->move(m.x, m.y);
        if (m.flags & SWP_SHOWWINDOW)
            widget->show();
        if (m.flags & SWP_HIDEWINDOW)
            widget->hide();
    }
    // Turning updates back on makes Qt schedule the repaint held back during the moves.
    for (QWidget* parent : held)
        parent->setUpdatesEnabled(true);
    delete batch;
    return TRUE;
}

namespace {

// Widened before multiplying so that large rectangles do not overflow; an empty intersection
// counts as 0.
long long Area(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

// Measures to the nearest edge, and gives 0 inside. For a screen spanning x 0 to 1919, a point at
// x 2000 within its height is 81 away, giving 6561.
long long DistanceSquared(const QRect& r, QPoint p) {
    const long long dx = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
    const long long dy = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
    return dx * dx + dy * dy;
}

}  // namespace

namespace detail {

// Leaves the rectangle alone if at least half of it lies on one single screen, else moves it onto
// the screen nearest its centre. On a 1920x1080 screen at the origin, a 480x340 window at (1700,
// 100) shows only 220 columns, so it moves to x 1440 if no panel takes up width.
QRect PlaceOnAScreen(const QRect& rect) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* nearest = nullptr;
    long long best = 0;
    for (QScreen* screen : screens) {
        if (2 * Area(rect & screen->geometry()) >= Area(rect))
            return rect;
        const long long d = DistanceSquared(screen->geometry(), rect.center());
        // On a tie the screen listed first is kept.
        if (!nearest || d < best) {
            nearest = screen;
            best = d;
        }
    }
    if (!nearest)
        return rect;
    // The available area leaves out panels and taskbars, though the half test above uses the whole
    // screen.
    const QRect room = nearest->availableGeometry();
    // Shrinking first keeps each upper bound below from falling under its lower bound, which
    // std::clamp requires. The + 1 is there because QRect's right() and bottom() are the last
    // pixels inside.
    const QSize size = rect.size().boundedTo(room.size());
    const int x = std::clamp(rect.x(), room.left(), room.right() + 1 - size.width());
    const int y = std::clamp(rect.y(), room.top(), room.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

}  // namespace detail

// A prefix test, so that variants such as wayland-egl count as well.
BOOL IsWindowPositionKnown() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? FALSE : TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
    if (!rect)
        return FALSE;
    // The window manager draws caption and border outside the window rectangle
    // here; only the menu bar lies inside it.
    if (menu)
        rect->top -= GetSystemMetrics(SM_CYMENU);
    (void)style;
    return TRUE;
}

}  // namespace platform
