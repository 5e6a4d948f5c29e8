// The handle table: a window's record by its handle, the handle of a
// widget, and the handles that stand for other processes' windows.
#include <QVariant>
#include <QWidget>

#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

namespace detail {

LayerState& State() {
    static LayerState* state = new LayerState;  // lives as long as the process
    return *state;
}

// Looks a record up by the handle's number. An entry whose pointer is empty counts as not found.
// The table keeps ownership, so the pointer is good only until the record goes: after a call that
// may destroy the window, look the handle up again.
WindowObject* Find(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    auto& windows = State().windows;
    auto it = windows.find(hwnd.value);
    return it == windows.end() || !it->second ? nullptr : it->second.get();
}

const ForeignWindow* FindForeign(HWND hwnd) {
    auto& foreign = State().foreign;
    auto it = foreign.find(hwnd.value);
    return it == foreign.end() ? nullptr : &it->second;
}

// Windows and foreign windows share one range of numbers, so a number must be free in both tables.
// The counter steps over 0, the null handle, and 0x10000 tries are enough to pass over all 16-bit
// values. A result of 0 means that no number is free.
WORD AllocateHandle() {
    LayerState& s = State();
    for (int tries = 0; tries < 0x10000; ++tries) {
        WORD h = s.nextHandle++;
        if (s.nextHandle == 0)
            s.nextHandle = 1;
        if (h != 0 && !s.windows.count(h) && !s.foreign.count(h))
            return h;
    }
    return 0;
}

// When no number is free the description is dropped and the caller gets the null handle.
HWND AddForeignWindow(ForeignWindow window) {
    WORD h = AllocateHandle();
    if (h)
        State().foreign[h] = std::move(window);
    return HWND(h);
}

void ClearForeignWindows() { State().foreign.clear(); }

// Climbs from the widget through its parents, so a widget nested inside a window answers with the
// nearest enclosing handle. Widgets of other classes can carry their handle in a property.
HWND HandleFor(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* s = dynamic_cast<const SurfaceWidget*>(w))
            return s->hwnd();
        if (auto* f = dynamic_cast<const FrameWidget*>(w))
            return f->hwnd();
        QVariant v = w->property("qornHwnd");
        if (v.isValid())
            return HWND(static_cast<WORD>(v.toUInt()));
    }
    return HWND();
}

QWidget* WidgetOf(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? w->widget.data() : nullptr;
}

QWidget* ClientWidgetOf(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? w->client.data() : nullptr;
}

HWND HwndOfWidget(const QWidget* widget) { return HandleFor(widget); }

void SetClientWidget(HWND hwnd, QWidget* client) {
    if (WindowObject* w = Find(hwnd))
        w->client = client;
}

HWND SurfaceWindowOf(const QObject* object) {
    auto* surface = dynamic_cast<const SurfaceWidget*>(object);
    return surface ? surface->hwnd() : HWND();
}

bool IsWindowFrame(const QObject* object) { return dynamic_cast<const FrameWidget*>(object) != nullptr; }

}  // namespace detail

BOOL IsWindow(HWND hwnd) { return Find(hwnd) || FindForeign(hwnd) ? TRUE : FALSE; }

}  // namespace platform
