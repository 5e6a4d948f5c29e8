// File ▸ New ▸ Copy from Shell: the desktop menu's items copied into this
// group through the "Copy Item from Shell" dialog.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;

// The command: the capacity check and, when Creation is guarded, the
// password, then the dialog; after OK the last item takes the focus and the
// group is marked modified.
void CopyFromShellCommand(HWND groupWindow);

// The dialog alone, over the group window that the items are added to: 1
// after OK, 0 after Cancel.
int CopyItemsFromShell(HWND groupWindow);

}  // namespace qorn
