// qorn-shell's DDE services: "Shell" with the topic "AppProperties", whose
// items are "Groups" and each group's name, and "PROGMAN" with the topic
// "PROGMAN", which takes ShowGroup and AddItem.
#pragma once

#include <string_view>

#include "platform/dde/shell_refusal.h"
#include "platform/windef.h"

namespace qorn_shell {

// Owns both service names; false when there is no bus or another process
// serves them already.
bool StartShellServer();
void StopShellServer();

// The execute text carried out: true when every command was; otherwise the
// ShellRefusal of the rule that stopped it in *why.
bool ExecuteShellCommands(std::string_view text, platform::BYTE* why = nullptr);

}  // namespace qorn_shell
