// The password check in front of the guarded commands.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;

// Every AuthorityFlags bit, the four known ones and any other: the commands
// that edit the protection itself ask whenever one is set.
inline constexpr unsigned kAnyAuthority = 0xFFFF;

// Asks for the group's password; true when it was entered, false when the
// user cancelled. A wrong entry keeps the dialog open.
bool Authenticate(HWND owner);
// Whether a command guarded by the given AuthorityFlags bits may go on: none
// of them is set for the group, or the user entered the password.
bool PasswordGranted(HWND owner, unsigned guard);

}  // namespace qorn
