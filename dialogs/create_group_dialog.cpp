#include "dialogs/create_group_dialog.h"

#include <string>

#include "dialogs/center_dialog.h"
#include "dialogs/change_icon_dialog.h"
#include "dialogs/item_properties_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/help/help.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "shell/state/resolve_group.h"

namespace qorn {

using namespace platform;

namespace {

// The group name shares its id with the item dialogs' file edit.
constexpr int IDC_GROUPNAME = IDC_FILESPEC;

ProgramItem* ItemOfDialog(HWND dialog) { return reinterpret_cast<ProgramItem*>(GetWindowLongPtr(dialog, DWL_USER)); }

// The icon is the program's own: its association gives the program file,
// whose first icon is the group icon.
void InitCreateGroup(HWND dialog, ProgramItem* item) {
    CenterDialog(dialog);
    SetWindowLongPtr(dialog, DWL_USER, reinterpret_cast<std::intptr_t>(item));
    SendDlgItemMessage(dialog, IDC_GROUPNAME, EM_LIMITTEXT, kGroupNameChars, 0);
    SendDlgItemMessage(dialog, IDC_DESCRIPTION, EM_LIMITTEXT, kDescChars, 0);
    SetDlgItemText(dialog, IDC_GROUPNAME, ItemText(item->szCmdArg));
    SetDlgItemText(dialog, IDC_DESCRIPTION, item->szDesc);
    AssociateItemFile(GetDlgItem(dialog, IDC_ICON), kProgramFileName, item);
}

void CreateGroupOk(HWND dialog, ProgramItem* item) {
    // The item starts this very program again, wherever it was started from.
    item->szFilespec = MakeItemString(ProgramExecutablePath());
    const std::string name = GetWindowTextString(GetDlgItem(dialog, IDC_GROUPNAME));
    const char* refusal = GroupNameRefusal(name);
    if (refusal) {
        MessageBox(dialog, refusal, kAppCaption, MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, IDC_GROUPNAME));
        return;
    }
    item->szCmdArg = MakeItemString(name);
    const std::string description = GetWindowTextString(GetDlgItem(dialog, IDC_DESCRIPTION));
    SetItemDesc(item, description.empty() ? name : description);
    EndDialog(dialog, 1);
}

void CreateGroupCommand(HWND dialog, int id) {
    ProgramItem* item = ItemOfDialog(dialog);
    switch (id) {
    case IDOK: CreateGroupOk(dialog, item); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case IDC_CHANGEICON: ChangeItemIcon(dialog, item); break;
    case IDC_HELP: WinHelp(dialog, "Qorn.hlp", HELP_CONTEXT, HELPCTX_CREATEGROUP); break;
    default: break;
    }
}

BOOL CreateGroupDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        InitCreateGroup(dialog, reinterpret_cast<ProgramItem*>(lParam));
        return TRUE;
    case WM_COMMAND:
        CreateGroupCommand(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool CreateGroupDialog(HWND owner, ProgramItem* item) {
    return DialogBoxParam(g.instance, DLG_CREATEGROUP, owner, CreateGroupDlgProc, reinterpret_cast<LPARAM>(item)) ==
           1;
}

}  // namespace qorn
