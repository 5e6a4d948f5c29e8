// Qt's input events made the layer's messages: the widgets hand every
// mouse, key and drop event here, and the messages go into the one queue.
// Private to platform/window.
#pragma once

#include "platform/windef.h"

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace platform::detail {

// Mouse input goes to the window that holds the capture, else to `own`, in
// that window's coordinates. msg is WM_MOUSEMOVE or a button's up message.
void PostMouseMessage(HWND own, UINT msg, QMouseEvent* event);
// A press of the left or right button, or Qt's double-click, which stands
// for the second press: the layer decides whether it is a double-click.
void PostMousePress(HWND own, QMouseEvent* event);
// WM_MOUSEWHEEL for a turn of the wheel; false when it did not turn
// vertically.
bool PostWheel(HWND hwnd, QWheelEvent* event);
// The key message for a Qt key event, to the window with the focus, else to
// hwnd.
void PostKeyMessage(HWND hwnd, QKeyEvent* event, bool down);
// A drag entering, moving over or leaving the window's surface, or dropped
// on it: to the room that takes drops (SetDropEventHandler).
void HandleDropEvent(HWND hwnd, QEvent* event);

}  // namespace platform::detail
