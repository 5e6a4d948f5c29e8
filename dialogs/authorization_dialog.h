// "Authorization": which item operations ask for the group's password, and
// the way to the password itself.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;

// The flags as the four check boxes leave them (0 to 15: OK drops any other
// bit), or -1 when the user cancelled. A password changed through
// "&Password..." stays changed either way.
int EditAuthority(HWND owner, unsigned flags);
// Options > Authorization: asks for the password first while any flag is
// set. 1 when the dialog was shown, 0 when the password was not given.
int AuthorizationCommand(HWND groupWindow);

}  // namespace qorn
