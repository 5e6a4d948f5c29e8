// Activation tokens of their own for the programs the layer starts, asked
// from a Wayland compositor that implements xdg-activation, so that a
// started program's first window may take the focus.
#pragma once

#include <string>

#include "platform/windef.h"

namespace platform::detail {

// Hands the shell the token source below. Nothing is asked of the display
// server until the first program starts.
void InstallActivationTokenSource();

// A fresh token for a child started from owner (its window, when it has
// one, is named to the compositor, with the last input event's serial) for
// the desktop entry appId ("" when none). Empty when not on Wayland, when
// the compositor has no xdg_activation_v1, or when it gives no token within
// a short time.
std::string RequestActivationToken(HWND owner, const std::string& appId);

}  // namespace platform::detail
