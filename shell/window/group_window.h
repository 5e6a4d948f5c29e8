// The group window: loads the group when created, saves it when destroyed,
// paints the group's icon while minimised and dispatches every command.
#pragma once

#include "platform/windef.h"

namespace qorn {

platform::LRESULT GroupWndProc(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                               platform::LPARAM lParam);

}  // namespace qorn
