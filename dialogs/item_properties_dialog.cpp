#include "dialogs/item_properties_dialog.h"

#include <cstdint>

#include "dialogs/browse_file.h"
#include "dialogs/center_dialog.h"
#include "dialogs/change_icon_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/help/help.h"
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

std::string FieldText(HWND dialog, int id) { return GetWindowTextString(GetDlgItem(dialog, id)); }

// Text set from here is already in the record, so the mark is cleared after it; left set, it would
// make the next OK resolve the file again instead of closing.
void SetExecutableText(HWND dialog, const std::string& file) {
    SetDlgItemText(dialog, IDC_FILESPEC, file.c_str());
    SendDlgItemMessage(dialog, IDC_FILESPEC, EM_SETMODIFY, FALSE, 0);
}

// What went wrong beside the missing association, in the user's words; a
// file that does not exist has no association either, but saying so alone
// would send the user looking for the wrong cure.
const char* AssociationFailureReason(std::intptr_t code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND: return Translate("ItemPropertiesDialog", "The file does not exist.");
    case ERROR_PATH_NOT_FOUND: return Translate("ItemPropertiesDialog", "Its directory does not exist.");
    case SE_ERR_ACCESSDENIED: return Translate("ItemPropertiesDialog", "The file may not be read or run.");
    case SE_ERR_OOM: return Translate("ItemPropertiesDialog", "There is not enough memory.");
    case ERROR_BAD_FORMAT: return Translate("ItemPropertiesDialog", "The file is damaged or of a kind that cannot be started.");
    case SE_ERR_NOASSOC: return Translate("ItemPropertiesDialog", "No program is set to open files of this kind.");
    default: return nullptr;
    }
}

}  // namespace

// Passes on only the reasons that concern reaching the file. For other codes, a missing
// association among them, it returns null and the caller words its own message.
const char* UnreachableFileReason(std::intptr_t code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case SE_ERR_ACCESSDENIED: return AssociationFailureReason(code);
    default: return nullptr;
    }
}

namespace {

void InitItemProperties(HWND dialog, ProgramItem* item) {
    CenterDialog(dialog);
    SetWindowLongPtr(dialog, DWL_USER, reinterpret_cast<std::intptr_t>(item));
    InitItemFields(dialog, item);
}

void ItemPropertiesCommand(HWND dialog, int id) {
    ProgramItem* item = ItemOfDialog(dialog);
    switch (id) {
    case IDOK:
        if (AcceptItemFields(dialog, item))
            EndDialog(dialog, 1);
        break;
    // Cancel rolls nothing back: a file or icon already taken through Browse, Change Icon or an
    // earlier OK stays in the record.
    case IDCANCEL: EndDialog(dialog, 0); break;
    case IDC_BROWSE: BrowseItemFile(dialog, item); break;
    case IDC_CHANGEICON: ChangeItemIcon(dialog, item); break;
    case IDC_HELP: WinHelp(dialog, "Qorn.hlp", HELP_CONTEXT, HELPCTX_ITEMPROPERTIES); break;
    default: break;
    }
}

BOOL ItemPropertiesDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        InitItemProperties(dialog, reinterpret_cast<ProgramItem*>(lParam));
        return TRUE;
    case WM_COMMAND:
        ItemPropertiesCommand(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool EditItemProperties(HWND owner, ProgramItem* item) {
    return DialogBoxParam(g.instance, DLG_ITEMPROPERTIES, owner, ItemPropertiesDlgProc,
                          reinterpret_cast<LPARAM>(item)) == 1;
}

void InitItemFields(HWND dialog, const ProgramItem* item) {
    SendDlgItemMessage(dialog, IDC_DESCRIPTION, EM_LIMITTEXT, kDescChars, 0);
    SetDlgItemText(dialog, IDC_DESCRIPTION, item->szDesc);
    SendDlgItemMessage(dialog, IDC_FILESPEC, EM_LIMITTEXT, MAX_PATH_TEXT - 1, 0);
    if (item->szFilespec)
        SetExecutableText(dialog, *item->szFilespec);
    else
        SetWindowText(dialog, Translate("ItemPropertiesDialog", "Create Program Item"));
    SendDlgItemMessage(dialog, IDC_CMDARG, EM_LIMITTEXT, MAX_PATH_TEXT - 1, 0);
    SetDlgItemText(dialog, IDC_CMDARG, ItemText(item->szCmdArg));
    SendDlgItemMessage(dialog, IDC_WORKDIR, EM_LIMITTEXT, MAX_PATH_TEXT - 1, 0);
    SetDlgItemText(dialog, IDC_WORKDIR, ItemText(item->szWorkDir));
    CheckDlgButton(dialog, IDC_RUNMINIMIZED, item->bRunMinimized ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessage(dialog, IDC_ICON, STM_SETICON, reinterpret_cast<WPARAM>(item->hIcon), 0);
}

// The executable edit's modified mark tells text the record has taken from
// text typed since: typed text is resolved first, and only the OK after
// that closes the dialog.
bool AcceptItemFields(HWND dialog, ProgramItem* item) {
    HWND edit = GetDlgItem(dialog, IDC_FILESPEC);
    std::string file = GetWindowTextString(edit);
    if (file.empty()) {
        MessageBox(dialog, Translate("ItemPropertiesDialog", "Please enter item file name"), kAppCaption, MB_ICONHAND);
        SetFocus(edit);
        return false;
    }
    if (SendMessage(edit, EM_GETMODIFY, 0, 0)) {
        if (AssociateItemFile(GetDlgItem(dialog, IDC_ICON), file, item))
            SendMessage(edit, EM_SETMODIFY, FALSE, 0);
        return false;
    }
    SetItemDesc(item, FieldText(dialog, IDC_DESCRIPTION));
    item->szCmdArg = MakeItemString(FieldText(dialog, IDC_CMDARG));
    item->szWorkDir = MakeItemString(FieldText(dialog, IDC_WORKDIR));
    item->bRunMinimized = IsDlgButtonChecked(dialog, IDC_RUNMINIMIZED) == BST_CHECKED ? 1 : 0;
    return true;
}

// The chosen file is resolved before it is shown, so one without an association leaves both the
// edit and the record as they were. The search starts from an empty name, not from the edit's
// text.
bool BrowseItemFile(HWND dialog, ProgramItem* item) {
    std::string file;
    if (!BrowseForFile(dialog, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, &file))
        return false;
    if (!AssociateItemFile(GetDlgItem(dialog, IDC_ICON), file, item))
        return false;
    SetExecutableText(dialog, file);
    MoveDefaultToOk(dialog);
    return true;
}

bool AssociateItemFile(HWND iconControl, const std::string& file, ProgramItem* item) {
    char program[MAX_PATH_TEXT];
    ShellResult found = FindExecutable(file.c_str(), "", program);
    // FindExecutable reports success with a value above 32; a lower one is an error code, which
    // also picks the reason shown to the user.
    if (found <= 32) {
        ShowNoAssociation(GetParent(iconControl), file, found);
        return false;
    }
    // The record is first touched here, so a failed lookup leaves it whole.
    item->szFilespec = MakeItemString(file);
    // A document takes its icon from the program that opens it; a program
    // resolved to the very text given takes it from itself.
    item->szIconModule = file == program ? ItemString() : MakeItemString(program);
    item->nIconIndex = 0;
    // The old icon is destroyed only after the control shows the new one, since the control would
    // otherwise still refer to a dead handle. If both handles are the same, nothing is destroyed,
    // because the record still uses it.
    HICON old = item->hIcon;
    item->hIcon = ResolveItemIcon(item->szIconModule, 0, item->szFilespec);
    SendMessage(iconControl, STM_SETICON, reinterpret_cast<WPARAM>(item->hIcon), 0);
    if (old && old != item->hIcon)
        DestroyIcon(old);
    return true;
}

std::string NoAssociationMessage(const std::string& file, std::intptr_t code) {
    std::string text = text::FormatText(Translate("ItemPropertiesDialog", "There is no association for %s"), {file});
    if (const char* reason = AssociationFailureReason(code))
        text += std::string("\n\n") + reason;
    return text;
}

void ShowNoAssociation(HWND owner, const std::string& file, std::intptr_t code) {
    MessageBox(owner, NoAssociationMessage(file, code).c_str(), kAppCaption, MB_ICONEXCLAMATION);
}

}  // namespace qorn
