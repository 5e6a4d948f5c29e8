// The ItemTable in display order and how it fills the grid: its operations
// (finding an item, the selection, appending, removing, moving, clearing),
// the capacity check, the grid's metrics and the placement of the item
// windows. Loading a group, the grid, the item commands and the copy dialogs
// all change the table through these, so it sits below them, apart from the
// grid's message handlers.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;

// The slot of an item window below count, -1 when it holds none: a new
// version of the group file, taken while a box or dialog of a command was
// up, replaces every item window, and the item the user chose with them.
int IndexOfItem(HWND itemWindow);
// Whether the selection names one of the items: -1, or an index the table
// no longer reaches, names none.
bool HasSelection();
// The selected item window, or none.
HWND SelectedItem();

// Puts the window in the slot after the last; its index, or -1 when the
// table is full.
int AppendItem(HWND itemWindow);
// Takes the item out of the table; its window is the caller's to destroy.
// The items behind it move up, so the following item takes over its index;
// when the last one went, the selection moves back to the item before it
// (-1 once the table is empty).
void RemoveItem(int index);
// Moves the item in slot from to slot to (a slot past the last is the
// last); the items between shift by one. Whether it changed its slot.
bool MoveItem(int from, int to);
// Destroys every item window, and with it its record, and empties the
// table; nothing is selected.
void ClearItems();

bool CheckCapacity(HWND owner, int n);
void ComputeGridMetrics(int width, int height);
// In a right-to-left language the grid runs from the right: column 0 is
// the rightmost, and a column's cell is mirrored in the client area.
bool GridRunsFromRight();
int CellLeft(int column);
// The column under client x; past the last column, a number beyond it.
int ColumnAt(int x);
// Where in its cell the bar that marks a dragged item's place stands: at
// the edge the grid runs from, where the item before it is.
int DropMarkLeft();
void PositionItems();
void RelayoutAndFocus(int index, bool focus);

}  // namespace qorn
