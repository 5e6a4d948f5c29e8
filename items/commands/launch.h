// Starting an item: its program or document goes to the shell, and after a
// start that succeeded the group window does what its On Use choice says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "items/record/program_item.h"
#include "platform/shell/shell.h"
#include "platform/windef.h"

namespace qorn {

// The item's file, arguments and working directory (given, else the drive
// and directory of the file) to ShellExecute, minimised without activation
// when the item says so. Returns ShellExecute's result: above 32 when the
// program started or the document opened, else the shell's error code, and
// then why (when given) tells the reason.
std::intptr_t LaunchItem(HWND groupWindow, HITEM item, platform::ShellFailure* why = nullptr);
// The same with the files as the program's last arguments, in their order.
std::intptr_t LaunchItemWithFiles(HWND groupWindow, HITEM item, const std::vector<std::string>& files,
                                  platform::ShellFailure* why = nullptr);
// Where the item starts: its working directory, else the drive and
// directory of its file; a desktop entry's own Path when it names none.
std::string LaunchDirectoryOf(const ProgramItem& item);

// Why a start of the item failed, in the user's words: the line under
// "Unable to open" and "Unable to create group".
std::string LaunchFailureReason(const ProgramItem& item, const platform::ShellFailure& why);

// IDM_OPEN and ITEMN_OPEN: the selected item, after the Launch password and
// the save of a changed group; then the On Use action, or "Unable to open".
void OpenCommand(HWND groupWindow);
// Files dropped on a program item start it with them, as Open does: the
// Launch password, the save of a changed group, then the On Use action or
// "Unable to open". The drop stays the caller's.
void OpenItemWithFiles(HWND groupWindow, HWND itemWindow, platform::HDROP drop);

}  // namespace qorn
