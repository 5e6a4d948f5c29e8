#include "dialogs/authorization_dialog.h"

#include "dialogs/authenticate_dialog.h"
#include "dialogs/center_dialog.h"
#include "dialogs/password_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/help/help.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"

namespace qorn {

using namespace platform;

namespace {

struct FlagBox {
    unsigned flag;
    int id;
};

// Both filling the boxes and reading them back walk this table, so a further flag needs a row here
// and a check box with that id.
constexpr FlagBox kFlagBoxes[] = {
    {AUTH_CREATION, IDC_AUTH_CREATION},
    {AUTH_LAUNCH, IDC_AUTH_LAUNCH},
    {AUTH_DELETION, IDC_AUTH_DELETION},
    {AUTH_PROPERTY, IDC_AUTH_PROPERTY},
};

// The record is the flags, written back at OK.
unsigned* FlagsOf(HWND dialog) { return reinterpret_cast<unsigned*>(GetWindowLongPtr(dialog, DWL_USER)); }

void InitAuthorization(HWND dialog, unsigned* flags) {
    SetWindowLongPtr(dialog, DWL_USER, reinterpret_cast<std::intptr_t>(flags));
    CenterDialog(dialog);
    for (const FlagBox& box : kFlagBoxes)
        CheckDlgButton(dialog, box.id, (*flags & box.flag) ? BST_CHECKED : BST_UNCHECKED);
}

// The flags are built up from zero, not merged into the old ones: 0x13 with the boxes left
// untouched comes back as 3, because no box stands for 0x10.
void AuthorizationOk(HWND dialog) {
    unsigned flags = 0;
    for (const FlagBox& box : kFlagBoxes)
        if (IsDlgButtonChecked(dialog, box.id) == BST_CHECKED)
            flags |= box.flag;
    *FlagsOf(dialog) = flags;
    EndDialog(dialog, static_cast<int>(flags));
}

void AuthorizationDlgCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK: AuthorizationOk(dialog); break;
    case IDCANCEL: EndDialog(dialog, -1); break;
    case IDC_PASSWORD: ChangePassword(dialog); break;
    case IDC_HELP: WinHelp(dialog, "Qorn.hlp", HELP_CONTEXT, HELPCTX_AUTHORIZATION); break;
    default: break;
    }
}

BOOL AuthorizationDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        InitAuthorization(dialog, reinterpret_cast<unsigned*>(lParam));
        return TRUE;
    case WM_COMMAND:
        AuthorizationDlgCommand(dialog, static_cast<int>(LOWORD(wParam)));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

int EditAuthority(HWND owner, unsigned flags) {
    int result = DialogBoxParam(g.instance, DLG_AUTHORIZATION, owner, AuthorizationDlgProc,
                                reinterpret_cast<LPARAM>(&flags));
    // The boxes give 0 to 15, so -1 cannot be mistaken for a choice.
    return result < 0 ? -1 : static_cast<int>(flags);
}

int AuthorizationCommand(HWND groupWindow) {
    if (!PasswordGranted(groupWindow, kAnyAuthority))
        return 0;
    int flags = EditAuthority(groupWindow, g.group.uAuthority);
    if (flags != -1)
        g.group.uAuthority = static_cast<unsigned short>(flags);
    // Also after Cancel: a password changed on the way stays changed and
    // must reach the file.
    g.group.modified = 1;
    return 1;
}

}  // namespace qorn
