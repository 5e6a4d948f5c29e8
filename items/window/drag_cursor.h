// The cursor an item shows while it is dragged: its icon in black and white,
// with the icon's transparent and inverting pixels, hot spot in the middle.
#pragma once

#include "platform/windef.h"

namespace qorn {

// A new cursor of the system cursor size made from the icon (none: a fully
// transparent cursor), or none when an object cannot be made. The caller
// owns it and releases it with DestroyCursor.
platform::HCURSOR CreateDragCursor(platform::HINSTANCE instance, platform::HWND itemWindow,
                                   platform::HICON icon);

}  // namespace qorn
