// The About box of the Help menu.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;

// Runs the About box modally over the group window, at the place its
// template gives relative to the window's client area.
void ShowAbout(HWND groupWindow);

}  // namespace qorn
