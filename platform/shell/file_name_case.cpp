/*
 * Finds the file in a directory whose name matches the given one in all but ASCII case, trying the
 * exact spelling first and listing the directory only when that fails.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "platform/shell/shell.h"

namespace platform {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return i == a.size() && !b[i];
}

bool IsFileOrLinkToOne(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to a directory and a dangling link are both refused.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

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
        if (!EqualIgnoringAsciiCase(name, entry->d_name))
            continue;
        // readdir promises no order, so the smallest name in byte order wins: README is chosen
        // over Readme on every run.
        if ((!found || *found > entry->d_name) && IsFileOrLinkToOne(dir + entry->d_name))
            found = entry->d_name;
    }
    return found;
}

}  // namespace platform
