// The conversation with the desktop menu's "Shell" service and the list of
// its groups, which both copy dialogs show.
#pragma once

#include <memory>

#include "platform/dde/dde.h"
#include "platform/windef.h"

namespace qorn {

using platform::HWND;

// The program's DDE callback: it serves nothing and answers 0 to all.
platform::HDDEDATA DDECALLBACK(platform::UINT type, platform::UINT format, platform::HCONV conversation,
                               platform::HSZ hsz1, platform::HSZ hsz2, platform::HDDEDATA data,
                               platform::ULONG_PTR data1, platform::ULONG_PTR data2);

// What a DDE error code means to the user, as the line under the message
// that gives the code; `execute` for the command that adds an item, whose
// refusal says which of the menu's rules refused it in `status`.
const char* DdeFailureReason(platform::UINT code, bool execute, platform::BYTE status = 0);
// The plain box of a DDE failure, owned by the dialog: the format with the
// code, then the reason on a line of its own.
void ShowDdeError(HWND dialog, const char* format, platform::UINT code, bool execute = false,
                  platform::BYTE status = 0);

// An open conversation with "Shell" on "AppProperties", or none (with DDE
// already ended, and the reason told over the dialog) when DDE cannot start
// or no server answers: an empty list would not say why it is empty.
struct ShellConversation {
    platform::DWORD instance = 0;
    platform::HCONV conversation = nullptr;
};
bool OpenShellConversation(HWND dialog, ShellConversation* c);
void CloseShellConversation(ShellConversation* c);

// Requests the item and gives its reply in a zero-filled buffer one byte
// longer than the reply, so that it always ends; none when no data came
// (*noData then set) or no buffer could be had.
std::unique_ptr<char[]> RequestShellText(const ShellConversation& c, const char* item, bool* noData);

// Fills the combo box with the menu's groups; false when they could not be
// listed. A failure is reported with its DDE code and its reason.
bool ListShellGroups(HWND dialog, HWND comboBox);

}  // namespace qorn
