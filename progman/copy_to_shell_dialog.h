// File ▸ Copy to Shell: the selected item, edited in a copy, added to a
// group of the desktop menu through the "Copy Item to Shell" dialog.
#pragma once

#include "items/record/program_item.h"
#include "platform/windef.h"

namespace qorn {

// The command: 1 when an item was copied, 0 otherwise. The group's own item
// never changes, and the group is not marked modified.
int CopyToShellCommand(HWND groupWindow);

// The dialog alone on the working copy, which it edits: 1 after a copy, 0
// after Cancel.
int CopyItemToShell(HWND owner, ProgramItem* workingCopy);

}  // namespace qorn
