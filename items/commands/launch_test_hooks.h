// What tests change in launching. Only tests and launch.cpp include this.
#pragma once

#include <cstdint>

#include "platform/shell/shell.h"
#include "platform/windef.h"

namespace qorn {

// The shell LaunchItem hands an item to, so that a test sees what a start
// would be without starting anything; null is ShellExecute itself.
using LaunchShell = std::intptr_t (*)(platform::HWND owner, const char* operation, const char* file,
                                      const char* parameters, const char* directory, int showCommand,
                                      platform::ShellFailure* why);
void SetLaunchShellForTesting(LaunchShell shell);

}  // namespace qorn
