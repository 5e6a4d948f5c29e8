#include "platform/dde/sandbox.h"

#include "platform/dde/dde.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::dde {

namespace {

constexpr std::size_t kMaxCgroupFileBytes = 64 * 1024;

bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// What the process's cgroup file says, read without waiting on it.
std::string ReadCgroupFile(pid_t pid, bool* readable) {
    std::string text;
    const std::string path = "/proc/" + std::to_string(pid) + "/cgroup";
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    *readable = fd >= 0;
    if (fd < 0)
        return text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || text.size() + static_cast<std::size_t>(n) > kMaxCgroupFileBytes)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

}  // namespace

// The root is opened as the portals open it. A root that may not be entered
// at all (a FUSE root, as a toolbox container has) is never a Flatpak's;
// .flatpak-info is only looked at, never opened, so that nothing placed
// there can hold the caller up.
Sandbox SandboxOfRoot(const std::string& root) {
    const int fd = open(root.c_str(), O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == EACCES ? Sandbox::kNone : Sandbox::kUnknown;
    struct stat st;
    const bool flatpak = fstatat(fd, ".flatpak-info", &st, AT_SYMLINK_NOFOLLOW) == 0;
    const int error = errno;
    close(fd);
    if (flatpak)
        return Sandbox::kFlatpak;
    return error == ENOENT ? Sandbox::kNone : Sandbox::kUnknown;
}

// Each line is "id:controllers:path"; the unified hierarchy and systemd's
// own name the units. A snap's application runs in a unit
// snap.<name>.<app>[-<id>].scope or .service, perhaps with cgroups below it.
bool CgroupNamesSnap(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            continue;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        if (!controllers.empty() && controllers != "name=systemd")
            continue;
        std::string_view path = line.substr(second + 1);
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            if (StartsWith(part, "snap.") && (EndsWith(part, ".scope") || EndsWith(part, ".service")))
                return true;
        }
    }
    return false;
}

Sandbox SandboxOf(pid_t pid) {
    if (pid <= 0)
        return Sandbox::kUnknown;
    const Sandbox byRoot = SandboxOfRoot("/proc/" + std::to_string(pid) + "/root");
    if (byRoot != Sandbox::kNone)
        return byRoot;
    bool readable = false;
    const std::string cgroups = ReadCgroupFile(pid, &readable);
    if (!readable)
        return Sandbox::kUnknown;
    return CgroupNamesSnap(cgroups) ? Sandbox::kSnap : Sandbox::kNone;
}

}  // namespace platform::dde

namespace platform {

bool ProcessRunsInSandbox() {
    const dde::Sandbox sandbox = dde::SandboxOf(getpid());
    return sandbox == dde::Sandbox::kFlatpak || sandbox == dde::Sandbox::kSnap;
}

}  // namespace platform
