// "Create Group": the name, description and icon of a new sub-group, filled
// into the item that will stand for it in this group.
#pragma once

#include "items/record/program_item.h"
#include "platform/windef.h"

namespace qorn {

// Runs the dialog modally over the owner on a fresh record. At OK the record
// starts this program (its full path) with the group's name as parameter,
// and carries the description (the name when none was typed) and the icon.
// True on OK.
bool CreateGroupDialog(HWND owner, ProgramItem* item);

}  // namespace qorn
