// "Group Description": the open group's own description and icon.
#pragma once

#include "items/record/program_item.h"
#include "platform/windef.h"

namespace qorn {

// Runs the dialog modally over the owner on the group's record. OK takes the
// description; an icon chosen through Change Icon is the record's at that
// dialog's OK already, and a later Cancel here leaves it. True on OK.
bool EditGroupDescription(HWND owner, ProgramItem* group);
// Options > Description: asks for the password first while any protection
// flag is set; at OK retitles the group window and writes the description
// and icon to the group file at once. 1 when the description was changed.
int GroupDescriptionCommand(HWND groupWindow);

}  // namespace qorn
