#include "dialogs/password_entry.h"

#include "platform/dialog/dialog.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "storage/password.h"

namespace qorn {

using namespace platform;

namespace {

// Thirty characters of up to four bytes each, and the terminating zero.
constexpr int kEntryBytes = kPasswordChars * 4 + 1;

}  // namespace

PasswordEntry::PasswordEntry(HWND dialog, int id) {
    text_.resize(kEntryBytes);
    UINT n = GetDlgItemText(dialog, id, text_.data(), kEntryBytes);
    text_.resize(n);
}

PasswordEntry::~PasswordEntry() {
    // Growing back to the capacity writes zeros over the tail without a new
    // allocation; the head is wiped after.
    text_.resize(text_.capacity());
    WipeBytes(text_.data(), text_.size());
}

void ClearPasswordEntries(HWND dialog, std::initializer_list<int> ids) {
    for (int id : ids)
        SetDlgItemText(dialog, id, "");
}

void SelectPasswordEntry(HWND dialog, int id) {
    SetFocus(GetDlgItem(dialog, id));
    SendDlgItemMessage(dialog, id, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}

std::string CheckRefusal(const char* wrong, const char* unchecked, const std::string& stored) {
    const char* failure = stored.empty() || IsClearPassword(stored) ? nullptr : PasswordLibraryFailure();
    if (!failure)
        return wrong;
    return text::FormatText(unchecked, {failure});
}

}  // namespace qorn
