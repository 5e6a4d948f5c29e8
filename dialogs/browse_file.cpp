#include "dialogs/browse_file.h"

#include <cstring>

#include "platform/dialog/dialog.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "storage/group_file.h"

namespace qorn {

using namespace platform;

namespace {

// The DOS program patterns; the file dialog also shows executable files and
// desktop entries under "Applications", since programs here carry no
// extension.
constexpr char kFilter[] = "Applications\0*.exe;*.pif;*.com;*.bat\0All Files\0*.*\0";

}  // namespace

bool BrowseForFile(HWND owner, DWORD flags, std::string* file) {
    char buffer[MAX_PATH_TEXT] = {};
    if (file->size() < sizeof buffer)
        std::memcpy(buffer, file->c_str(), file->size() + 1);
    OPENFILENAME ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 0;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = sizeof buffer;
    ofn.lpstrTitle = "Browse";
    ofn.Flags = flags;
    if (!GetOpenFileName(&ofn))
        return false;
    if (!FitsGroupFile(buffer)) {
        const std::string text = std::string("Unable to use \"") + buffer + "\"\n\n" + kLineBreakReason;
        MessageBox(owner, text.c_str(), kAppCaption, MB_ICONEXCLAMATION);
        return false;
    }
    *file = buffer;
    return true;
}

void MoveDefaultToOk(HWND dialog) {
    SendDlgItemMessage(dialog, IDC_BROWSE, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendDlgItemMessage(dialog, IDOK, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SetFocus(GetDlgItem(dialog, IDOK));
}

}  // namespace qorn
