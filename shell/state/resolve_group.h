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
// The parts of a path as the file-name rules split it: "/" and "\" both
// separate directories, and a leading letter with ":" is a drive.
struct PathParts {
    std::string drive;  // "D:" or empty
    std::string dir;    // with its leading and trailing separator
    std::string base;   // at most 8 characters
    std::string ext;    // with its dot, at most 4 characters
};
PathParts SplitPath(const std::string& path);

}  // namespace qorn
