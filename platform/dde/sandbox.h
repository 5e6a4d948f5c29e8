// Whether a process runs in a sandbox, by the rules the desktop portals
// apply: a Flatpak has /.flatpak-info in its root, and a snap runs in a
// cgroup of a snap's unit. A DDE server refuses such a caller, whose
// commands it would otherwise carry out outside the sandbox.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform::dde {

enum class Sandbox {
    kNone,
    kFlatpak,
    kSnap,
    kUnknown,  // the process could not be looked at (it is gone)
};

Sandbox SandboxOf(pid_t pid);

// The pieces, on what the kernel shows of a process: its root folder
// (/proc/PID/root) and its cgroup file (/proc/PID/cgroup).
Sandbox SandboxOfRoot(const std::string& root);
bool CgroupNamesSnap(std::string_view cgroupFile);

}  // namespace platform::dde
