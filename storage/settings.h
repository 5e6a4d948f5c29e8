// The per-group values that outlive a run: the window placement and the On
// Use choice in the settings file (a section per group name), and the
// protection settings in section Group of the group file.
#pragma once

#include <string>

#include "platform/windef.h"

namespace qorn {

using platform::HWND;

// Where the group window opens; CW_USEDEFAULT for every value not stored.
void LoadWindowPlacement(int* x, int* y, int* width, int* height);
// Writes the placement of a window in its normal state; a minimised or
// maximised window leaves the last normal placement stored.
void SaveWindowPlacement(HWND window);
// Reads the On Use choice (and checks its menu item), the authority flags and
// the stored password into the group's record.
void LoadGroupSettings(HWND window);
// The authority flags and the stored password alone, from section Group of
// the group file: a new version of the file brings its own.
void LoadGroupProtection();
// Writes the On Use choice, the authority flags and the password (a password
// still in the clear is turned into its digest first). The group file's
// flush is left to the item save that follows. False when a password the
// file holds in the clear could not be made a digest: the file keeps it as
// it was, and the next save tries again.
bool SaveGroupSettings(HWND window);
// What the user hears when SaveGroupSettings returned false.
std::string ClearPasswordKeptMessage();
// The On Use choice alone, in the settings file.
void SaveOnUse();

}  // namespace qorn
