// The group file changed under the open window: another program (an editor,
// a script, a second launcher) wrote it while the window showed it.
#pragma once

#include <string>

#include "platform/windef.h"

namespace qorn {

// Posted by the watch on the group file; the window's own saves never post it.
inline constexpr platform::UINT WM_GROUPFILECHANGED = platform::WM_USER + 0x100;

// A window without changes of its own takes the file's version at once. One
// with changes keeps its version in a copy beside the file first, then asks
// which version the file keeps: the other one goes into the copy, so that
// no answer loses either.
void OnGroupFileChanged(platform::HWND groupWindow);
// Shows the file's items, description, icon, password and authority in
// place of the window's.
void ReloadGroup(platform::HWND groupWindow);
// Before a write: a change that no notice brought yet (the system gave no
// watch, or the notice is still settling) is handled now, as a notice is.
void TakeGroupFileChange(platform::HWND groupWindow);
// At the end of the window, where nothing can be shown again: whether its
// group goes over the file. A file that another program changed since the
// window last heard of it stays as it is when the window has nothing of its
// own to lose; otherwise the user chooses, as above.
bool ShouldWriteGroupAtClose(platform::HWND groupWindow);
// At the end of the session, with another program's change in the file and
// changes of the window's own: the file stays as the other program wrote
// it, and the window's version goes beside it (the question that is up has
// put it there already), noted for the next open. What happened, in a line
// for stderr.
std::string KeepGroupAtSessionEnd();

}  // namespace qorn
