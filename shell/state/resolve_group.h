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
// Why a new group cannot have this name, in the words the user is told;
// none when it can. The Create Group dialog asks again by this rule.
const char* GroupNameRefusal(const std::string& name);
// Why the group a command line names cannot be opened, in the words the user
// is told; empty when it can. The rule of group names above holds for a
// name typed there too where it matters here: a drive has no meaning, and a
// name too long for a group is refused rather than cut into another one.
std::string GroupArgumentRefusal(const std::string& argument);
// First letter upper case, the rest lower case (A to Z only).
void NormaliseGroupName(char* name);

}  // namespace qorn
