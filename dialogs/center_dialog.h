// Where a dialog is placed: in the middle of the screen.
#pragma once

#include "platform/windef.h"

namespace qorn {

using platform::HWND;
using platform::POINT;

// The top-left corner that centres a w x h window on an sx x sy screen, in
// signed 16-bit arithmetic with the halving rounded toward zero, so a
// dialog larger than the screen gets a negative coordinate.
POINT CenteredOrigin(int w, int h, int sx, int sy);
// Moves the dialog there (keeping its size), brings it to the top and
// activates it. Every dialog but the About box calls it first thing in
// WM_INITDIALOG, before it is shown.
void CenterDialog(HWND dialog);

}  // namespace qorn
