#include "dialogs/authenticate_dialog.h"

#include <string>

#include "dialogs/center_dialog.h"
#include "dialogs/password_entry.h"
#include "platform/dialog/dialog.h"
#include "platform/help/help.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "storage/password.h"

namespace qorn {

using namespace platform;

namespace {

// The record is the group's stored password value.
const std::string& StoredValueOf(HWND dialog) {
    return *reinterpret_cast<const std::string*>(GetWindowLongPtr(dialog, DWL_USER));
}

void InitAuthenticate(HWND dialog, const std::string* stored) {
    // Only the address is kept, so the value must outlive the modal run; it is a member of the
    // global group state.
    SetWindowLongPtr(dialog, DWL_USER, reinterpret_cast<std::intptr_t>(stored));
    CenterDialog(dialog);
    SendDlgItemMessage(dialog, IDC_PASSWORD, EM_LIMITTEXT, kPasswordChars, 0);
}

// A wrong entry stays as typed, so that the user can see how long it was,
// and selected, so that the next try replaces it instead of adding to it.
void AuthenticateOk(HWND dialog) {
    bool match;
    {
        PasswordEntry entry(dialog, IDC_PASSWORD);
        match = VerifyPassword(entry.text(), StoredValueOf(dialog));
    }
    if (!match) {
        const std::string refusal = CheckRefusal(Translate("AuthenticateDialog", "Password incorrect"), Translate("AuthenticateDialog", "The password cannot be checked: %s."),
                                                 StoredValueOf(dialog));
        MessageBox(dialog, refusal.c_str(), kAppCaption, MB_ICONHAND);
        SelectPasswordEntry(dialog, IDC_PASSWORD);
        return;
    }
    ClearPasswordEntries(dialog, {IDC_PASSWORD});
    EndDialog(dialog, 1);
}

void AuthenticateCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK: AuthenticateOk(dialog); break;
    case IDCANCEL:
        ClearPasswordEntries(dialog, {IDC_PASSWORD});
        EndDialog(dialog, 0);
        break;
    case IDC_HELP: WinHelp(dialog, "Qorn.hlp", HELP_CONTEXT, HELPCTX_AUTHENTICATE); break;
    default: break;
    }
}

BOOL AuthenticateDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        InitAuthenticate(dialog, reinterpret_cast<const std::string*>(lParam));
        return TRUE;
    case WM_COMMAND:
        AuthenticateCommand(dialog, static_cast<int>(LOWORD(wParam)));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool Authenticate(HWND owner) {
    // Only the 1 of a match counts, so Cancel and a dialog that could not run both refuse.
    return DialogBoxParam(g.instance, DLG_AUTHENTICATE, owner, AuthenticateDlgProc,
                          reinterpret_cast<LPARAM>(&g.group.szPassword)) == 1;
}

bool PasswordGranted(HWND owner, unsigned guard) {
    // With flags 5, guard 2 passes without a dialog, while guard 4 asks.
    return (g.group.uAuthority & guard) == 0 || Authenticate(owner);
}

}  // namespace qorn
