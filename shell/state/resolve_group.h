// Turning a group argument (a name or a path) into a group file and a group
// name; start-up and the New Group command share the rule.
#pragma once

#include <string>

namespace qorn {

// name: up to 8 characters, not normalised; path: the group file. A bare
// name (no drive, no directory) finds its file in the program's directory
// without regard to the case of A to Z, and names a new file in lower case,
// so that "Games" and "games" are one group file.
void ResolveGroupArgument(const std::string& argument, std::string* name, std::string* path);
// First letter upper case, the rest lower case (A to Z only).
void NormaliseGroupName(char* name);

}  // namespace qorn
