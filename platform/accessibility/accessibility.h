// What a screen reader is told about a window: a role, and a description
// beside its name, which is the window text. An item or a button offers the
// press action, which posts WM_ACCESSIBLEPRESS to the window. No Windows 3.1
// call does this; the layer reaches the desktop's accessibility bridge.
#pragma once

#include "platform/windef.h"

namespace platform {

enum class AccessibleRole { kNone, kList, kListItem, kPushButton };
constexpr UINT WM_ACCESSIBLEPRESS = WM_USER - 1;
BOOL SetWindowAccessibility(HWND hwnd, AccessibleRole role, const char* description);

namespace detail {

// Makes the layer's windows the elements above, and has the bridge told
// when one of them takes the focus. Once, before the first window.
void InstallWindowAccessibility();

}  // namespace detail
}  // namespace platform
