#include "dialogs/about_dialog.h"

#include <string>

#include "platform/dialog/dialog.h"
#include "platform/help/help.h"
#include "platform/icons/icons.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "res/program_names.h"
#include "res/resource_ids.h"

namespace qorn {

using namespace platform;

namespace {

// The group window is the owner of the help, not the About box: the help
// stays open when the box closes.
HWND GroupWindowOf(HWND dialog) { return HWND(static_cast<WORD>(GetWindowLongPtr(dialog, DWL_USER))); }

void InitAbout(HWND dialog, HWND groupWindow) {
    SetWindowLongPtr(dialog, DWL_USER, groupWindow.value);
    // Control 1 is the icon here: it comes before OK among the children.
    SendDlgItemMessage(dialog, IDOK, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(GetInstance(), IDI_GROUP)), 0);
    // After the name and version, which `qorn --version` tells as well.
    const std::string banner = std::string(kAppCaption) + " " + kProgramVersion + "\n\n" +
                               Translate("AboutDialog", "A launcher for programs and documents") + "\n\n" +
                               Translate("AboutDialog", "\u00a9 2026 The Quorlane developers");
    SetDlgItemText(dialog, IDC_BANNER, banner.c_str());
}

// Escape and the window's Close (command 2) end the box as OK does.
void AboutCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK:
    case IDCANCEL: EndDialog(dialog, id); break;
    case IDC_HELP: WinHelp(GroupWindowOf(dialog), "Qorn.hlp", HELP_INDEX, 0); break;
    default: break;
    }
}

BOOL AboutDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        InitAbout(dialog, HWND(static_cast<WORD>(lParam)));
        return TRUE;
    case WM_COMMAND:
        AboutCommand(dialog, static_cast<int>(static_cast<WORD>(wParam)));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

void ShowAbout(HWND groupWindow) {
    DialogBoxParam(GetInstance(), DLG_ABOUT, groupWindow, AboutDlgProc, groupWindow.value);
}

}  // namespace qorn
