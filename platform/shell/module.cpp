#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/shell/shell_internal.h"
#include "platform/shell/shell_test_hooks.h"
#include "platform/text/utf8.h"

// After our headers: GLib defines TRUE and FALSE as macros.
#include <glib.h>

namespace platform {

namespace {

// The program's bare name, as the logic knows it ("Qorn.exe" of old).
const char* const kProgramName = "qorn";

std::optional<std::string>& ModuleFileOverride() {
    static std::optional<std::string> path;
    return path;
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "/";
}

}  // namespace

std::string ProgramExecutablePath() {
    std::string path(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0)
        return {};
    path.resize(static_cast<std::size_t>(n));
    // An executable replaced by an update while it runs reads as
    // "... (deleted)"; the new file at that path is the one to start.
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    return path;
}

std::string GroupHomeDirectory() {
    // The base directory rules: a relative XDG_DATA_HOME is ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base = data && data[0] == '/' ? data : HomeDirectory() + "/.local/share";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/quorlane/";
}

bool EnsureGroupHome() {
    return g_mkdir_with_parents(GroupHomeDirectory().c_str(), 0700) == 0;
}

int GetModuleFileName(HINSTANCE, char* buffer, int size) {
    const auto& override = ModuleFileOverride();
    return platform::text::CopyCut(override ? *override : GroupHomeDirectory() + kProgramName, buffer, size);
}

void SetModuleFileNameForTesting(const char* path) {
    if (path)
        ModuleFileOverride() = path;
    else
        ModuleFileOverride().reset();
}

std::optional<std::string> GetEnvironmentVariable(const char* name) {
    const char* value = name ? std::getenv(name) : nullptr;
    if (!value)
        return std::nullopt;
    return std::string(value);
}

}  // namespace platform
