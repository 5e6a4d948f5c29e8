// What tests change in the shell services. Only tests and module.cpp
// include this.
#pragma once

namespace platform {

// GetModuleFileName answers this path, so that start-up tests can pretend
// the program lies elsewhere ("D:\APPS\QORN.EXE"); null goes back to the
// real answer.
void SetModuleFileNameForTesting(const char* path);

}  // namespace platform
