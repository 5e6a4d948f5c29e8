/*
 * Makes a .desktop file in the user's applications folder from the values of a new menu entry.
 * WriteMenuEntry has the text built before it touches the disk, so a refused value leaves nothing
 * behind, then makes the folder and hands the text to Publish. Publish writes a temporary file,
 * looks for an id that IdTaken finds nowhere on the data path and links the file in under it. The
 * reason stays a refusal until a file is in place.
 */
#include "menu_service/entry_writer.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/shell/shell.h"

// After our headers: GLib defines TRUE and FALSE as macros.
#include <glib.h>

namespace qorn_shell {

using platform::BYTE;
using namespace platform;

namespace {

constexpr const char* kVendor = "quorlane-";
constexpr int kMaxSuffix = 1000;

std::vector<std::string> DataDirs() {
    std::vector<std::string> dirs{g_get_user_data_dir()};
    for (const gchar* const* d = g_get_system_data_dirs(); *d; ++d)
        dirs.emplace_back(*d);
    return dirs;
}

// An id that no directory of the menu's path holds: a new entry in ours
// would otherwise hide that one.
bool IdTaken(const std::string& id) {
    for (const std::string& dir : DataDirs())
        if (g_file_test((dir + "/applications/" + id).c_str(), G_FILE_TEST_EXISTS))
            return true;
    return false;
}

// write may take just part of the data, so each round goes on from what is done. An interrupted
// call is tried again; a write of nothing counts as failure, or the loop could spin for ever.
bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The whole file under a hidden temporary name, then linked in under its id:
// link never replaces a file, so an entry that appeared meanwhile stays.
std::optional<std::string> Publish(const std::string& dir, const std::string& slug, const std::string& content,
                                   BYTE* why) {
    *why = kShellRefusalFolderUnwritable;
    // The temporary file lies in the target folder because a hard link cannot cross file systems.
    // g_mkstemp_full fills in the X's in place, so tmp holds the real name afterwards.
    std::string tmp = dir + "/.quorlane-XXXXXX";
    const int fd = g_mkstemp_full(tmp.data(), O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::nullopt;
    // Synced before any link is made, so that a crash does not leave an entry under its final id
    // with its content missing.
    const bool written = WriteAll(fd, content) && fsync(fd) == 0;
    close(fd);
    std::optional<std::string> published;
    bool linkFailed = false;
    // For the slug "abc" the ids tried are quorlane-abc.desktop, quorlane-abc-2.desktop and so on
    // up to -1000. EEXIST means that the id was taken after IdTaken looked, and the next number is
    // tried; any other error ends the search.
    for (int n = 1; written && !published && !linkFailed && n <= kMaxSuffix; ++n) {
        const std::string id = kVendor + slug + (n == 1 ? "" : "-" + std::to_string(n)) + ".desktop";
        if (IdTaken(id))
            continue;
        const std::string path = dir + "/" + id;
        if (link(tmp.c_str(), path.c_str()) == 0)
            published = path;
        else if (errno != EEXIST)
            linkFailed = true;
    }
    unlink(tmp.c_str());
    if (written && !linkFailed && !published)
        *why = kShellRefusalNamesTaken;
    if (published) {
        // Syncs the folder too, since the new name is stored there. The result is ignored: the
        // entry is already in place.
        const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            fsync(dfd);
            close(dfd);
        }
    }
    return published;
}

}  // namespace

std::string ProgramOf(const std::string& commandLine) { return ProgramOfCommandLine(commandLine); }

std::string QuoteExecLine(const std::vector<std::string>& words) { return platform::QuoteExecLine(words); }

std::optional<std::string> WriteMenuEntry(const NewMenuEntry& entry, BYTE* why) {
    BYTE ignored = 0;
    BYTE& reason = why ? *why : ignored;
    const std::optional<std::string> content =
        DesktopEntryText({entry.name, entry.commandLine, entry.iconPath, entry.workDir, entry.category}, &reason);
    if (!content)
        return std::nullopt;
    const std::string dir = std::string(g_get_user_data_dir()) + "/applications";
    reason = kShellRefusalFolderUnwritable;
    if (g_mkdir_with_parents(dir.c_str(), 0755) != 0)
        return std::nullopt;
    std::optional<std::string> file = Publish(dir, DesktopEntrySlug(entry.name), *content, &reason);
    if (file)
        reason = kShellRefusalUnsaid;
    return file;
}

}  // namespace qorn_shell
