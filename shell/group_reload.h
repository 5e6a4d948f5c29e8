// The group file changed under the open window: another program (an editor,
// a script, a second launcher) wrote it while the window showed it.
#pragma once

#include "platform/windef.h"

namespace qorn {

// Posted by the watch on the group file; the window's own saves never post it.
inline constexpr platform::UINT WM_GROUPFILECHANGED = platform::WM_USER + 0x100;

// A window without changes of its own takes the file's version at once; one
// with changes asks first, since the close would write them over the file's.
void OnGroupFileChanged(platform::HWND groupWindow);
// Shows the file's items and description in place of the window's.
void ReloadGroup(platform::HWND groupWindow);

}  // namespace qorn
