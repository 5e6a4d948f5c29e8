// The item window: one grid cell that draws an item's icon and caption,
// reports clicks to the group window and carries the drag gesture.
#pragma once

#include "items/program_item.h"
#include "platform/windef.h"

namespace qorn {

// Registers the "QornItem" class; false when that fails.
bool RegisterItemWindowClass(platform::HINSTANCE instance);
HWND CreateItemWindow(HWND groupWindow, HITEM item);
platform::LRESULT ItemWndProc(HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                              platform::LPARAM lParam);

}  // namespace qorn
