// The ItemTable in display order and how it fills the grid: appending, the
// capacity check, the grid's metrics and the placement of the item windows.
// Loading a group and the item commands fill the table, so it sits below
// them, apart from the grid's message handlers.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;

int AppendItem(HWND itemWindow);
bool CheckCapacity(HWND owner, int n);
void ComputeGridMetrics(int width, int height);
void PositionItems();
void RelayoutAndFocus(int index, bool focus);

}  // namespace qorn
