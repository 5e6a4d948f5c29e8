// What tests change in the drag cursor. Only tests and drag_cursor.cpp
// include this.
#pragma once

namespace qorn {

// Cursors of another size than the system's; (0, 0) returns to
// SM_CXCURSOR x SM_CYCURSOR.
void OverrideDragCursorSize(int width, int height);

}  // namespace qorn
