#include "shell/state/item_table.h"

#include <algorithm>

#include "platform/window/window.h"
#include "shell/state/group_state.h"
#include "platform/text/translate.h"

namespace qorn {

using namespace platform;

int IndexOfItem(HWND itemWindow) {
    for (int i = 0; i < g.group.count; ++i)
        if (g.items[i] == itemWindow)
            return i;
    return -1;
}

bool HasSelection() { return g.group.selection >= 0 && g.group.selection < g.group.count; }

HWND SelectedItem() { return HasSelection() ? g.items[g.group.selection] : HWND(); }

int AppendItem(HWND itemWindow) {
    // Callers check the capacity first; a full table must still never be
    // written past its end.
    if (g.group.count >= kMaxItems)
        return -1;
    g.items[g.group.count] = itemWindow;
    ++g.group.count;
    // The first item takes the empty group's hint away, wherever it stood.
    if (g.group.count == 1)
        InvalidateRect(g.groupWindow, nullptr, TRUE);
    return g.group.count - 1;
}

void RemoveItem(int index) {
    GroupState& s = g.group;
    if (index < 0 || index >= s.count)
        return;
    for (int i = index; i + 1 < s.count; ++i)
        g.items[i] = g.items[i + 1];
    --s.count;
    g.items[s.count] = HWND();
    if (s.selection >= s.count)
        s.selection = static_cast<short>(s.count - 1);
}

bool MoveItem(int from, int to) {
    const int count = g.group.count;
    if (from < 0 || from >= count)
        return false;
    to = std::clamp(to, 0, count - 1);
    const HWND moved = g.items[from];
    for (int i = from; i > to; --i)
        g.items[i] = g.items[i - 1];
    for (int i = from; i < to; ++i)
        g.items[i] = g.items[i + 1];
    g.items[to] = moved;
    return to != from;
}

void ClearItems() {
    for (int i = 0; i < g.group.count; ++i) {
        DestroyWindow(g.items[i]);
        g.items[i] = HWND();
    }
    g.group.count = 0;
    g.group.selection = -1;
}

bool CheckCapacity(HWND owner, int n) {
    if (g.group.count + n < kMaxItems)
        return false;
    MessageBox(owner, Translate("ItemTable", "Too many items"), kAppCaption, MB_ICONEXCLAMATION);
    return true;
}

void ComputeGridMetrics(int width, int height) {
    GroupState& s = g.group;
    HWND window = g.groupWindow;
    s.columns = static_cast<short>(width / g.cellWidth);
    if (s.columns == 0)
        s.columns = 1;
    s.rows = static_cast<short>(s.count > 0 ? (s.count + s.columns - 1) / s.columns : 0);
    s.visibleRows = static_cast<short>(height / g.cellHeight);

    if (s.rows * g.cellHeight < height) {
        s.topRow = 0;
        SetScrollRange(window, SB_VERT, 0, 0, TRUE);
        return;
    }
    // Setting the range repaints the bar, so it is set only when it changes.
    // An exact fit keeps the bar: the last row ends on the window's edge.
    int minPos = 0, maxPos = 0;
    GetScrollRange(window, SB_VERT, &minPos, &maxPos);
    if (maxPos != s.rows - 1)
        SetScrollRange(window, SB_VERT, 0, s.rows - 1, TRUE);
    if (s.selection < 0)
        return;
    int row = s.selection / s.columns;
    if (row >= s.topRow + s.visibleRows)
        s.topRow = static_cast<short>(row - s.visibleRows + 1);
    if (row < s.topRow)
        s.topRow = static_cast<short>(row);
    SetScrollPos(window, SB_VERT, s.topRow, TRUE);
}

bool GridRunsFromRight() {
    DWORD layout = 0;
    return GetProcessDefaultLayout(&layout) && (layout & LAYOUT_RTL);
}

int CellLeft(int column) {
    if (!GridRunsFromRight())
        return column * g.cellWidth;
    RECT client;
    GetClientRect(g.groupWindow, &client);
    return client.right - (column + 1) * g.cellWidth;
}

int ColumnAt(int x) {
    if (!GridRunsFromRight())
        return x / g.cellWidth;
    RECT client;
    GetClientRect(g.groupWindow, &client);
    return (client.right - 1 - x) / g.cellWidth;
}

int DropMarkLeft() { return GridRunsFromRight() ? g.cellWidth - kDropMarkWidth : 0; }

// All items move in one deferred batch, so the grid repaints once.
void PositionItems() {
    const GroupState& s = g.group;
    if (s.count <= 0)
        return;
    HDWP batch = BeginDeferWindowPos(s.count);
    int index = 0;
    for (int row = 0; row < s.rows && index < s.count; ++row) {
        for (int column = 0; column < s.columns && index < s.count; ++column, ++index) {
            batch = DeferWindowPos(batch, g.items[index], HWND(), CellLeft(column),
                                   (row - s.topRow) * g.cellHeight, g.cellWidth, g.cellHeight, SWP_SHOWWINDOW);
        }
    }
    EndDeferWindowPos(batch);
}

namespace {

// The item that a command has just added or chosen is the one the user
// looks for next: its row comes into view, wherever the grid stood.
void ScrollRowIntoView(int index) {
    GroupState& s = g.group;
    if (index < 0 || index >= s.count || s.columns <= 0)
        return;
    const int row = index / s.columns;
    const int page = std::max<int>(s.visibleRows, 1);
    int top = s.topRow;
    if (row < top)
        top = row;
    else if (row >= top + page)
        top = row - page + 1;
    if (top == s.topRow)
        return;
    s.topRow = static_cast<short>(top);
    SetScrollPos(g.groupWindow, SB_VERT, top, TRUE);
}

}  // namespace

void RelayoutAndFocus(int index, bool focus) {
    RECT client;
    GetClientRect(g.groupWindow, &client);
    ComputeGridMetrics(client.right, client.bottom);
    ScrollRowIntoView(index);
    PositionItems();
    if (!focus)
        g.group.selection = static_cast<short>(index);
    else if (index >= 0 && index < g.group.count)
        SetFocus(g.items[index]);  // the selection follows with ITEMN_FOCUS
}

}  // namespace qorn
