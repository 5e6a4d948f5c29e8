/*
 * Asks for the group's password in a modal dialog and reports whether it was given. A wrong entry
 * keeps the dialog open for another try, so it ends only by a match or by Cancel.
 */
#include "dialogs/password_dialogs.h"

#include <cstring>

#include <sodium.h>

#include "dialogs/center_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/help/help.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/group_state.h"
#include "storage/password.h"

namespace qorn {

using namespace platform;

namespace {

constexpr int kPasswordChars = 30;

// Reads a password entry; the caller wipes it.
std::string EntryText(HWND dialog, int id) {
    // 30 characters of up to four bytes and the terminating zero: 121 bytes.
    char buffer[kPasswordChars * 4 + 1] = {};
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    std::string text = buffer;
    // Unlike a plain memset on a buffer about to go out of use, this call is not optimized away.
    sodium_memzero(buffer, sizeof buffer);
    return text;
}

BOOL AuthenticateProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        CenterDialog(dialog);
        SendDlgItemMessage(dialog, IDC_PASSWORD, EM_LIMITTEXT, kPasswordChars, 0);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            std::string entry = EntryText(dialog, IDC_PASSWORD);
            bool match = VerifyPassword(entry, g.group.szPassword);
            // Wiped before the result is looked at, so both outcomes are covered and no copy waits
            // behind the message box.
            WipeString(&entry);
            if (!match) {
                MessageBox(dialog, "Password incorrect", kAppCaption, MB_ICONHAND);
                return TRUE;
            }
            EndDialog(dialog, 1);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_HELP:
            WinHelp(dialog, "Qorn.hlp", HELP_CONTEXT, HELPCTX_AUTHENTICATE);
            return TRUE;
        default:
            return TRUE;
        }
    default:
        return FALSE;
    }
}

}  // namespace

bool Authenticate(HWND owner) {
    // A dialog that fails to open returns -1 and so counts as a refusal, like Cancel.
    return DialogBox(g.instance, DLG_AUTHENTICATE, owner, AuthenticateProc) == 1;
}

}  // namespace qorn
