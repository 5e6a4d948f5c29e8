// Telling a window that another program changed a file it shows.
#pragma once

#include "platform/windef.h"

namespace platform {

// Posts msg to the window each time another program changes the file (its
// text, or a new file put in its place); this process's own profile writes
// do not count. One file per window; a null path ends the window's watch.
// FALSE when the system gives no watch (no inotify watches left): the file's
// version is still kept, for TakeWatchedFileChange.
BOOL WatchFile(HWND hwnd, const char* path, UINT msg);
// Whether another program changed the watched file since the window last
// heard of it (by the message or by this call); a message not yet posted for
// it is dropped. A window asks before it writes the file, where a notice not
// come yet (no watch, or one still settling) would let the write go over the
// other program's changes.
BOOL TakeWatchedFileChange(HWND hwnd);
// The same question, leaving the change to be taken later.
BOOL WatchedFileChanged(HWND hwnd);

}  // namespace platform
