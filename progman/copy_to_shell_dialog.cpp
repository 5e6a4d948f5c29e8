/*
 * Sends the selected item to a group of the desktop menu without touching the group's own record.
 * CopyToShellCommand checks the selection and the password, clones the record and runs the modal
 * dialog on the clone, whose pointer stays in the dialog's DWL_USER slot. OK writes the edited
 * fields into the clone and hands it to AddItemToShell; the dialog ends with 1 only when that
 * succeeds. The command then frees the clone, whether the dialog ended by OK or Cancel.
 */
#include "progman/copy_to_shell_dialog.h"

#include <string>

#include "dialogs/authenticate_dialog.h"
#include "dialogs/center_dialog.h"
#include "dialogs/change_icon_dialog.h"
#include "dialogs/item_properties_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/help/help.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "progman/add_item_to_shell.h"
#include "progman/shell_groups.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"

namespace qorn {

using namespace platform;

namespace {

// Counts the ending zero, so a name has room for 79 bytes.
constexpr int kGroupNameBufferSize = 80;

ProgramItem* WorkingCopyOf(HWND dialog) { return reinterpret_cast<ProgramItem*>(GetWindowLongPtr(dialog, DWL_USER)); }

void InitCopyToShell(HWND dialog, ProgramItem* workingCopy) {
    CenterDialog(dialog);
    // Comes before the fields are filled, since WorkingCopyOf reads this slot for OK, Browse and
    // Change Icon.
    SetWindowLongPtr(dialog, DWL_USER, reinterpret_cast<std::intptr_t>(workingCopy));
    // No group is chosen at first.
    ListShellGroups(dialog, GetDlgItem(dialog, IDC_SHELLGROUP));
    InitItemFields(dialog, workingCopy);
}

void CopyToShellOk(HWND dialog) {
    char group[kGroupNameBufferSize];
    GetDlgItemText(dialog, IDC_SHELLGROUP, group, sizeof group);
    // The drop-down list reads as empty text until a group is picked, and also when
    // ListShellGroups could add none.
    if (!group[0]) {
        MessageBox(dialog, Translate("CopyToShellDialog", "Select a Shell Group"), kAppCaption, MB_ICONEXCLAMATION);
        return;
    }
    ProgramItem* item = WorkingCopyOf(dialog);
    // A refusal leaves the dialog open, with nothing sent to the menu yet.
    if (!AcceptItemFields(dialog, item))
        return;
    // On failure the dialog stays, so that the user can retry or cancel.
    const char* why = nullptr;
    if (AddItemToShell(dialog, group, *item, &why)) {
        EndDialog(dialog, 1);
        return;
    }
    std::string text = Translate("CopyToShellDialog", "Unable to copy item to Shell");
    if (why)
        text += std::string("\n") + why;
    MessageBox(dialog, text.c_str(), kAppCaption, MB_ICONEXCLAMATION);
}

void CopyToShellDlgCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK: CopyToShellOk(dialog); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    // The same file choice as the properties dialog's.
    case IDC_BROWSE: BrowseItemFile(dialog, WorkingCopyOf(dialog)); break;
    case IDC_CHANGEICON: ChangeItemIcon(dialog, WorkingCopyOf(dialog)); break;
    case IDC_HELP: WinHelp(dialog, "Qorn.hlp", HELP_CONTEXT, HELPCTX_COPYTOSHELL); break;
    default: break;
    }
}

BOOL CopyToShellDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        InitCopyToShell(dialog, reinterpret_cast<ProgramItem*>(lParam));
        return TRUE;
    case WM_COMMAND:
        CopyToShellDlgCommand(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

int CopyItemToShell(HWND owner, ProgramItem* workingCopy) {
    return DialogBoxParam(GetInstance(), DLG_COPYTOSHELL, owner, CopyToShellDlgProc,
                          reinterpret_cast<LPARAM>(workingCopy));
}

int CopyToShellCommand(HWND groupWindow) {
    HWND itemWindow = SelectedItem();
    if (!itemWindow) {
        MessageBox(groupWindow, Translate("CopyToShellDialog", "No item to Copy"), kAppCaption, MB_ICONEXCLAMATION);
        return 0;
    }
    // Asked before the clone is made, so a refused password leaves nothing to free.
    if (!PasswordGranted(groupWindow, AUTH_PROPERTY))
        return 0;
    HITEM copy = CloneProgramItem(itemWindow);
    if (!copy)
        return 0;
    const int result = CopyItemToShell(groupWindow, copy);
    // The dialog borrows the clone through its window slot, so it may go only after the modal call
    // has returned.
    FreeProgramItem(copy);
    return result;
}

}  // namespace qorn
