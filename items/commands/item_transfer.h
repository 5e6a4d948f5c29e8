// Items that travel: dragged out of the group window to another group or
// another program, cut or copied to the clipboard, and taken in from a
// drop or a paste. What travels is the item with all its fields, in a
// format of our own, beside a desktop entry for it (a document item: the
// document itself) for the programs that know no items.
#pragma once

#include <string>

#include "items/record/program_item.h"
#include "platform/windef.h"

namespace qorn {

using platform::HDROP;
using platform::LPARAM;
using platform::UINT;
using platform::WPARAM;

// The format an item travels in: application/x-quorlane-item.
UINT ItemClipboardFormat();
// The item's fields as the format holds them, and back: none when the text
// is no item, or an item no group file could keep.
std::string ItemTransferText(const ProgramItem& item);
HITEM ItemFromTransferText(const std::string& text);

// ITEMN_DRAGOUT: the item left the window with the button held; it goes on
// as the desktop's drag, and shows again at its place when that ends.
void DragItemOut(HWND groupWindow, HWND itemWindow);

// A drop or paste that carries an item (DragQueryFormat of ItemClipboardFormat).
bool CarriesItem(HDROP drop);
// Takes the item of a drop or paste into slot `slot` (the end when past
// it), after the Creation password and the capacity check; its own item,
// moved, only changes its place. When the drop was a move, the group it
// came from is told, which then removes it. The drop stays the caller's.
void TakeItem(HWND groupWindow, HDROP drop, int slot);
// WM_DATATAKEN: another group took an item dragged or cut from here. A move
// removes the item, a drag's after the Deletion password.
void OnItemTaken(HWND groupWindow, WPARAM effect, LPARAM cookie);

// Edit > Cut and Copy: the selected item on the clipboard. A cut asks for
// the Deletion password first, and the item goes only when it is pasted.
void CutItemCommand(HWND groupWindow);
void CopyItemCommand(HWND groupWindow);
// Whether the clipboard holds something Paste can add: an item or files.
bool CanPaste();

}  // namespace qorn
