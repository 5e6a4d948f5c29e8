// What the group window takes of a drag, and what it does with a drop or a
// paste: an item goes to the cell under the pointer (a paste: to the end),
// files dropped on a program item start it, other files become items.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

// WM_DRAGOVER: a plain drag of an item moves it, with Ctrl it copies it;
// files are taken as a copy or a link, and the program item under the
// pointer that would start with them is highlighted.
LRESULT OnDragOver(HWND groupWindow, WPARAM drop, LPARAM keysAndEffects);
// WM_DRAGLEAVE: no item is highlighted any more.
LRESULT OnDragLeave(HWND groupWindow);
// WM_DROPFILES; the drop is released on every way out.
LRESULT OnDrop(HWND groupWindow, WPARAM drop);
// WM_PAINT of a group window with items: the bar that marks where a
// dragged item would go, when that is past the last item.
LRESULT OnGridPaint(HWND groupWindow);
// Edit > Paste: the item on the clipboard at the end of the group, or the
// files a file manager copied, as their drop would add them.
void PasteCommand(HWND groupWindow);

}  // namespace qorn
