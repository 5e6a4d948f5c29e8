#include "dialogs/browse_file.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/dialog/dialog.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "storage/group_file.h"

namespace qorn {

using namespace platform;

namespace {

// The DOS program patterns; the file dialog also shows executable files and
// desktop entries under "Applications", since programs here carry no
// extension. The names are translated, the patterns never.
std::string Filter() {
    using namespace std::string_view_literals;
    std::string filter = Translate("BrowseFile", "Applications");
    filter += "\0*.exe;*.pif;*.com;*.bat\0"sv;
    filter += Translate("BrowseFile", "All Files");
    filter += "\0*.*\0"sv;  // c_str() adds the zero that ends the list
    return filter;
}

}  // namespace

bool BrowseForFile(HWND owner, DWORD flags, std::string* file) {
    char buffer[MAX_PATH_TEXT] = {};
    if (file->size() < sizeof buffer)
        std::memcpy(buffer, file->c_str(), file->size() + 1);
    const std::string filter = Filter();
    OPENFILENAME ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 0;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = sizeof buffer;
    ofn.lpstrTitle = Translate("BrowseFile", "Browse");
    ofn.Flags = flags;
    if (!GetOpenFileName(&ofn))
        return false;
    if (!FitsGroupFile(buffer)) {
        const std::string text =
            text::FormatText(Translate("BrowseFile", "Unable to use \"%s\"\n\n%s"), {buffer, LineBreakReason()});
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
