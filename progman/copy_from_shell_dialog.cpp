/*
 * Runs the dialog that copies items from a group of the desktop menu into one of the program's own
 * groups. Picking a group fetches its items in one reply text, and the list box entries keep
 * pointers into that text. OK parses each selected entry into a new item with a window and appends
 * it to the group. The reply must therefore live as long as the entries do, and the dialog's state
 * owns it. The caller lays the group out again and marks it modified only when the dialog ends
 * with 1.
 */
#include "progman/copy_from_shell_dialog.h"

#include <memory>

#include "dialogs/authenticate_dialog.h"
#include "dialogs/center_dialog.h"
#include "items/window/item_window.h"
#include "platform/dialog/dialog.h"
#include "platform/help/help.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "progman/shell_groups.h"
#include "progman/shell_item_text.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"

namespace qorn {

using namespace platform;

namespace {

// What the dialog holds while it runs: the group window the items go to and
// ShellItemText, the reply that the item list's entries point into.
struct CopyFromShell {
    HWND groupWindow;
    std::unique_ptr<char[]> shellItemText;
};

// Usable only after InitCopyFromShell has stored the pointer; the callers do not test for null.
CopyFromShell* StateOf(HWND dialog) { return reinterpret_cast<CopyFromShell*>(GetWindowLongPtr(dialog, DWL_USER)); }

// Lists the chosen group's items; its reply, or none.
std::unique_ptr<char[]> ListShellGroupItems(HWND dialog, HWND comboBox, HWND listBox) {
    // No entry may point into the text that is about to go.
    SendMessage(listBox, LB_RESETCONTENT, 0, 0);
    ShellConversation c;
    if (!OpenShellConversation(dialog, &c))
        return nullptr;
    GetWindowText(comboBox, g_textBuffer, kTextBufferSize);
    bool noData = false;
    std::unique_ptr<char[]> text = RequestShellText(c, g_textBuffer, &noData);
    // The error is read while the conversation's instance still exists, so this comes before
    // CloseShellConversation.
    if (noData)
        ShowDdeError(dialog, Translate("ShellGroups", "dde error %X"), DdeGetLastError(c.instance));
    if (text) {
        for (char* description : CutShellItemLines(text.get())) {
            // The list may sort the new entry in anywhere, so the returned index, not the loop's
            // position, is the one that gets the pointer.
            const LRESULT at = SendMessage(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description));
            SendMessage(listBox, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(description));
        }
    }
    CloseShellConversation(&c);
    // Handing over the unique_ptr does not move the characters, so the entries' pointers stay
    // valid with the new owner.
    return text;
}

void ParseShellItemLine(HWND listBox, int index, ProgramItem* item) {
    ParseShellItemText(reinterpret_cast<char*>(SendMessage(listBox, LB_GETITEMDATA, static_cast<WPARAM>(index), 0)),
                       item);
}

void InitCopyFromShell(HWND dialog, CopyFromShell* state) {
    CenterDialog(dialog);
    SetWindowLongPtr(dialog, DWL_USER, reinterpret_cast<std::intptr_t>(state));
    // Without a server the combo box stays empty and no group can be picked.
    ListShellGroups(dialog, GetDlgItem(dialog, IDC_SHELLGROUP));
}

void OnGroupPicked(HWND dialog) {
    CopyFromShell* state = StateOf(dialog);
    state->shellItemText.reset();
    state->shellItemText =
        ListShellGroupItems(dialog, GetDlgItem(dialog, IDC_SHELLGROUP), GetDlgItem(dialog, IDC_SHELLITEMS));
}

void SelectAllItems(HWND dialog) {
    const LRESULT n = SendDlgItemMessage(dialog, IDC_SHELLITEMS, LB_GETCOUNT, 0, 0);
    // The range is inclusive: 5 entries select 0 to 4. An empty list is skipped because n - 1
    // would become 65535 as a WORD.
    if (n > 0)
        SendDlgItemMessage(dialog, IDC_SHELLITEMS, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, static_cast<WORD>(n - 1)));
}

// Ends the dialog for both OK and Cancel. The list is emptied before the text is freed, so no
// entry is left pointing into freed memory.
void EndCopyFromShell(HWND dialog, int result) {
    SendDlgItemMessage(dialog, IDC_SHELLITEMS, LB_RESETCONTENT, 0, 0);
    StateOf(dialog)->shellItemText.reset();
    EndDialog(dialog, result);
}

// The selected entries become items in the order of the sorted list. A full
// group or no memory ends the copying; an item that cannot be made is
// skipped.
void CopySelectedItems(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_SHELLITEMS);
    // With nothing selected, or an error from the list, the dialog stays open for another choice.
    if (SendMessage(list, LB_GETSELCOUNT, 0, 0) <= 0) {
        MessageBox(dialog, Translate("CopyFromShellDialog", "Please select an item"), kAppCaption, MB_ICONEXCLAMATION);
        return;
    }
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0)
            continue;
        // Asked again for each item, since every one appended uses up room in the group.
        if (CheckCapacity(dialog, 0))
            break;
        HITEM item = NewProgramItem(dialog);
        if (!item)
            break;
        ParseShellItemLine(list, i, item);
        HWND window = CreateItemWindow(StateOf(dialog)->groupWindow, item);
        if (!window) {
            // Without a window nothing else holds the new record, so it is freed here before going
            // on to the next entry.
            FreeProgramItem(item);
            MessageBox(dialog, Translate("CopyFromShellDialog", "Unable to create item"), kAppCaption, MB_ICONEXCLAMATION);
            continue;
        }
        AppendItem(window);
    }
    SetCursor(previous);
    // The result is 1 even when the loop stopped early, because items may already have been added
    // by then.
    EndCopyFromShell(dialog, 1);
}

void CopyFromShellDlgCommand(HWND dialog, int id, int code) {
    switch (id) {
    case IDC_SHELLGROUP:
        // The combo box sends other notifications too; only a changed selection fetches a new
        // list.
        if (code == CBN_SELCHANGE)
            OnGroupPicked(dialog);
        break;
    case IDC_ALL: SelectAllItems(dialog); break;
    case IDC_HELP: WinHelp(dialog, "Qorn.hlp", HELP_CONTEXT, HELPCTX_COPYFROMSHELL); break;
    case IDOK: CopySelectedItems(dialog); break;
    case IDCANCEL: EndCopyFromShell(dialog, 0); break;
    default: break;
    }
}

BOOL CopyFromShellDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        InitCopyFromShell(dialog, reinterpret_cast<CopyFromShell*>(lParam));
        return TRUE;
    case WM_COMMAND:
        // The control's id is the low word of wParam, and the notification code is the high word
        // of lParam.
        CopyFromShellDlgCommand(dialog, LOWORD(wParam), HIWORD(static_cast<std::uintptr_t>(lParam)));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

int CopyItemsFromShell(HWND groupWindow) {
    // The state can live on the stack because DialogBoxParam returns only once the dialog has
    // ended.
    CopyFromShell state{groupWindow, nullptr};
    return DialogBoxParam(GetInstance(), DLG_COPYFROMSHELL, groupWindow, CopyFromShellDlgProc,
                          reinterpret_cast<LPARAM>(&state));
}

void CopyFromShellCommand(HWND groupWindow) {
    // A full group is refused before the password is asked for, and both checks come before the
    // dialog opens.
    if (CheckCapacity(groupWindow, 0))
        return;
    if (!PasswordGranted(groupWindow, AUTH_CREATION))
        return;
    if (CopyItemsFromShell(groupWindow) != 1)
        return;
    // Moves to the last item: with 5 items that is index 4. An empty group has no index to focus.
    if (g.group.count > 0)
        RelayoutAndFocus(g.group.count - 1, true);
    g.group.modified = 1;
}

}  // namespace qorn
