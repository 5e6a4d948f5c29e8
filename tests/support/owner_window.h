// A plain top-level window for the dialogs and message boxes under test to
// be owned by, as a group window owns them in the program.
#pragma once

#include "platform/windef.h"

namespace qorn_test {

// Registers a class of its own for `proc` (none: the default procedure),
// creates the window visible at the given frame and waits (bounded) until
// it is exposed. HWND() when any step failed.
platform::HWND CreateOwnerWindow(const char* title, int x, int y, int width, int height,
                                 platform::WNDPROC proc = nullptr);

}  // namespace qorn_test
