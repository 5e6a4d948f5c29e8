// The ItemTable in display order and the grid it is laid out in: metrics,
// scrolling, keyboard navigation, selection and reordering by drag.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

int AppendItem(HWND itemWindow);
bool CheckCapacity(HWND owner, int n);
void ComputeGridMetrics(int width, int height);
void PositionItems();
void RelayoutAndFocus(int index, bool focus);

LRESULT OnGridSize(HWND groupWindow, WPARAM type, LPARAM size);
LRESULT OnGetMinMaxInfo(HWND groupWindow, LPARAM info);
LRESULT OnVScroll(HWND groupWindow, WPARAM code, LPARAM pos);
void NavigateCommand(HWND groupWindow, int command);
void OnItemFocus(HWND itemWindow);
void OnItemDrop(HWND itemWindow);

}  // namespace qorn
