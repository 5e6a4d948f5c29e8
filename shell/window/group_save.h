// The group's writes. A change reaches the group file within a second of
// the command that made it, so that a crash or a kill loses nothing the
// user saw done; the close and the end of the session write what is left.
#pragma once

#include <string>

#include "platform/windef.h"

namespace qorn {

// Posted when the window is made: what the open found that the user must
// hear once the window shows.
inline constexpr platform::UINT WM_GROUPOPENED = platform::WM_USER + 0x101;

// The id of the group window's timer that writes its changes.
inline constexpr platform::UINT_PTR kGroupSaveTimer = 1;
// From the first change to its write. The changes made meanwhile (the items
// of one drop, a run of moves) go with it in one write.
inline constexpr platform::UINT kGroupSaveDelayMs = 500;

// WM_GROUPOPENED: a group file that cannot keep the group (a pipe, a
// folder, a device) opens as an empty group, and the user hears that what
// is done in it cannot be saved; a version of the group that the last end
// of the session kept beside the file is told with its path.
void TellWhatTheOpenFound(platform::HWND groupWindow);
// After a command: when the group holds changes the file has not, their
// write is due within kGroupSaveDelayMs; one already due is not put off.
void ScheduleGroupSave(platform::HWND groupWindow);
// The settings and the items to their files now. False, with what could not
// be written in the words of a box, when not all of it was; the changes
// then stay marked.
bool SaveGroupNow(platform::HWND groupWindow, std::string* failure);
// WM_TIMER of kGroupSaveTimer. A change of the file by another program goes
// first to the reload question; a write that fails is told once, in a box,
// and the changes stay marked, so that the close tries again.
void OnGroupSaveTimer(platform::HWND groupWindow);
// WM_DESTROY: the placement, the settings and the items, even when nothing
// changed; what could not be written is told in one box.
void SaveGroupAtClose(platform::HWND groupWindow);
// WM_ENDSESSION: as the close, without a box or a question; what could not
// be written goes to stderr, with why.
void SaveGroupAtSessionEnd(platform::HWND groupWindow);

}  // namespace qorn
