// Which windows take drops, and the room that hears of the drags Qt
// reports over them.
#include <QEvent>
#include <QWidget>

#include "platform/window/core_state.h"
#include "platform/window/input_translation.h"

namespace platform {

using namespace detail;

namespace {

DropEventHandler g_dropHandler = nullptr;

}  // namespace

namespace detail {

void SetDropEventHandler(DropEventHandler handler) { g_dropHandler = handler; }

void HandleDropEvent(HWND hwnd, QEvent* event) {
    if (g_dropHandler && Find(hwnd))
        g_dropHandler(hwnd, event);
    else
        event->ignore();
}

}  // namespace detail

void DragAcceptFiles(HWND hwnd, BOOL accept) {
    if (QWidget* client = ClientWidgetOf(hwnd))
        client->setAcceptDrops(accept != FALSE);
}

}  // namespace platform
