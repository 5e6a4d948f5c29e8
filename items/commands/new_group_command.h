// File > New > Group: a sub-group, started in a window and process of its
// own, and an item for it in this group.
#pragma once

#include "platform/windef.h"

namespace qorn {

// IDM_NEWGROUP: after the capacity check and the Creation password, the
// Create Group dialog; then the new group's file is seeded (an existing one
// keeps its own description and icon), the group is started, and only a
// group that started gets its item, at the end of the grid with the focus.
void NewGroupCommand(platform::HWND groupWindow);

}  // namespace qorn
