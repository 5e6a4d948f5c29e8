// Activation tokens of their own for the programs the layer starts, asked
// from a Wayland compositor that implements xdg-activation, so that a
// started program's first window may take the focus.
#pragma once

#include <string>

class QWindow;

namespace platform::detail {

// A fresh token for a child started from `window` (the top-level window the
// start came from; null, or one not shown, for the window that has the
// focus), for the desktop entry appId ("" when none). The window is named to
// the compositor with the last input event's serial. Empty when not on
// Wayland, when the compositor has no xdg_activation_v1, or when it gives no
// token within a short time.
std::string RequestActivationToken(QWindow* window, const std::string& appId);

}  // namespace platform::detail
