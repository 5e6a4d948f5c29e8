/*
 * Peels the drive and then the directory off the front of a shrinking view, so the dot search sees
 * the last component alone: "D:\A.B\my.work.qrn" gives "D:", "\A.B\", "my.work" and ".qrn".
 */
#include "shell/state/split_path.h"

namespace qorn {

namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

PathParts SplitPath(std::string_view path) {
    PathParts p;
    std::string_view rest = path;
    if (rest.size() >= 2 && rest[1] == ':' && IsDriveLetter(rest[0])) {
        p.drive = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    const std::size_t sep = rest.find_last_of("/\\");
    if (sep != std::string_view::npos) {
        p.dir = rest.substr(0, sep + 1);
        rest.remove_prefix(sep + 1);
    }
    const std::size_t dot = rest.find_last_of('.');
    const std::size_t named = rest.find_first_not_of('.');
    // In "..a" the first other character (2) comes after the last dot (1), so all of it is the
    // base.
    if (dot != std::string_view::npos && named != std::string_view::npos && named < dot) {
        p.base = rest.substr(0, dot);
        p.ext = rest.substr(dot);
    } else {
        p.base = rest;
    }
    return p;
}

}  // namespace qorn
