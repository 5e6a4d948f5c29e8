#include "dialogs/group_description_dialog.h"

#include <cerrno>
#include <string>

#include "dialogs/authenticate_dialog.h"
#include "dialogs/center_dialog.h"
#include "dialogs/change_icon_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/help/help.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "storage/group_file.h"

namespace qorn {

using namespace platform;

namespace {

ProgramItem* GroupOfDialog(HWND dialog) { return reinterpret_cast<ProgramItem*>(GetWindowLongPtr(dialog, DWL_USER)); }

// An empty description is not taken; OK is greyed meanwhile, so that a
// press that does nothing is seen to do nothing.
void ShowOkTakesDescription(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLength(GetDlgItem(dialog, IDC_DESCRIPTION)) > 0);
}

void InitGroupDescription(HWND dialog, ProgramItem* group) {
    SetWindowLongPtr(dialog, DWL_USER, reinterpret_cast<std::intptr_t>(group));
    CenterDialog(dialog);
    SendDlgItemMessage(dialog, IDC_DESCRIPTION, EM_LIMITTEXT, kDescChars, 0);
    SetDlgItemText(dialog, IDC_DESCRIPTION, group->szDesc);
    SendDlgItemMessage(dialog, IDC_ICON, STM_SETICON, reinterpret_cast<WPARAM>(group->hIcon), 0);
    ShowOkTakesDescription(dialog);
}

// A group always has a description: an empty one is not taken, and the
// dialog waits for one without a word.
void GroupDescriptionOk(HWND dialog, ProgramItem* group) {
    const std::string description = GetWindowTextString(GetDlgItem(dialog, IDC_DESCRIPTION));
    if (description.empty())
        return;
    SetItemDesc(group, description);
    EndDialog(dialog, 1);
}

void GroupDescriptionDlgCommand(HWND dialog, int id) {
    ProgramItem* group = GroupOfDialog(dialog);
    switch (id) {
    case IDOK: GroupDescriptionOk(dialog, group); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case IDC_CHANGEICON: ChangeItemIcon(dialog, group); break;
    case IDC_HELP: WinHelp(dialog, "Qorn.hlp", HELP_CONTEXT, HELPCTX_GROUPDESCRIPTION); break;
    default: break;
    }
}

BOOL GroupDescriptionDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        InitGroupDescription(dialog, reinterpret_cast<ProgramItem*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_DESCRIPTION && HIWORD(lParam) == EN_CHANGE)
            ShowOkTakesDescription(dialog);
        else
            GroupDescriptionDlgCommand(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool EditGroupDescription(HWND owner, ProgramItem* group) {
    return DialogBoxParam(g.instance, DLG_GROUPDESCRIPTION, owner, GroupDescriptionDlgProc,
                          reinterpret_cast<LPARAM>(group)) == 1;
}

int GroupDescriptionCommand(HWND groupWindow) {
    if (!PasswordGranted(groupWindow, kAnyAuthority))
        return 0;
    if (!EditGroupDescription(groupWindow, &g.group.groupItem))
        return 0;
    const std::string caption = std::string(g.group.groupName) + " - " + g.group.groupItem.szDesc;
    SetWindowText(groupWindow, caption.c_str());
    InvalidateRect(groupWindow, nullptr, TRUE);  // the icon may be new: the taskbar's too
    // The description is written here only, not at the close: a failure
    // now is its loss, and the user hears it.
    if (!SaveGroupDescription(g.group.groupItem))
        MessageBox(groupWindow, UnsavedGroupMessage(errno).c_str(), kAppCaption, MB_ICONEXCLAMATION);
    return 1;
}

}  // namespace qorn
