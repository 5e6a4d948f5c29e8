#include "dialogs/change_icon_dialog.h"

#include <cstdint>
#include <string>

#include "dialogs/browse_file.h"
#include "dialogs/center_dialog.h"
#include "dialogs/item_properties_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/icons/icons.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"

namespace qorn {

using namespace platform;

namespace {

ProgramItem* ItemOfDialog(HWND dialog) { return reinterpret_cast<ProgramItem*>(GetWindowLongPtr(dialog, DWL_USER)); }

HWND IconList(HWND dialog) { return GetDlgItem(dialog, IDC_ICONLIST); }

HICON EntryIcon(HWND list, int index) {
    LRESULT data = SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<HICON>(data);
}

void DestroyListIcons(HWND list) {
    int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
        if (HICON icon = EntryIcon(list, i))
            DestroyIcon(icon);
}

// The icons stand in one row: each entry, and so each column, is a square
// as high as the list's client area.
int ListSide(HWND list) {
    RECT client;
    GetClientRect(list, &client);
    return client.bottom;
}

void SetFileText(HWND dialog, const std::string& file) {
    SetDlgItemText(dialog, IDC_FILESPEC, file.c_str());
    SendDlgItemMessage(dialog, IDC_FILESPEC, EM_SETMODIFY, FALSE, 0);
}

std::string FileText(HWND dialog) { return GetWindowTextString(GetDlgItem(dialog, IDC_FILESPEC)); }

void InitChangeIcon(HWND dialog, ProgramItem* item) {
    CenterDialog(dialog);
    SetWindowLongPtr(dialog, DWL_USER, reinterpret_cast<std::intptr_t>(item));
    SendDlgItemMessage(dialog, IDC_FILESPEC, EM_LIMITTEXT, MAX_PATH_TEXT - 1, 0);
    const char* initial = item->szIconModule ? item->szIconModule->c_str()
                          : item->szFilespec ? item->szFilespec->c_str()
                                             : kProgramFileName;
    SetFileText(dialog, initial);
    HWND list = IconList(dialog);
    SendMessage(list, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(ListSide(list)), 0);
    FillIconList(list, initial, item->nIconIndex);
}

void MeasureIcon(HWND dialog, MEASUREITEMSTRUCT* mis) {
    int side = ListSide(GetDlgItem(dialog, static_cast<int>(mis->CtlID)));
    mis->itemWidth = static_cast<UINT>(side);
    mis->itemHeight = static_cast<UINT>(side);
}

// The selection is marked by a frame in the text colour; other entries get
// one in the list's own colour. On a light palette these are the black and
// white frames of old; on a dark one the mark still stands out.
void DrawIconEntry(const DRAWITEMSTRUCT* dis) {
    const RECT& r = dis->rcItem;
    if (dis->itemAction & ODA_DRAWENTIRE) {
        int x = r.left + (r.right - r.left - GetSystemMetrics(SM_CXICON)) / 2;
        int y = r.top + (r.bottom - r.top - GetSystemMetrics(SM_CYICON)) / 2;
        if (dis->itemData)
            DrawIcon(dis->hDC, x, y, reinterpret_cast<HICON>(dis->itemData));
    }
    bool selected = dis->itemState & ODS_SELECTED;
    FrameRect(dis->hDC, &r, GetSysColorBrush(selected ? COLOR_WINDOWTEXT : COLOR_WINDOW));
    if (dis->itemAction & ODA_FOCUS) {
        RECT focus{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        DrawFocusRect(dis->hDC, &focus);
    }
}

// A first OK after typing shows the typed file's icons and keeps the dialog
// open; the next one takes the selected icon.
void ChangeIconOk(HWND dialog, ProgramItem* item) {
    std::string file = FileText(dialog);
    HWND edit = GetDlgItem(dialog, IDC_FILESPEC);
    if (file.empty()) {
        MessageBox(dialog, Translate("ChangeIconDialog", "Please enter icon file name"), kAppCaption, MB_ICONHAND);
        SetFocus(edit);
        return;
    }
    HWND list = IconList(dialog);
    if (SendMessage(edit, EM_GETMODIFY, 0, 0)) {
        SendMessage(edit, EM_SETMODIFY, FALSE, 0);
        FillIconList(list, file.c_str(), 0);
        return;
    }
    if (SendMessage(list, LB_GETCOUNT, 0, 0) <= 0) {
        // A file that is not there holds no icons either, but saying so
        // alone would send the user looking for the wrong cure.
        char program[MAX_PATH_TEXT];
        const char* reason = UnreachableFileReason(FindExecutable(file.c_str(), "", program));
        const std::string text =
            text::FormatText(Translate("ChangeIconDialog", "No icon in this module\n\n%s"),
                             {reason ? reason : Translate("ChangeIconDialog", "The file holds no icon that can be shown; choose another.")});
        MessageBox(dialog, text.c_str(), kAppCaption, MB_ICONHAND);
        return;
    }
    int index = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (index < 0)
        index = 0;
    // The record takes the entry's icon and the list lets go of it; the
    // icon it replaces is freed by ChangeItemIcon once the caller no longer
    // shows it.
    item->hIcon = EntryIcon(list, index);
    SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), 0);
    item->nIconIndex = index;
    item->szIconModule = MakeItemString(file);
    EndDialog(dialog, 1);
}

// Unlike the properties dialog's Browse, this one starts from the text in
// the edit and offers the read-only choice.
void ChangeIconBrowse(HWND dialog) {
    std::string file = FileText(dialog);
    if (!BrowseForFile(dialog, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, &file))
        return;
    SetFileText(dialog, file);
    FillIconList(IconList(dialog), file.c_str(), 0);
    MoveDefaultToOk(dialog);
}

void ChangeIconCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK: ChangeIconOk(dialog, ItemOfDialog(dialog)); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case IDC_BROWSE: ChangeIconBrowse(dialog); break;
    default: break;
    }
}

BOOL ChangeIconDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        InitChangeIcon(dialog, reinterpret_cast<ProgramItem*>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        MeasureIcon(dialog, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        DrawIconEntry(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        ChangeIconCommand(dialog, LOWORD(wParam));
        return TRUE;
    case WM_DESTROY:
        // Every icon the list still holds was loaded for it alone.
        DestroyListIcons(IconList(dialog));
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

void FillIconList(HWND list, const char* file, int index) {
    int n = ExtractIconCount(g.instance, file);
    DestroyListIcons(list);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < n; ++i) {
        HICON icon = ExtractIcon(g.instance, file, i);
        // A screen reader reads each entry by its name: a built-in icon has
        // one ("terminal"), the icons of other files their place.
        const std::string name = icon && !icon->name.empty()
                                     ? std::string(Translate("Icons", icon->name.c_str()))
                                     : text::FormatText(Translate("ChangeIconDialog", "Icon %s"), {std::to_string(i + 1)});
        const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(icon));
    }
    if (n > 0 && index >= 0 && index < n)
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool ChangeItemIcon(HWND callingDialog, ProgramItem* item) {
    HICON before = item->hIcon;
    int result = DialogBoxParam(g.instance, DLG_CHANGEICON, callingDialog, ChangeIconDlgProc,
                                reinterpret_cast<LPARAM>(item));
    if (result != 1)
        return false;
    SendDlgItemMessage(callingDialog, IDC_ICON, STM_SETICON, reinterpret_cast<WPARAM>(item->hIcon), 0);
    if (before && before != item->hIcon)
        DestroyIcon(before);
    return true;
}

}  // namespace qorn
