#include "shell/window/group_window.h"

#include <cerrno>
#include <cstdio>

#include "dialogs/about_dialog.h"
#include "dialogs/authorization_dialog.h"
#include "dialogs/group_description_dialog.h"
#include "items/commands/drops.h"
#include "items/commands/item_commands.h"
#include "items/commands/item_transfer.h"
#include "items/commands/launch.h"
#include "items/commands/new_group_command.h"
#include "platform/accessibility/accessibility.h"
#include "platform/file_watch/file_watch.h"
#include "platform/gdi/gdi.h"
#include "platform/help/help.h"
#include "platform/profile/profile.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "progman/copy_from_shell_dialog.h"
#include "progman/copy_to_shell_dialog.h"
#include "res/resource_ids.h"
#include "shell/window/grid.h"
#include "shell/window/group_reload.h"
#include "shell/window/group_save.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "storage/group_file.h"
#include "storage/settings.h"

namespace qorn {

using namespace platform;

namespace {

LRESULT OnCreate(HWND hwnd) {
    // CreateWindow has not returned the handle yet, but the grid lays the
    // items out in this window while it loads them.
    g.groupWindow = hwnd;
    g.groupLoaded = false;
    // To a screen reader the grid is a list whose entries are the items.
    SetWindowAccessibility(hwnd, AccessibleRole::kList, "");
    LoadGroupSettings(hwnd);
    if (LoadGroupItems(hwnd))
        RelayoutAndFocus(0, true);
    if (!IsWindow(hwnd))
        return 0;  // closed while the load showed a message; CreateWindow sees it gone
    g.groupLoaded = true;
    DragAcceptFiles(hwnd, TRUE);
    // Without a watch (no inotify watches left) the window still keeps the
    // file's version, and looks at the file again before it writes it.
    WatchFile(hwnd, g.groupFilePath.c_str(), WM_GROUPFILECHANGED);
    PostMessage(hwnd, WM_GROUPOPENED, 0, 0);
    return 0;
}

// The window still shows: a change of the file by another program is taken,
// or asked about, here rather than written over by the close.
LRESULT OnClose(HWND hwnd) {
    if (g.groupLoaded)
        TakeGroupFileChange(hwnd);
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    return 0;
}

LRESULT OnDestroy(HWND hwnd) {
    WinHelp(hwnd, "", HELP_QUIT, 0);
    DragAcceptFiles(hwnd, FALSE);
    if (g.groupLoaded)
        SaveGroupAtClose(hwnd);
    WatchFile(hwnd, nullptr, 0);
    PostQuitMessage(0);
    return 0;
}

// The process ends when this returns: what the close would save is saved,
// without a box.
LRESULT OnEndSession(HWND hwnd, WPARAM ending) {
    if (ending)
        SaveGroupAtSessionEnd(hwnd);
    return 0;
}

LRESULT OnTimer(HWND hwnd, WPARAM id) {
    if (id == kGroupSaveTimer)
        OnGroupSaveTimer(hwnd);
    return 0;
}

// The class has no icon: the minimised window shows the group's icon on
// the desktop colour.
// Ins is a screen reader's own key in its desktop layout (Orca's): the hint
// names the menu command as well.
const char* EmptyHint() {
    return Translate("GroupWindow", "Press Ins or choose File \u25B8 New \u25B8 Item to add an item, or drop files here");
}

// An empty group says how to fill it. The hint is drawn, in the colour of
// placeholder text, so it takes neither the focus nor a click.
void PaintEmptyHint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) {
        constexpr int kMargin = 8;
        RECT client;
        GetClientRect(hwnd, &client);
        SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
        RECT text{client.left + kMargin, 0, client.right - kMargin, 0};
        DrawText(dc, EmptyHint(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
        const int height = text.bottom - text.top;
        text = RECT{client.left + kMargin, (client.bottom - height) / 2, client.right - kMargin,
                    (client.bottom - height) / 2 + height};
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawText(dc, EmptyHint(), -1, &text, DT_CENTER | DT_WORDBREAK);
    }
    EndPaint(hwnd, &ps);
}

// The hint is drawn, so a screen reader would never hear it: the grid's
// list tells it while the group is empty.
void DescribeGridForScreenReaders(HWND hwnd) {
    SetWindowAccessibility(hwnd, AccessibleRole::kList, g.group.count == 0 ? EmptyHint() : "");
}

LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (!IsIconic(hwnd))
        DescribeGridForScreenReaders(hwnd);
    if (!IsIconic(hwnd) && g.group.count == 0) {
        PaintEmptyHint(hwnd);
        return 0;
    }
    if (!IsIconic(hwnd))
        return OnGridPaint(hwnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) {
        HBRUSH desktop = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
        FillRect(dc, &ps.rcPaint, desktop);
        DeleteObject(desktop);
        DrawIcon(dc, 1, 1, g.group.groupItem.hIcon);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT OnSetFocus(HWND hwnd, WPARAM wParam) {
    HWND selected = SelectedItem();
    if (!selected)
        return DefWindowProc(hwnd, WM_SETFOCUS, wParam, 0);
    SetFocus(selected);
    return 0;
}

LRESULT OnInitMenu(WPARAM wParam) {
    HMENU menu = reinterpret_cast<HMENU>(wParam);
    UINT state = g.group.count > 0 ? MF_ENABLED : (MF_GRAYED | MF_DISABLED);
    EnableMenuItem(menu, IDM_OPEN, MF_BYCOMMAND | state);
    EnableMenuItem(menu, IDM_DELETE, MF_BYCOMMAND | state);
    EnableMenuItem(menu, IDM_PROPERTIES, MF_BYCOMMAND | state);
    EnableMenuItem(menu, IDM_CUT, MF_BYCOMMAND | state);
    EnableMenuItem(menu, IDM_COPY, MF_BYCOMMAND | state);
    EnableMenuItem(menu, IDM_PASTE, MF_BYCOMMAND | (CanPaste() ? MF_ENABLED : (MF_GRAYED | MF_DISABLED)));
    return 0;
}

void OnUseCommand(HWND hwnd, int id) {
    HMENU menu = GetMenu(hwnd);
    for (int i = IDM_ONUSE_MOVEBACK; i <= IDM_ONUSE_SHUTDOWN; ++i)
        CheckMenuItem(menu, i, MF_BYCOMMAND | (i == id ? MF_CHECKED : MF_UNCHECKED));
    g.group.nOnUse = static_cast<short>(id - IDM_ONUSE_MOVEBACK);
    g.group.modified = 1;
}

void OnCommand(HWND hwnd, int id) {
    switch (id) {
    case IDM_NEWITEM: NewItemCommand(hwnd); break;
    case IDM_NEWGROUP: NewGroupCommand(hwnd); break;
    case IDM_OPEN: OpenCommand(hwnd); break;
    case IDM_DELETE: DeleteItemCommand(hwnd); break;
    case IDM_PROPERTIES: PropertiesCommand(hwnd); break;
    case IDM_EXIT: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case IDM_LEFT:
    case IDM_RIGHT:
    case IDM_UP:
    case IDM_DOWN:
    case IDM_FIRST:
    case IDM_LAST:
    case IDM_PAGEUP:
    case IDM_PAGEDOWN: NavigateCommand(hwnd, id); break;
    case IDM_ONUSE_MOVEBACK:
    case IDM_ONUSE_STAYINFRONT:
    case IDM_ONUSE_MINIMIZE:
    case IDM_ONUSE_SHUTDOWN: OnUseCommand(hwnd, id); break;
    case IDM_HELPCONTENTS: WinHelp(hwnd, "Qorn.hlp", HELP_INDEX, 0); break;
    case IDM_HELPSEARCH:
        WinHelp(hwnd, "Qorn.hlp", HELP_PARTIALKEY, reinterpret_cast<std::uintptr_t>(""));
        break;
    case IDM_HELPONHELP: WinHelp(hwnd, "WinHelp.hlp", HELP_INDEX, 0); break;
    case IDM_AUTHORIZATION: AuthorizationCommand(hwnd); break;
    case IDM_DESCRIPTION: GroupDescriptionCommand(hwnd); break;
    case IDM_ABOUT: ShowAbout(hwnd); break;
    case IDM_COPYFROMSHELL: CopyFromShellCommand(hwnd); break;
    case IDM_COPYTOSHELL: CopyToShellCommand(hwnd); break;
    case IDM_CUT: CutItemCommand(hwnd); break;
    case IDM_COPY: CopyItemCommand(hwnd); break;
    case IDM_PASTE: PasteCommand(hwnd); break;
    default: break;
    }
}

void OnItemNotification(HWND hwnd, HWND item, int code) {
    switch (code) {
    case ITEMN_OPEN: OpenCommand(hwnd); break;
    case ITEMN_FOCUS: OnItemFocus(item); break;
    case ITEMN_DROP: OnItemDrop(item); break;
    case ITEMN_PROPERTIES: PropertiesCommand(hwnd); break;
    case ITEMN_DELETE: DeleteItemCommand(hwnd); break;
    case ITEMN_DRAGOUT: DragItemOut(hwnd, item); break;
    default: break;
    }
}

// Every change of the group comes as a command, a drop or a new version of
// the file kept over the window's own: what it left unsaved is written
// within a second.
LRESULT AfterChanges(HWND hwnd, LRESULT result) {
    if (IsWindow(hwnd))
        ScheduleGroupSave(hwnd);
    return result;
}

LRESULT OnCommandMessage(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    int code = HIWORD(static_cast<std::uintptr_t>(lParam));
    if (code == 0 || code == 1)
        OnCommand(hwnd, static_cast<int>(LOWORD(wParam)));
    else if (code >= ITEMN_OPEN && code <= ITEMN_DRAGOUT)
        OnItemNotification(hwnd, HWND(LOWORD(static_cast<std::uintptr_t>(lParam))), code);
    return 0;
}

}  // namespace

LRESULT GroupWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: return OnCreate(hwnd);
    case WM_CLOSE: return OnClose(hwnd);
    case WM_DESTROY: return OnDestroy(hwnd);
    case WM_SIZE: return OnGridSize(hwnd, wParam, lParam);
    case WM_SETFOCUS: return OnSetFocus(hwnd, wParam);
    case WM_PAINT: return OnPaint(hwnd, wParam, lParam);
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo(hwnd, lParam);
    case WM_COMMAND: return AfterChanges(hwnd, OnCommandMessage(hwnd, wParam, lParam));
    case WM_VSCROLL: return OnVScroll(hwnd, wParam, lParam);
    case WM_INITMENU: return OnInitMenu(wParam);
    case WM_CHAR: return OnGridChar(hwnd, wParam);
    case WM_DRAGOVER: return OnDragOver(hwnd, wParam, lParam);
    case WM_DRAGLEAVE: return OnDragLeave(hwnd);
    case WM_DROPFILES: return AfterChanges(hwnd, OnDrop(hwnd, wParam));
    case WM_DATATAKEN: OnItemTaken(hwnd, wParam, lParam); return AfterChanges(hwnd, 0);
    case WM_GROUPFILECHANGED: OnGroupFileChanged(hwnd); return AfterChanges(hwnd, 0);
    case WM_TIMER: return OnTimer(hwnd, wParam);
    case WM_GROUPOPENED: TellWhatTheOpenFound(hwnd); return 0;
    case WM_ENDSESSION: return OnEndSession(hwnd, wParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace qorn
