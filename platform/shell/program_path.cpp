// Where a bare program name is found: on its own, so that a program that
// only looks programs up (the menu server) does not bring in the rest of
// ShellExecute with it.
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/shell/shell_internal.h"

namespace platform::detail {

std::optional<std::string> FindProgramOnPath(const std::string& name, bool ownDirectoryFirst) {
    if (name.empty() || name.find('/') != std::string::npos)
        return std::nullopt;
    std::vector<std::string> dirs;
    if (ownDirectoryFirst) {
        const std::string own = ProgramExecutablePath();
        const std::size_t slash = own.rfind('/');
        if (slash != std::string::npos)
            dirs.push_back(slash == 0 ? "/" : own.substr(0, slash));
    }
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        std::string d = list.substr(start, end - start);
        // An empty or relative entry means the current directory, which
        // would let any directory we happen to be in supply the program.
        if (!d.empty() && d[0] == '/')
            dirs.push_back(d);
        start = end + 1;
    }
    for (const std::string& d : dirs) {
        std::string candidate = d + "/" + name;
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

}  // namespace platform::detail
