// The keyboard focus, activation and enabling. One focus move serves
// SetFocus and the focus changes that Qt makes itself (Tab in a dialog, a
// click into an edit).
#include <QApplication>
#include <QWidget>

#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

namespace detail {

void NoteQtFocus(HWND hwnd) {
    if (State().focus != hwnd)
        MoveFocus(hwnd, false);
}

HWND MoveFocus(HWND hwnd, bool mirror) {
    LayerState& s = State();
    HWND old = s.focus;
    if (old == hwnd) {
        if (mirror)
            if (QWidget* w = ClientWidgetOf(hwnd))
                w->setFocus(Qt::OtherFocusReason);
        return old;
    }
    s.focus = hwnd;
    if (old && Find(old) && !Find(old)->destroying)
        SendMessage(old, WM_KILLFOCUS, hwnd.value, 0);
    if (s.focus != hwnd)
        return old;  // the old window moved the focus elsewhere itself
    if (WindowObject* w = Find(hwnd)) {
        if (mirror && w->client)
            w->client->setFocus(Qt::OtherFocusReason);
        SendMessage(hwnd, WM_SETFOCUS, old.value, 0);
        if (s.focusObserver)
            s.focusObserver(hwnd);
    } else if (mirror) {
        if (QWidget* f = QApplication::focusWidget())
            if (HandleFor(f))
                f->clearFocus();
    }
    return old;
}

void SetFocusObserver(FocusObserver observer) { State().focusObserver = observer; }

void GiveKeysBackToWindow(HWND top) {
    HWND focus = State().focus;
    QWidget* target = focus && Find(focus) ? ClientWidgetOf(focus) : nullptr;
    if (!target)
        target = ClientWidgetOf(top);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

}  // namespace detail

HWND SetFocus(HWND hwnd) {
    if (hwnd && !Find(hwnd))
        return State().focus;
    return MoveFocus(hwnd, true);
}

HWND GetFocus() { return State().focus; }

HWND SetActiveWindow(HWND hwnd) {
    if (const ForeignWindow* foreign = FindForeign(hwnd)) {
        if (foreign->activate)
            foreign->activate();
        return HWND();
    }
    HWND old = GetActiveWindow();
    WindowObject* w = Find(hwnd);
    while (w && w->IsChild())
        w = Find(w->parent);
    if (!w || !w->frame)
        return old;
    w->frame->raise();
    w->frame->activateWindow();
    return old;
}

HWND GetActiveWindow() {
    QWidget* active = QApplication::activeWindow();
    return active ? HandleFor(active) : HWND();
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = !w->enabled;
    w->enabled = enable != FALSE;
    // A top-level window that is disabled takes no input but keeps its look
    // (the layer's input filter drops its events); a control greys out.
    if (!w->frame && w->widget)
        w->widget->setEnabled(w->enabled);
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w && w->enabled ? TRUE : FALSE;
}

}  // namespace platform
