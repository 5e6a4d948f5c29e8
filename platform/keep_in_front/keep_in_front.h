// The windows of a program the layer has just started: keeping the window
// that started it in front of them, and showing the first of them minimised.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"

namespace platform {

// Activates the top-level window now and holds it in front of the program
// that was just started as `process` (its id, as ShellExecute returns it):
// where the display shows a program the others' windows (X11), the window
// is activated again when the first window of that process, or of one it
// started, has shown within a bounded time, because the window manager
// focuses a new window when it maps.
void KeepInFrontOfProcess(HWND hwnd, std::intptr_t process);

// Where the display shows a program the others' windows (X11), the first
// window that `process` (or one it started) maps within a bounded time is
// made iconic as it maps, and `owner`, when it was the active window, keeps
// the focus. A program cannot be told to start minimised otherwise; under
// Wayland, where a client sees no other window, nothing happens.
void MinimizeFirstWindowOfProcess(HWND owner, std::intptr_t process);

// Activates the top-level window for a start that the user has just asked
// for elsewhere (a second start of the window's group), whose startup id
// (X11: DESKTOP_STARTUP_ID, "..._TIME<n>") tells the window manager when
// the user asked: an activation stamped with an older time is taken for
// focus stealing (mutter then only marks the window). The start's launch
// feedback ends with it. Without a time in the id, or off X11, it is
// SetActiveWindow.
void ActivateForStartup(HWND hwnd, const std::string& startupId);

}  // namespace platform
