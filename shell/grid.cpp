#include "shell/grid.h"

#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/group_state.h"
#include "shell/item_table.h"

namespace qorn {

using namespace platform;

namespace {

// The slot of an item window below count, -1 when it holds none.
int IndexOfItem(HWND itemWindow) {
    for (int i = 0; i < g.group.count; ++i)
        if (g.items[i] == itemWindow)
            return i;
    return -1;
}

}  // namespace

LRESULT OnGridSize(HWND, WPARAM type, LPARAM size) {
    if (type == SIZE_MINIMIZED || g.group.count <= 0)
        return 0;
    ComputeGridMetrics(LOWORD(static_cast<std::uintptr_t>(size)), HIWORD(static_cast<std::uintptr_t>(size)));
    PositionItems();
    return 0;
}

// The window is never smaller than one cell with its menu bar and scroll bar.
LRESULT OnGetMinMaxInfo(HWND groupWindow, LPARAM info) {
    auto* mmi = reinterpret_cast<MINMAXINFO*>(info);
    RECT cell{0, 0, g.cellWidth, g.cellHeight};
    AdjustWindowRect(&cell, static_cast<DWORD>(GetWindowLong(groupWindow, GWL_STYLE)), TRUE);
    mmi->ptMinTrackSize.x = cell.right - cell.left + GetSystemMetrics(SM_CXVSCROLL);
    mmi->ptMinTrackSize.y = cell.bottom - cell.top;
    return 0;
}

// A page moves one row, like a line; while the thumb is dragged nothing
// moves until it is released.
LRESULT OnVScroll(HWND groupWindow, WPARAM code, LPARAM pos) {
    int position = GetScrollPos(groupWindow, SB_VERT);
    int top;
    switch (LOWORD(code)) {
    case SB_LINEUP:
    case SB_PAGEUP: top = position - 1; break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: top = position + 1; break;
    case SB_THUMBPOSITION: top = LOWORD(static_cast<std::uintptr_t>(pos)); break;
    default: return 0;
    }
    if (top > g.group.rows - 1)
        top = g.group.rows - 1;
    if (top < 0)
        top = 0;
    g.group.topRow = static_cast<short>(top);
    if (top != position) {
        SetScrollPos(groupWindow, SB_VERT, top, TRUE);
        PositionItems();
    }
    return 0;
}

// Left and Right stay in the row; Up and Down scroll first when the target
// row is out of view. The selection follows when the item reports its focus.
void NavigateCommand(HWND groupWindow, int command) {
    const GroupState& st = g.group;
    const int s = st.selection;
    const int k = st.columns;
    if (k <= 0)
        return;  // not laid out yet
    switch (command) {
    case IDM_LEFT:
        if (s % k > 0)
            SetFocus(g.items[s - 1]);
        break;
    case IDM_RIGHT:
        if (s % k < k - 1 && s < st.count - 1)
            SetFocus(g.items[s + 1]);
        break;
    case IDM_UP: {
        const int t = s - k;
        if (t < 0)
            break;
        if (t / k < st.topRow)
            SendMessage(groupWindow, WM_VSCROLL, SB_LINEUP, 0);
        SetFocus(g.items[t]);
        break;
    }
    case IDM_DOWN: {
        const int t = s + k;
        if (t >= st.count)
            break;
        if (t / k >= st.topRow + st.visibleRows)
            SendMessage(groupWindow, WM_VSCROLL, SB_LINEDOWN, 0);
        SetFocus(g.items[t]);
        break;
    }
    default:
        break;
    }
}

// A click on an item in the partly shown bottom row scrolls one row, and the
// pointer moves up with the item so that it stays over it.
void OnItemFocus(HWND itemWindow) {
    const int index = IndexOfItem(itemWindow);
    if (index < 0)
        return;
    GroupState& s = g.group;
    s.selection = static_cast<short>(index);
    if (s.columns > 0 && s.visibleRows > 0 && s.selection / s.columns >= s.topRow + s.visibleRows) {
        SendMessage(g.groupWindow, WM_VSCROLL, SB_LINEDOWN, 0);
        POINT cursor;
        GetCursorPos(&cursor);
        SetCursorPos(cursor.x, cursor.y - g.cellHeight);
    }
}

// The dragged item goes to the cell under the pointer. A drop in the strip
// right of the last column lands in the first cell of the next row; a drop
// past the last item moves it to the last place.
void OnItemDrop(HWND itemWindow) {
    const int from = IndexOfItem(itemWindow);
    if (from < 0)
        return;  // not one of ours: nothing to move
    GroupState& s = g.group;
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(g.groupWindow, &cursor);
    int target = (cursor.y / g.cellHeight + s.topRow) * s.columns + cursor.x / g.cellWidth;
    if (target < 0)
        target = 0;
    if (target < from) {
        for (int i = from; i > target; --i)
            g.items[i] = g.items[i - 1];
        g.items[target] = itemWindow;
    } else if (target > from) {
        if (target >= s.count)
            target = s.count - 1;
        for (int i = from; i < target; ++i)
            g.items[i] = g.items[i + 1];
        g.items[target] = itemWindow;
    }
    PositionItems();
    SetFocus(itemWindow);
}

}  // namespace qorn
