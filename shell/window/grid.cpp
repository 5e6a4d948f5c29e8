#include "shell/window/grid.h"
#include "shell/window/grid_test_hooks.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/text/compare.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"

namespace qorn {

using namespace platform;

namespace {

// Focuses slot t, scrolling its row into view first when it lies outside;
// the selection follows when the item reports its focus.
void FocusItemInView(HWND groupWindow, int t) {
    const GroupState& st = g.group;
    const int row = t / st.columns;
    const int page = std::max<int>(st.visibleRows, 1);
    int top = st.topRow;
    if (row < top)
        top = row;
    else if (row >= top + page)
        top = row - page + 1;
    if (top != st.topRow)
        SendMessage(groupWindow, WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(top, 0));
    SetFocus(g.items[t]);
}

// A page is the rows in view, and at least one row when not even one fits.
// Page keys stay in the column and stop at the first or last row that has
// an item in it.
int PageTarget(int s, bool down) {
    const GroupState& st = g.group;
    const int k = st.columns;
    const int rows = std::max<int>(st.visibleRows, 1);
    if (!down)
        return s - rows * k >= 0 ? s - rows * k : s % k;
    if (s + rows * k < st.count)
        return s + rows * k;
    return s + (st.count - 1 - s) / k * k;
}

constexpr long long kTypingPause = 1000;  // milliseconds

long long SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Typing {
    std::u32string typed;
    long long last = 0;
};
Typing g_typing;
long long (*g_typingClock)() = SteadyMilliseconds;

// The first slot from `from` on, round the end, whose caption starts with
// the prefix; -1 when none does.
int FindByCaption(std::u32string_view prefix, int from) {
    const int n = g.group.count;
    for (int i = 0; i < n; ++i) {
        const int slot = ((from % n) + n + i) % n;
        if (platform::text::StartsWithIgnoringCase(GetWindowTextString(g.items[slot]), prefix))
            return slot;
    }
    return -1;
}

}  // namespace

void SetTypeAheadClockForTesting(long long (*clock)()) { g_typingClock = clock ? clock : SteadyMilliseconds; }

// As in file managers: "br" goes to the first caption from the selection on
// that starts with "br"; the same letter again ("bbb") steps through the
// captions that start with it.
LRESULT OnGridChar(HWND groupWindow, WPARAM character) {
    const auto c = static_cast<char32_t>(character);
    const long long now = g_typingClock();
    if (now - g_typing.last > kTypingPause)
        g_typing.typed.clear();
    g_typing.last = now;
    // Control characters are keys of their own; a blank begins nothing.
    if (c < 0x20 || c == 0x7F || (c == U' ' && g_typing.typed.empty()) || g.group.count <= 0 || g.group.columns <= 0)
        return 0;
    g_typing.typed += c;
    const std::u32string& typed = g_typing.typed;
    const int s = g.group.selection;
    // A first letter looks past the selection; a longer prefix may still be
    // the selected item's.
    int found = FindByCaption(typed, typed.size() == 1 ? s + 1 : std::max(s, 0));
    const bool oneLetter = std::all_of(typed.begin(), typed.end(), [&](char32_t t) { return t == typed[0]; });
    if (found < 0 && oneLetter)
        found = FindByCaption(typed.substr(0, 1), s + 1);
    if (found >= 0 && found != s)
        FocusItemInView(groupWindow, found);
    return 0;
}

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
    // The arrow keys go the way they point: from the right, Left is onward.
    if (GridRunsFromRight() && (command == IDM_LEFT || command == IDM_RIGHT))
        command = command == IDM_LEFT ? IDM_RIGHT : IDM_LEFT;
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
    case IDM_FIRST:
        if (st.count > 0)
            FocusItemInView(groupWindow, 0);
        break;
    case IDM_LAST:
        if (st.count > 0)
            FocusItemInView(groupWindow, st.count - 1);
        break;
    case IDM_PAGEUP:
    case IDM_PAGEDOWN:
        if (s >= 0 && s < st.count)
            FocusItemInView(groupWindow, PageTarget(s, command == IDM_PAGEDOWN));
        break;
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
// past the last column (right of it, or left where the grid runs from the
// right) lands in the first cell of the next row; a drop past the last
// item moves it to the last place.
void OnItemDrop(HWND itemWindow) {
    const int from = IndexOfItem(itemWindow);
    if (from < 0)
        return;  // not one of ours: nothing to move
    GroupState& s = g.group;
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(g.groupWindow, &cursor);
    // Let go outside the grid, the drag is given up: there is no cell
    // under the pointer, and the item stays where it was.
    RECT client;
    GetClientRect(g.groupWindow, &client);
    if (cursor.x < client.left || cursor.x >= client.right || cursor.y < client.top || cursor.y >= client.bottom) {
        SetFocus(itemWindow);
        return;
    }
    const int target = (cursor.y / g.cellHeight + s.topRow) * s.columns + ColumnAt(cursor.x);
    if (MoveItem(from, target))
        g.itemsChangedUnsaved = true;
    PositionItems();
    SetFocus(itemWindow);
}

}  // namespace qorn
