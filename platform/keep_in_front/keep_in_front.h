// Keeping a window in front of a program it has just started.
#pragma once

#include <cstdint>

#include "platform/windef.h"

namespace platform {

// Activates the top-level window now and holds it in front of the program
// that was just started as `process` (its id, as ShellExecute returns it):
// where the display shows a program the others' windows (X11), the window
// is activated again when the first window of that process, or of one it
// started, has shown within a bounded time, because the window manager
// focuses a new window when it maps.
void KeepInFrontOfProcess(HWND hwnd, std::intptr_t process);

}  // namespace platform
