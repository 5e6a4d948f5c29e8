// The other running instances of the program, over the session bus: their
// windows, and the names that tell which instance shows which group.
#pragma once

#include "platform/windef.h"

namespace platform {

// Enumerates this process's top-level windows, then those of the other
// running instances of the program on the session bus: after a claim that
// found the name held (CLAIM_HELD), those of its holder only. A window of
// another instance answers GetClassName, GetWindowText, ShowWindow and
// SetActiveWindow like a local one.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);

// Claims a name for this process on the session bus (atomic across
// processes), and when another process holds it, finds out who, waiting at
// most about 2 s in all.
constexpr int CLAIM_OWNED = 1;             // this process holds it now, or there is no bus
constexpr int CLAIM_HELD = 0;              // an instance holds it and answered with its windows
constexpr int CLAIM_NOT_RESPONDING = -1;   // an instance holds it and did not answer
constexpr int CLAIM_HELD_BY_STRANGER = -2; // a process that is no instance of the program holds it
int ClaimInstanceName(const char* name);

namespace detail {

// Makes this process an instance that the others see, offering its own
// top-level windows, without waiting for the bus daemon's answer.
void StartInstance();

}  // namespace detail
}  // namespace platform
