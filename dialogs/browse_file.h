// The Open File dialog of the Browse buttons of the item dialogs.
#pragma once

#include <string>

#include "platform/windef.h"

namespace qorn {

using platform::DWORD;
using platform::HWND;

// Asks for a file over the owner, titled "Browse", with the filters
// "Applications" and "All Files". *file is the starting text and, on true,
// the chosen path; on false (cancelled, or a path that does not fit the
// platform's path limit) it is unchanged.
bool BrowseForFile(HWND owner, DWORD flags, std::string* file);

// After a file was taken by Browse, OK is what Enter presses next: the
// default-button look moves there from Browse, and OK takes the focus.
void MoveDefaultToOk(HWND dialog);

}  // namespace qorn
