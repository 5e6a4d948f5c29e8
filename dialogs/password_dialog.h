// "Authentication Password": the old password, then the new one twice.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;

// Replaces the group's stored password value at OK, at once and in memory
// only; the next save of the group settings writes it. An empty new
// password removes the password. True when the password was changed.
bool ChangePassword(HWND owner);

}  // namespace qorn
