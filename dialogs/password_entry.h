// A password as the user typed it into a dialog, held no longer than the
// dialog needs it.
#pragma once

#include <string>

#include "platform/windef.h"

namespace qorn {

using platform::HWND;

// Reads an edit's text into a buffer that is wiped when the entry goes.
// The buffer is sized for a whole entry up front, so the text never moves
// and leaves no copy behind.
class PasswordEntry {
public:
    PasswordEntry(HWND dialog, int id);
    ~PasswordEntry();
    PasswordEntry(const PasswordEntry&) = delete;
    PasswordEntry& operator=(const PasswordEntry&) = delete;

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Gives the edit the focus with its text selected: after a refusal, what
// the user types next replaces the entry instead of adding to it.
void SelectPasswordEntry(HWND dialog, int id);

// Empties the password edits, so that what was typed does not stay in the
// controls after the dialog has used it.
void ClearPasswordEntries(HWND dialog, std::initializer_list<int> ids);

// The message for an entry that did not match stored: wrong, unless stored
// is a digest that could not be checked at all; then `unchecked`, a format
// whose %s is why.
std::string CheckRefusal(const char* wrong, const char* unchecked, const std::string& stored);

}  // namespace qorn
