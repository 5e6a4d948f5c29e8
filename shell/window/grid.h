// The group window's grid: sizing, scrolling, keyboard navigation,
// selection and reordering by drag. The table itself is item_table.h.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

LRESULT OnGridSize(HWND groupWindow, WPARAM type, LPARAM size);
LRESULT OnGetMinMaxInfo(HWND groupWindow, LPARAM info);
LRESULT OnVScroll(HWND groupWindow, WPARAM code, LPARAM pos);
void NavigateCommand(HWND groupWindow, int command);
// WM_CHAR: letters typed select the next item whose caption starts with
// them; a pause of about a second starts the typing afresh.
LRESULT OnGridChar(HWND groupWindow, WPARAM character);
void OnItemFocus(HWND itemWindow);
void OnItemDrop(HWND itemWindow);

}  // namespace qorn
