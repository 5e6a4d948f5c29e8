/*
 * Changes the group's stored password through a modal dialog. ChangePassword hands the address of
 * the stored string to the dialog, WM_INITDIALOG keeps it in the window's DWL_USER slot, and OK
 * reads it back from there, so the pointer must be set before OK can run. A refused OK leaves the
 * stored value as it was and the dialog open. An accepted OK and Cancel both empty the edits
 * before they end the dialog.
 */
#include "dialogs/password_dialog.h"

#include <string>
#include <string_view>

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

// The record is the group's stored password value, replaced in place.
std::string* StoredValueOf(HWND dialog) { return reinterpret_cast<std::string*>(GetWindowLongPtr(dialog, DWL_USER)); }

void InitPassword(HWND dialog, std::string* stored) {
    SetWindowLongPtr(dialog, DWL_USER, reinterpret_cast<std::intptr_t>(stored));
    CenterDialog(dialog);
    // The limit matches the buffer of PasswordEntry, which has room for this many characters of
    // four bytes each, so a full entry is read uncut.
    for (int id : {IDC_OLDPASSWORD, IDC_NEWPASSWORD, IDC_PASSWORD})
        SendDlgItemMessage(dialog, id, EM_LIMITTEXT, kPasswordChars, 0);
}

// The refusal that applies to the entries, or none when the new password
// may be set; *entry is the one the user must type again.
std::string RefusalOf(const PasswordEntry& old, const PasswordEntry& fresh, const PasswordEntry& verify,
                      const std::string& stored, int* entry) {
    *entry = IDC_OLDPASSWORD;
    // The old password comes first: while it is wrong, nothing is said about the new entries.
    if (!VerifyPassword(old.text(), stored))
        return CheckRefusal(Translate("PasswordDialog", "Old password incorrect"),
                            Translate("PasswordDialog", "The old password cannot be checked: %s."), stored);
    *entry = IDC_NEWPASSWORD;
    // Two empty entries are equal and pass, which is how a password is removed.
    if (fresh.text() != verify.text())
        return Translate("PasswordDialog", "New password incorrect");
    return {};
}

void PasswordOk(HWND dialog) {
    std::string* stored = StoredValueOf(dialog);
    std::string refusal;
    int entry = IDC_NEWPASSWORD;
    std::string replacement;
    {
        // The entries live in a block of their own so that their destructors wipe the typed text
        // before the message box below waits for the user.
        PasswordEntry old(dialog, IDC_OLDPASSWORD);
        PasswordEntry fresh(dialog, IDC_NEWPASSWORD);
        PasswordEntry verify(dialog, IDC_PASSWORD);
        // Without a refusal, entry is left at IDC_NEWPASSWORD, so a digest that cannot be made
        // also sends the user back to the new password.
        refusal = RefusalOf(old, fresh, verify, *stored, &entry);
        if (refusal.empty()) {
            replacement = MakeStoredPassword(fresh.text());
            // No digest for a password that is not empty means no library
            // or no memory for it: dropping the old password instead would
            // take the protection away.
            if (replacement.empty() && !fresh.text().empty()) {
                const char* failure = PasswordLibraryFailure();
                refusal = failure ? text::FormatText(Translate("PasswordDialog", "The new password cannot be set: %s."), {failure})
                                  : Translate("PasswordDialog", "Out of Memory");
            }
        }
    }
    if (!refusal.empty()) {
        MessageBox(dialog, refusal.c_str(), kAppCaption, MB_ICONHAND);
        SelectPasswordEntry(dialog, entry);
        return;
    }
    // Wiped before the assignment, which may release the old buffer with the old value still in
    // it.
    WipeString(stored);
    *stored = std::move(replacement);
    ClearPasswordEntries(dialog, {IDC_OLDPASSWORD, IDC_NEWPASSWORD, IDC_PASSWORD});
    EndDialog(dialog, 1);
}

void PasswordCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK: PasswordOk(dialog); break;
    case IDCANCEL:
        ClearPasswordEntries(dialog, {IDC_OLDPASSWORD, IDC_NEWPASSWORD, IDC_PASSWORD});
        EndDialog(dialog, 0);
        break;
    case IDC_HELP: WinHelp(dialog, "Qorn.hlp", HELP_CONTEXT, HELPCTX_AUTHPASSWORD); break;
    default: break;
    }
}

BOOL PasswordDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        InitPassword(dialog, reinterpret_cast<std::string*>(lParam));
        return TRUE;
    case WM_COMMAND:
        // The notification code in the high word is ignored; messages from the edits end in the
        // default case.
        PasswordCommand(dialog, static_cast<int>(LOWORD(wParam)));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool ChangePassword(HWND owner) {
    // Cancel's 0, like any result other than 1, counts as unchanged.
    return DialogBoxParam(g.instance, DLG_AUTHPASSWORD, owner, PasswordDlgProc,
                          reinterpret_cast<LPARAM>(&g.group.szPassword)) == 1;
}

}  // namespace qorn
