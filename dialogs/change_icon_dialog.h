// The Change Icon dialog: every icon of a file side by side in one row that
// scrolls sideways, from which the user picks the icon of a record.
#pragma once

#include "items/record/program_item.h"
#include "platform/windef.h"

namespace qorn {

// Runs the dialog modally over the calling dialog on the record. Only OK
// changes the record (szIconModule, nIconIndex, hIcon); the calling dialog's
// icon control (108) then shows the new icon at once. True on OK.
bool ChangeItemIcon(HWND callingDialog, ProgramItem* item);

// Empties the icon list and adds one entry for every icon of the file, the
// icon as the entry's data; selects `index` when the file has that icon.
// The list owns these icons until it is refilled or its dialog ends.
void FillIconList(HWND list, const char* file, int index);

}  // namespace qorn
