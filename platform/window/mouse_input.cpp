// The mouse: Qt's presses, releases, moves and wheel turns become the
// messages of the window under the pointer, or of the one that holds the
// capture, in its coordinates; the layer decides what is a double-click.
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "platform/window/core_state.h"
#include "platform/window/input_translation.h"

namespace platform::detail {

namespace {

WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    WPARAM k = 0;
    if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
    if (buttons & Qt::RightButton) k |= MK_RBUTTON;
    if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
    if (mods & Qt::ControlModifier) k |= MK_CONTROL;
    return k;
}

HWND MouseTarget(HWND own) {
    LayerState& s = State();
    return s.capture && IsWindow(s.capture) ? s.capture : own;
}

}  // namespace

// Mouse input goes to the window that holds the capture, in its coordinates.
void PostMouseMessage(HWND own, UINT msg, QMouseEvent* event) {
    LayerState& s = State();
    QPoint global = event->globalPosition().toPoint();
    if (s.clipping && msg == WM_MOUSEMOVE) {
        QPoint clamped(std::clamp(global.x(), s.clipRect.left, s.clipRect.right - 1),
                       std::clamp(global.y(), s.clipRect.top, s.clipRect.bottom - 1));
        if (clamped != global) {
            QCursor::setPos(clamped);
            global = clamped;
        }
    }
    // The move that X11 reports for a SetCursorPos is no move of the user's:
    // it must not start a drag of the item the pointer was moved along with.
    if (msg == WM_MOUSEMOVE && s.cursorSet) {
        s.cursorSet = false;
        if (global == s.lastCursor)
            return;
    }
    s.lastCursor = global;
    s.haveCursor = true;
    HWND target = MouseTarget(own);
    POINT pt{global.x(), global.y()};
    ScreenToClient(target, &pt);
    PostMessage(target, msg, MouseKeyState(event->buttons(), event->modifiers()),
                MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

namespace {

struct PressRecord {
    HWND hwnd;
    Qt::MouseButton button = Qt::NoButton;
    QPoint at;  // in the window's client coordinates
    quint64 time = 0;
};
PressRecord g_lastPress;

// A double-click is a second press of the same button on the same window,
// soon after the first and at the same place of that window. The place is
// the window's own, not the screen's: when the first press scrolls the
// window under the pointer and the pointer moves along (a click on the
// partly shown bottom row of the grid), the second press lands on the same
// spot of the same item, and counts. Only classes that ask for double-clicks
// get them.
bool IsDoubleClick(HWND target, QMouseEvent* event) {
    // Qt has checked the time of a double-click of its own already.
    const bool qtDouble = event->type() == QEvent::MouseButtonDblClick;
    const QPoint global = event->globalPosition().toPoint();
    POINT pt{global.x(), global.y()};
    ScreenToClient(target, &pt);
    const PressRecord press{target, event->button(), QPoint(pt.x, pt.y), event->timestamp()};
    const PressRecord last = g_lastPress;
    const QStyleHints* hints = QGuiApplication::styleHints();
    WindowObject* w = Find(target);
    const bool dbl = w && w->cls && (w->cls->wc.style & CS_DBLCLKS) && last.hwnd == press.hwnd &&
                     last.button == press.button &&
                     (qtDouble || (press.time >= last.time &&
                                   press.time - last.time <= static_cast<quint64>(hints->mouseDoubleClickInterval()))) &&
                     std::abs(press.at.x() - last.at.x()) <= hints->mouseDoubleClickDistance() &&
                     std::abs(press.at.y() - last.at.y()) <= hints->mouseDoubleClickDistance();
    // The press after a double-click begins a new one.
    g_lastPress = dbl ? PressRecord{} : press;
    return dbl;
}

}  // namespace

// Qt's own double-click, which compares places on the screen, is one more
// press here: the layer decides.
void PostMousePress(HWND own, QMouseEvent* event) {
    const bool left = event->button() == Qt::LeftButton;
    if (!left && event->button() != Qt::RightButton)
        return;
    const bool dbl = IsDoubleClick(MouseTarget(own), event);
    PostMouseMessage(own, left ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN), event);
}

bool PostWheel(HWND hwnd, QWheelEvent* event) {
    int delta = event->angleDelta().y();
    if (delta == 0)
        return false;
    QPoint g = event->globalPosition().toPoint();
    PostMessage(hwnd, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<DWORD>(static_cast<WORD>(delta)) << 16),
                MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
    return true;
}

}  // namespace platform::detail
