// The password check that guards item operations, and the dialogs that
// choose the guarded operations and change the password.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;

bool Authenticate(HWND owner);
bool ChangePassword(HWND owner);
int EditAuthority(HWND owner, unsigned flags);
int AuthorizationCommand(HWND groupWindow);

}  // namespace qorn
