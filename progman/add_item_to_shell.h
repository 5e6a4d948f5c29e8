// The one execute command that adds an item to a group of the desktop menu.
#pragma once

#include <optional>
#include <string>

#include "items/record/program_item.h"
#include "platform/windef.h"

namespace qorn {

// "[ShowGroup(group,1)][AddItem(...)]" for the item, or none when a text
// value holds a character that structures the command (a square bracket, a
// parenthesis, a comma or a double quote) or the command would not fit its
// buffer of 1024 characters: a cut command would add another item.
std::optional<std::string> ShellAddItemCommand(const char* groupName, const ProgramItem& item);

// Sends the command to the "PROGMAN" service; true when it was accepted.
// A failure of DDE itself is told over the dialog with its code and reason,
// before the caller's own message; a copy refused before anything was sent
// leaves its reason in *why for the caller's message.
bool AddItemToShell(HWND dialog, const char* groupName, const ProgramItem& item, const char** why = nullptr);

}  // namespace qorn
