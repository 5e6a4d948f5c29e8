// Cutting a path into drive, directory, name and extension: the one rule
// behind a group argument, the default group, an item's default caption and
// the directory a program starts in.
#pragma once

#include <string>
#include <string_view>

namespace qorn {

// "/" and "\" both separate directories, and a leading letter with ":" is a
// drive. The extension runs from the last "." of the last component, when
// something other than a dot comes before it: a hidden file (".profile")
// and "." and ".." are names without an extension, or they would have no
// name at all; "WORK." has the extension ".". The parts join back into the
// path; each caller applies the limits of its own.
struct PathParts {
    std::string drive;  // "D:" or empty
    std::string dir;    // up to and with the last separator; empty when none
    std::string base;   // the last component without its extension
    std::string ext;    // with its dot; empty when none
};
PathParts SplitPath(std::string_view path);

}  // namespace qorn
