#include "items/window/item_window.h"

#include <string>

#include "items/window/drag_cursor.h"
#include "platform/accessibility/accessibility.h"
#include "platform/gdi/gdi.h"
#include "platform/icons/icons.h"
#include "platform/shell/shell.h"
#include "platform/text/compare.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "res/program_names.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/state/resolve_group.h"
#include "shell/state/split_path.h"

namespace qorn {

using namespace platform;

namespace {

// Notifications are posted, so the group window handles them in the order
// in which they arose, after this window's handler has returned.
void Notify(HWND hwnd, int code) {
    PostMessage(GetParent(hwnd), WM_COMMAND, static_cast<WORD>(GetDlgCtrlID(hwnd)),
                MAKELONG(hwnd.value, static_cast<WORD>(code)));
}

void ShowArrow() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }

// The drag shows the item again at its old place and gives its cursor back;
// the group window moves it when it handles the drop.
void EndDragLook(HWND hwnd, HITEM item) {
    ShowArrow();
    ShowWindow(hwnd, SW_SHOW);
    if (item->hDragCursor) {
        DestroyCursor(item->hDragCursor);
        item->hDragCursor = nullptr;
    }
}

// A screen reader reads the item as an entry of the grid's list, named by
// its caption and described by its command line. Properties may change the
// command line, so it is told again whenever the item is drawn.
void DescribeForScreenReaders(HWND hwnd) {
    HITEM item = ItemOfWindow(hwnd);
    if (!item)
        return;
    std::string commandLine = ItemText(item->szFilespec);
    if (item->szCmdArg)
        commandLine += " " + *item->szCmdArg;
    SetWindowAccessibility(hwnd, AccessibleRole::kListItem, commandLine.c_str());
}

LRESULT OnCreate(HWND hwnd, LPARAM lParam) {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<std::intptr_t>(cs->lpCreateParams));
    DescribeForScreenReaders(hwnd);
    return 0;
}

// A screen reader's press starts the item as Enter does: it becomes the
// selection first, so the Open command acts on it.
LRESULT OnAccessiblePress(HWND hwnd) {
    SetFocus(hwnd);
    Notify(hwnd, ITEMN_OPEN);
    return 0;
}

LRESULT OnDestroy(HWND hwnd) {
    // The group window paints afresh: it shows its empty hint again once the
    // last item has gone.
    InvalidateRect(GetParent(hwnd), nullptr, TRUE);
    FreeProgramItem(ItemOfWindow(hwnd));
    SetWindowLongPtr(hwnd, 0, 0);
    return 0;
}

// A caption cut short with "…" shows whole in the item's tooltip; one that
// fits has none. The caption's font and cell decide. It is measured when the
// tip is asked for: measuring every caption at the first paint cost each
// start.
LRESULT OnGetToolTip(HWND hwnd, WPARAM size, LPARAM buffer) {
    auto* tip = reinterpret_cast<char*>(buffer);
    if (GetWindowText(hwnd, tip, static_cast<int>(size)) <= 0)
        return 1;
    bool cut = false;
    if (HDC dc = GetDC(hwnd)) {
        SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
        RECT needed = g.captionRect;
        DrawText(dc, tip, -1, &needed, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
        // A pixel of rounding is not a line cut off.
        cut = needed.bottom - needed.top > g.captionRect.bottom - g.captionRect.top + 1;
        ReleaseDC(hwnd, dc);
    }
    if (!cut)
        tip[0] = '\0';
    return 1;
}

LRESULT OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) {
        HITEM item = ItemOfWindow(hwnd);
        if (item && item->hIcon)
            DrawIcon(dc, g.iconLeft, g.iconTop, item->hIcon);
        SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
        // The text colour of an unfocused caption stays the surface's own,
        // the palette's text colour, so that dark themes read well.
        // Files dragged over the item that it would start with are shown so
        // as the focus is.
        if (GetFocus() == hwnd || g.dropTarget == hwnd) {
            SetBkColor(dc, GetSysColor(COLOR_ACTIVECAPTION));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        }
        GetWindowText(hwnd, g_textBuffer, kTextBufferSize);
        RECT caption = g.captionRect;
        // A caption longer than two lines ends in "…" rather than in half a
        // line cut off at the cell's edge.
        DrawText(dc, g_textBuffer, -1, &caption, DT_WORDBREAK | DT_CENTER | DT_END_ELLIPSIS);
        // An item dragged over the window would go in front of this one.
        if (g.dropSlot >= 0 && IndexOfItem(hwnd) == g.dropSlot) {
            RECT mark{DropMarkLeft(), 0, DropMarkLeft() + kDropMarkWidth, g.cellHeight};
            HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
            FillRect(dc, &mark, brush);
            DeleteObject(brush);
        }
    }
    EndPaint(hwnd, &ps);
    DescribeForScreenReaders(hwnd);
    return 0;
}

// Gaining and losing the focus repaint only the caption, which switches
// between the highlight colours and the window colour.
LRESULT OnFocusChange(HWND hwnd, bool gained) {
    if (gained)
        Notify(hwnd, ITEMN_FOCUS);
    InvalidateRect(hwnd, &g.captionRect, FALSE);
    return 0;
}

LRESULT OnSysChar(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if ((lParam & KF_ALTDOWN_LPARAM) && wParam == '\r') {
        Notify(hwnd, ITEMN_PROPERTIES);
        return 0;
    }
    return DefWindowProc(hwnd, WM_SYSCHAR, wParam, lParam);
}

// The pointer is not confined to the group window, as it was on Windows
// 3.1: it may leave the window, and the item with it.
LRESULT OnLButtonDown(HWND hwnd, HITEM item) {
    if (!item)
        return 0;
    SetCapture(hwnd);
    item->uDragState = (item->uDragState | ITEMDRAG_BUTTONDOWN) & ~ITEMDRAG_MOVING;
    SetFocus(hwnd);
    return 0;
}

// Whether the pointer (lParam, in the item's coordinates) is outside the
// group window's client area.
bool LeftTheGroup(HWND hwnd, LPARAM lParam) {
    HWND group = GetParent(hwnd);
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &at);
    ScreenToClient(group, &at);
    RECT client;
    GetClientRect(group, &client);
    return at.x < client.left || at.x >= client.right || at.y < client.top || at.y >= client.bottom;
}

// Out of the window the gesture is the desktop's drag, which the group
// window starts: the item stays hidden meanwhile, and this gesture ends
// without a drop.
LRESULT HandOverDrag(HWND hwnd, HITEM item) {
    item->uDragState &= ~(ITEMDRAG_BUTTONDOWN | ITEMDRAG_MOVING);
    if (item->hDragCursor) {
        DestroyCursor(item->hDragCursor);
        item->hDragCursor = nullptr;
    }
    Notify(hwnd, ITEMN_DRAGOUT);
    return 0;
}

// The drag starts with the first move after the press, with no threshold.
// Its cursor is made once per drag; a failed one is tried again on the next
// move, and meanwhile no cursor shows.
LRESULT OnMouseMove(HWND hwnd, HITEM item, LPARAM lParam) {
    if (!item)
        return 0;
    if (!(item->uDragState & ITEMDRAG_BUTTONDOWN)) {
        ShowArrow();
        return 0;
    }
    if (!(item->uDragState & ITEMDRAG_MOVING)) {
        item->uDragState |= ITEMDRAG_MOVING;
        SetFocus(HWND());
        ShowWindow(hwnd, SW_HIDE);
    }
    if (LeftTheGroup(hwnd, lParam))
        return HandOverDrag(hwnd, item);
    if (!item->hDragCursor)
        item->hDragCursor = CreateDragCursor(g.instance, hwnd, item->hIcon);
    SetCursor(item->hDragCursor);
    return 0;
}

LRESULT OnLButtonUp(HWND hwnd, HITEM item) {
    if (!item || !(item->uDragState & ITEMDRAG_BUTTONDOWN))
        return 0;
    const bool moving = (item->uDragState & ITEMDRAG_MOVING) != 0;
    // Idle before the capture goes, so that the loss of capture this causes
    // is not taken for an interrupted drag.
    item->uDragState &= ~(ITEMDRAG_BUTTONDOWN | ITEMDRAG_MOVING);
    ReleaseCapture();
    if (moving) {
        Notify(hwnd, ITEMN_DROP);
        EndDragLook(hwnd, item);
    }
    return 0;
}

// Another window took the capture while the button was held (a dialog, a
// menu): the gesture ends as if it had never begun, without a drop.
LRESULT OnCaptureChanged(HWND hwnd, HITEM item) {
    if (!item || !(item->uDragState & ITEMDRAG_BUTTONDOWN))
        return 0;
    const bool moving = (item->uDragState & ITEMDRAG_MOVING) != 0;
    item->uDragState &= ~(ITEMDRAG_BUTTONDOWN | ITEMDRAG_MOVING);
    if (moving)
        EndDragLook(hwnd, item);
    return 0;
}

// The item's popup menu at a point of the screen; a chosen command comes
// back to this window as WM_COMMAND.
void ShowItemMenu(HWND hwnd, POINT at) {
    HMENU menu = CreatePopupMenu();
    if (!menu) {
        // The press must not pass in silence: the commands stay in the
        // window's menu bar.
        MessageBox(hwnd,
                   Translate("ItemWindow", "The item's menu cannot be shown: there is not enough memory for it.\n\n"
                                           "Its commands are also in the File and Edit menus."),
                   kAppCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    AppendMenu(menu, MF_STRING, ITEMN_OPEN, Translate("ItemWindow", "Open"));
    AppendMenu(menu, MF_STRING, ITEMN_PROPERTIES, Translate("ItemWindow", "Property..."));
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, IDM_CUT, Translate("ItemWindow", "Cu&t"));
    AppendMenu(menu, MF_STRING, IDM_COPY, Translate("ItemWindow", "&Copy"));
    AppendMenu(menu, MF_STRING, IDM_PASTE, Translate("ItemWindow", "&Paste"));
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, ITEMN_DELETE, Translate("ItemWindow", "Delete"));
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
    DestroyMenu(menu);
}

LRESULT OnRButtonDown(HWND hwnd, HITEM item, LPARAM lParam) {
    // Ignored while the left button is held on this item, dragging or not.
    if (!item || (item->uDragState & ITEMDRAG_BUTTONDOWN))
        return 0;
    SetFocus(hwnd);
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &at);
    ShowItemMenu(hwnd, at);
    return 0;
}

// The Menu key or Shift+F10 on the item with the focus: the menu opens at
// the item, below its icon, as the mouse is nowhere in particular.
LRESULT OnContextMenu(HWND hwnd, HITEM item, LPARAM lParam) {
    if (!item || (item->uDragState & ITEMDRAG_BUTTONDOWN))
        return 0;
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (lParam == -1) {
        at = POINT{g.iconLeft, g.iconTop + GetSystemMetrics(SM_CYICON)};
        ClientToScreen(hwnd, &at);
    }
    ShowItemMenu(hwnd, at);
    return 0;
}

LRESULT OnCommand(HWND hwnd, WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case ITEMN_OPEN: Notify(hwnd, ITEMN_OPEN); break;
    case ITEMN_PROPERTIES: Notify(hwnd, ITEMN_PROPERTIES); break;
    case ITEMN_DELETE: Notify(hwnd, ITEMN_DELETE); break;
    // The Edit commands are the group window's, as from its menu; the
    // popup's focus made this item the selection first.
    case IDM_CUT:
    case IDM_COPY:
    case IDM_PASTE: PostMessage(GetParent(hwnd), WM_COMMAND, LOWORD(wParam), 0); break;
    default: break;
    }
    return 0;
}

}  // namespace

bool RegisterItemWindowClass(HINSTANCE instance) {
    WNDCLASS wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ItemWndProc;
    wc.cbWndExtra = sizeof(HITEM);
    wc.hInstance = instance;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = kItemClass;
    return RegisterClass(&wc) != FALSE;
}

// The DOS limit of 8 characters would cut most Linux program names
// ("libreoffice"); the description's own limit of 30 applies instead.
std::string DefaultCaption(const std::string& filespec, CaptionRule rule) {
    std::string name = SplitPath(filespec).base;
    if (rule == CaptionRule::kNewItem) {
        // A desktop entry is called what the desktop's menu calls it, in
        // the user's language ("Text Editor"), not after its file.
        if (std::string entry = DesktopEntryName(filespec.c_str()); !entry.empty())
            return entry;
        // The same capitalisation as a group's name.
        NormaliseGroupName(name.data());
        return name;
    }
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = platform::text::ToLowerAscii(name[i]);
    return name;
}

HWND CreateItemWindow(HWND groupWindow, HITEM item, std::optional<int> sectionId) {
    if (!item)
        return HWND();
    // A record read from the group file got its caption and its icon from
    // the reader (ReadItemSection), by the rule of files.
    if (!item->szDesc[0] && item->szFilespec)
        SetItemDesc(item, DefaultCaption(*item->szFilespec, sectionId ? CaptionRule::kFileItem : CaptionRule::kNewItem));
    if (!sectionId || !item->hIcon) {
        // A record from a dialog may bring an icon already; it owns one at most.
        HICON icon = ResolveItemIcon(item->szIconModule, item->nIconIndex, item->szFilespec);
        if (item->hIcon)
            DestroyIcon(item->hIcon);
        item->hIcon = icon;
    }
    const int id = sectionId.value_or(g.lastItemId + 1);
    HWND hwnd = CreateWindow(kItemClass, item->szDesc, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, groupWindow, ControlId(id),
                             g.instance, item);
    if (hwnd && id > g.lastItemId)
        g.lastItemId = id;
    return hwnd;
}

LRESULT ItemWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: return OnCreate(hwnd, lParam);
    case WM_DESTROY: return OnDestroy(hwnd);
    case WM_SETFOCUS: return OnFocusChange(hwnd, true);
    case WM_KILLFOCUS: return OnFocusChange(hwnd, false);
    case WM_PAINT: return OnPaint(hwnd);
    case WM_SYSCHAR: return OnSysChar(hwnd, wParam, lParam);
    // Letters typed on an item find another one: the grid does that.
    case WM_CHAR: return SendMessage(GetParent(hwnd), WM_CHAR, wParam, lParam);
    case WM_COMMAND: return OnCommand(hwnd, wParam);
    case WM_LBUTTONDOWN: return OnLButtonDown(hwnd, ItemOfWindow(hwnd));
    case WM_MOUSEMOVE: return OnMouseMove(hwnd, ItemOfWindow(hwnd), lParam);
    case WM_LBUTTONUP: return OnLButtonUp(hwnd, ItemOfWindow(hwnd));
    case WM_CAPTURECHANGED: return OnCaptureChanged(hwnd, ItemOfWindow(hwnd));
    case WM_LBUTTONDBLCLK: Notify(hwnd, ITEMN_OPEN); return 0;
    case WM_ACCESSIBLEPRESS: return OnAccessiblePress(hwnd);
    case WM_GETTOOLTIP: return OnGetToolTip(hwnd, wParam, lParam);
    case WM_RBUTTONDOWN: return OnRButtonDown(hwnd, ItemOfWindow(hwnd), lParam);
    case WM_CONTEXTMENU: return OnContextMenu(hwnd, ItemOfWindow(hwnd), lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace qorn
