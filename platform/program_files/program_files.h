#pragma once
// Where the program finds the files it ships (help, translations): the
// build tree's own when it runs from there, so an edit shows without an
// install; else beside its own folder, so that any install prefix works.

#include <QString>

namespace platform {

// Whether the running executable lies inside the build tree it was built in.
bool RunningFromBuildTree();

// The installed folder `relativeToBin` names from the executable's own
// folder (as "../share/quorlane/help"); empty when the executable's path
// cannot be read.
QString InstalledBesideProgram(const char* relativeToBin);

}  // namespace platform
