#include "items/commands/drops.h"

#include <algorithm>
#include <string>

#include "items/commands/item_commands.h"
#include "items/commands/item_transfer.h"
#include "items/commands/launch.h"
#include "items/window/item_window.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/transfer/transfer.h"
#include "platform/window/window.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"

namespace qorn {

using namespace platform;

namespace {

// Beside the icon, a drop between two items is not on either: a strip of
// each cell left and right of the icon's own band.
constexpr int kIconMargin = 8;

// The slot a drop at the point lands in: the cell under it, or the end of
// the group past the last item. A drop in the strip right of the last
// column lands in the first cell of the next row.
int SlotAt(POINT p) {
    const GroupState& s = g.group;
    if (s.columns <= 0 || g.cellWidth <= 0 || g.cellHeight <= 0 || p.x < 0 || p.y < 0)
        return s.count;
    const int slot = (p.y / g.cellHeight + s.topRow) * s.columns + ColumnAt(p.x);
    return std::clamp(slot, 0, static_cast<int>(s.count));
}

// The item whose icon band (the icon and its caption) is under the point.
HWND ItemAt(POINT p) {
    const int slot = SlotAt(p);
    const int column = ColumnAt(p.x);
    if (slot >= g.group.count || g.cellWidth <= 0 || column >= g.group.columns)
        return HWND();
    const int x = p.x - CellLeft(column);
    if (x < g.iconLeft - kIconMargin || x >= g.iconLeft + GetSystemMetrics(SM_CXICON) + kIconMargin)
        return HWND();
    return g.items[slot];
}

// Whether the item runs a program that files can be handed to: not a
// document, and not a group, which takes its name only.
bool StartsWithFiles(HWND itemWindow) {
    const ProgramItem* item = ItemOfWindow(itemWindow);
    if (!item)
        return false;
    const std::string file = ItemText(item->szFilespec);
    const std::string directory = LaunchDirectoryOf(*item);
    if (!GetBinaryType(file.c_str(), directory.c_str(), nullptr))
        return false;
    char program[MAX_PATH_TEXT];
    return FindExecutable(file.c_str(), directory.c_str(), program) <= 32 || program != ProgramExecutablePath();
}

// The answer for the item last asked about, so that a drag that moves over
// one item asks the file system once.
struct Hovered {
    HWND item;
    bool starts = false;
};
Hovered g_hovered;

HWND ProgramItemAt(POINT p) {
    HWND item = ItemAt(p);
    if (!item)
        return HWND();
    if (g_hovered.item != item)
        g_hovered = {item, StartsWithFiles(item)};
    return g_hovered.starts ? item : HWND();
}

// The bar of a slot past the last item, in the group window's client area:
// at the edge of its cell on the side the grid runs from.
RECT SlotMarkInGroup(int slot) {
    const int x = CellLeft(slot % g.group.columns) + DropMarkLeft();
    const int y = (slot / g.group.columns - g.group.topRow) * g.cellHeight;
    return RECT{x, y, x + kDropMarkWidth, y + g.cellHeight};
}

// Where the bar of a slot is: in the item there or, past the last item, in
// the group window.
void InvalidateDropMark(HWND groupWindow, int slot) {
    if (slot < 0 || slot > g.group.count || g.group.columns <= 0)
        return;
    if (slot < g.group.count) {
        RECT bar{DropMarkLeft(), 0, DropMarkLeft() + kDropMarkWidth, g.cellHeight};
        InvalidateRect(g.items[slot], &bar, FALSE);
        return;
    }
    RECT bar = SlotMarkInGroup(slot);
    InvalidateRect(groupWindow, &bar, TRUE);
}

void ShowDropSlot(HWND groupWindow, int slot) {
    if (g.dropSlot == slot)
        return;
    InvalidateDropMark(groupWindow, g.dropSlot);
    g.dropSlot = slot;
    InvalidateDropMark(groupWindow, slot);
}

void HighlightDropTarget(HWND item) {
    if (g.dropTarget == item)
        return;
    const HWND old = g.dropTarget;
    g.dropTarget = item;
    if (old && IsWindow(old))
        InvalidateRect(old, &g.captionRect, FALSE);
    if (item)
        InvalidateRect(item, &g.captionRect, FALSE);
}

}  // namespace

LRESULT OnDragOver(HWND groupWindow, WPARAM wParam, LPARAM lParam) {
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    const WORD keys = LOWORD(static_cast<std::uintptr_t>(lParam));
    const WORD allowed = HIWORD(static_cast<std::uintptr_t>(lParam));
    POINT at;
    DragQueryPoint(drop, &at);
    if (CarriesItem(drop)) {
        HighlightDropTarget(HWND());
        ShowDropSlot(groupWindow, SlotAt(at));
        return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    ShowDropSlot(groupWindow, -1);
    if (!DragQueryFormat(drop, CF_HDROP)) {
        HighlightDropTarget(HWND());
        return DROPEFFECT_NONE;
    }
    HighlightDropTarget(ProgramItemAt(at));
    // The file manager must not delete a file that is given to a program
    // or becomes an item.
    return (allowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY : (allowed & DROPEFFECT_LINK) ? DROPEFFECT_LINK : DROPEFFECT_NONE;
}

LRESULT OnDragLeave(HWND groupWindow) {
    HighlightDropTarget(HWND());
    ShowDropSlot(groupWindow, -1);
    g_hovered = {};
    return 0;
}

LRESULT OnDrop(HWND groupWindow, WPARAM wParam) {
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    POINT at;
    DragQueryPoint(drop, &at);
    if (CarriesItem(drop))
        TakeItem(groupWindow, drop, SlotAt(at));
    else if (HWND program = ProgramItemAt(at))
        OpenItemWithFiles(groupWindow, program, drop);
    else
        AddDroppedFiles(groupWindow, drop);
    g_hovered = {};
    DragFinish(drop);
    return 0;
}

LRESULT OnGridPaint(HWND groupWindow) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(groupWindow, &ps);
    // Past the last item no item window shows the bar: the window does.
    if (dc && g.dropSlot >= 0 && g.dropSlot == g.group.count && g.group.columns > 0) {
        RECT mark = SlotMarkInGroup(g.dropSlot);
        HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
        FillRect(dc, &mark, brush);
        DeleteObject(brush);
    }
    EndPaint(groupWindow, &ps);
    return 0;
}

void PasteCommand(HWND groupWindow) {
    HDROP drop = OleGetClipboard();
    if (!drop) {
        MessageBox(groupWindow, Translate("ItemTransfer", "Nothing to paste\n\nThe clipboard holds no item and no files."),
                   kAppCaption, MB_ICONEXCLAMATION);
        return;
    }
    if (CarriesItem(drop))
        TakeItem(groupWindow, drop, g.group.count);
    else
        AddDroppedFiles(groupWindow, drop);
    DragFinish(drop);
}

}  // namespace qorn
