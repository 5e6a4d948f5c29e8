/*
 * Looks up names on disk: an exact match is tried before the directory is scanned, and folders
 * never count as a match.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "platform/shell/shell.h"
#include "platform/text/compare.h"

namespace platform {

namespace {

// stat follows links, so a link that leads nowhere or to a folder is refused.
bool IsFileOrLinkToOne(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

DWORD GetFileAttributes(const char* path) {
    struct stat st;
    // lstat does not follow links, so a link to a folder gives FILE_ATTRIBUTE_NORMAL.
    if (!path || ::lstat(path, &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

std::optional<std::string> FindFileNameIgnoringCase(const std::string& directory, const std::string& name) {
    if (name.empty())
        return std::nullopt;
    std::string dir = directory.empty() ? std::string("./") : directory;
    if (dir.back() != '/')
        dir += '/';
    if (IsFileOrLinkToOne(dir + name))
        return name;
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.c_str()), ::closedir);
    if (!listing)
        return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!text::EqualsIgnoringAsciiCase(name, entry->d_name))
            continue;
        // readdir promises no order, so the smallest name is kept: for "readme", "README" wins
        // over "Readme".
        if ((!found || *found > entry->d_name) && IsFileOrLinkToOne(dir + entry->d_name))
            found = entry->d_name;
    }
    return found;
}

}  // namespace platform
