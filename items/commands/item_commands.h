// The commands that change which items a group holds and what they hold:
// New Item, Delete, Properties, and files dropped on the group window.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HDROP;
using platform::HWND;

// IDM_NEWITEM: a new item from the Create Program Item dialog, at the end
// of the grid with the focus.
void NewItemCommand(HWND groupWindow);
// IDM_DELETE and ITEMN_DELETE: the selected item, once the user confirmed.
void DeleteItemCommand(HWND groupWindow);
// IDM_PROPERTIES and ITEMN_PROPERTIES: the selected item, edited on a copy
// that replaces it only at OK.
void PropertiesCommand(HWND groupWindow);
// Files dropped between items or pasted: an item for every file that
// something opens, in the order of the drop. The drop stays the caller's.
void AddDroppedFiles(HWND groupWindow, HDROP drop);

}  // namespace qorn
