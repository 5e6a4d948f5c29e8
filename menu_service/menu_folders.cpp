/*
 * Walks the applications folders and gathers the entries that the menu shows. ReadMenuFolders
 * opens each root and WalkFolder goes down from it, passing each desktop file to TakeEntry, which
 * takes the parsed form from the cache or reads and parses the file, then asks Shown. One Walk
 * carries the limits, the ids taken, the folders entered and the new cache through the recursion.
 * The order of the walk matters, because the first entry of an id shuts out later ones.
 */
#include "menu_service/menu_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

// After our headers: GLib defines TRUE and FALSE as macros.
#include <glib.h>

namespace qorn_shell {

namespace {

const char* const kGroup = "Desktop Entry";

bool EndsWithDesktop(const char* name) {
    const std::size_t n = std::strlen(name);
    return n > 8 && std::strcmp(name + n - 8, ".desktop") == 0;
}

FileStamp StampOf(const struct stat& st) {
    FileStamp s;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
    return s;
}

// Copies a string that GLib allocated and frees it; null, as for a missing key, becomes empty.
std::string Take(gchar* s) {
    std::string out = s ? s : "";
    g_free(s);
    return out;
}

std::vector<std::string> TakeList(gchar** list) {
    std::vector<std::string> out;
    for (gchar** p = list; p && *p; ++p)
        out.emplace_back(*p);
    g_strfreev(list);
    return out;
}

// Data that is no key file, or has no such group, leaves the defaults. Their application is false,
// so the entry is not shown, but it is still cached and still takes its id.
ParsedEntry Parse(const std::string& data) {
    ParsedEntry e;
    GKeyFile* keys = g_key_file_new();
    if (g_key_file_load_from_data(keys, data.data(), data.size(), G_KEY_FILE_NONE, nullptr) &&
        g_key_file_has_group(keys, kGroup)) {
        e.application = Take(g_key_file_get_string(keys, kGroup, "Type", nullptr)) == "Application";
        e.hidden = g_key_file_get_boolean(keys, kGroup, "Hidden", nullptr);
        e.noDisplay = g_key_file_get_boolean(keys, kGroup, "NoDisplay", nullptr);
        e.tryExec = Take(g_key_file_get_string(keys, kGroup, "TryExec", nullptr));
        const std::string exec = Take(g_key_file_get_string(keys, kGroup, "Exec", nullptr));
        // Exec is split by shell quoting and its first word kept. A missing or empty Exec sets
        // neither field, so it does not by itself keep the entry out; one that cannot be split
        // does.
        if (!exec.empty()) {
            gchar** argv = nullptr;
            if (g_shell_parse_argv(exec.c_str(), nullptr, &argv, nullptr) && argv && argv[0])
                e.execProgram = argv[0];
            else
                e.execUnreadable = true;
            g_strfreev(argv);
        }
        e.onlyShowIn = TakeList(g_key_file_get_string_list(keys, kGroup, "OnlyShowIn", nullptr, nullptr));
        e.notShowIn = TakeList(g_key_file_get_string_list(keys, kGroup, "NotShowIn", nullptr, nullptr));
        gchar* name = g_key_file_get_locale_string(keys, kGroup, "Name", nullptr, nullptr);
        e.name = name ? Take(name) : "Unnamed";
        e.categories = Take(g_key_file_get_string(keys, kGroup, "Categories", nullptr));
        e.workDir = Take(g_key_file_get_string(keys, kGroup, "Path", nullptr));
    }
    g_key_file_free(keys);
    return e;
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    for (const std::string& x : list)
        if (x == s)
            return true;
    return false;
}

// As the desktop decides it: the first of the current desktops that either
// list names wins; with none named, an entry with OnlyShowIn is not shown.
bool ForThisDesktop(const ParsedEntry& e, const std::vector<std::string>& desktops) {
    // With the desktops A and B, an entry that has NotShowIn=A and OnlyShowIn=B is not shown: A is
    // asked first and decides.
    for (const std::string& d : desktops) {
        if (Contains(e.onlyShowIn, d))
            return true;
        if (Contains(e.notShowIn, d))
            return false;
    }
    return e.onlyShowIn.empty();
}

// The state of one walk. old refers to the caller's cache, which must stay unchanged until the
// walk is over. next receives just the entries met this time, so files that are gone drop out of
// the cache.
struct Walk {
    const MenuFolderLimits& limits;
    const MenuFileCache& old;
    MenuFileCache next;
    MenuRead read;
    std::set<std::pair<dev_t, ino_t>> entered;
    std::unordered_set<std::string> ids;
    std::map<std::string, bool> programs;  // found on PATH, for this walk
    std::vector<std::string> desktops;
    int files = 0;

    // Looks each program up once per walk. The answers are not kept for the next walk, since a
    // program can come or go without its entry changing.
    bool Found(const std::string& program) {
        auto it = programs.find(program);
        if (it == programs.end())
            it = programs.emplace(program, Take(g_find_program_in_path(program.c_str())) != "").first;
        return it->second;
    }

    // Judged on every walk, for cached entries too: the programs found and the current desktops
    // are not part of a file's stamp.
    bool Shown(const ParsedEntry& e) {
        if (!e.application || e.hidden || e.noDisplay || e.execUnreadable)
            return false;
        if ((!e.tryExec.empty() && !Found(e.tryExec)) || (!e.execProgram.empty() && !Found(e.execProgram)))
            return false;
        return ForThisDesktop(e, desktops);
    }
};

void TakeEntry(Walk& w, int folder, const std::string& path, const char* name, const std::string& id,
               const struct stat& st) {
    // The first of an id wins, shown or not: a Hidden entry of the user's
    // hides the system's of that id, which is then not even read.
    if (w.ids.count(id))
        return;
    const FileStamp stamp = StampOf(st);
    const std::string file = path + "/" + name;
    const ParsedEntry* parsed = nullptr;
    auto known = w.old.byPath.find(file);
    // The cached form is used when the whole stamp is equal. The pointer into next stays valid
    // because a std::map does not move its elements.
    if (known != w.old.byPath.end() && known->second.first == stamp) {
        parsed = &w.next.byPath.emplace(file, known->second).first->second.second;
    } else {
        struct stat opened;
        const std::optional<std::string> data = ReadRegularFileAt(folder, name, w.limits.maxFileBytes, &opened);
        // Only a regular file is an entry; a FIFO or device of that name
        // takes no id, and a file that changed meanwhile is read next time.
        if (!data)
            return;
        ++w.read.filesRead;
        // Stored under the stamp taken from the opened file, not the one from the folder listing.
        // If the file was replaced in between, the stamp still belongs to the data that was read.
        parsed = &w.next.byPath.emplace(file, std::make_pair(StampOf(opened), Parse(*data))).first->second.second;
    }
    // The id is taken before Shown is asked, which is what lets an entry that is not shown hide
    // later ones of its id.
    w.ids.insert(id);
    if (!w.Shown(*parsed))
        return;
    if (std::optional<ShownEntry> shown = ShownEntryOf(file, parsed->name, parsed->categories, parsed->workDir))
        w.read.shown.push_back(std::move(*shown));
}

// Takes over the descriptor folder and closes it on every path: directly before fdopendir has
// succeeded, through closedir after that.
void WalkFolder(Walk& w, int folder, const std::string& path, const std::string& idPrefix, int depth) {
    struct stat st;
    // Device and inode identify the folder whatever path led here, so a second way in, through a
    // link or a repeated root, ends at once.
    if (fstat(folder, &st) != 0 || !w.entered.insert({st.st_dev, st.st_ino}).second) {
        close(folder);
        return;
    }
    if (static_cast<int>(w.read.folders.size()) >= w.limits.maxFolders) {
        w.read.cut = true;
        close(folder);
        return;
    }
    w.read.folders.push_back(path);
    DIR* dir = fdopendir(folder);
    if (!dir) {
        close(folder);
        return;
    }
    // Subfolders wait until the folder's own files are done. So a-b.desktop here wins over
    // a/b.desktop, whose id is also a-b.desktop.
    std::vector<std::string> subfolders;
    while (dirent* d = readdir(dir)) {
        const char* name = d->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // Follows links: a link to an entry is an entry. One that leads in
        // a circle gives ELOOP, and a folder entered before is not again.
        if (fstatat(dirfd(dir), name, &st, 0) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            subfolders.emplace_back(name);
        } else if (S_ISREG(st.st_mode) && EndsWithDesktop(name)) {
            // Counts every desktop file met, cached or not, and over all roots together.
            if (w.files >= w.limits.maxFiles) {
                w.read.cut = true;
                break;
            }
            ++w.files;
            TakeEntry(w, dirfd(dir), path, name, idPrefix + name, st);
        }
    }
    // A root has depth 0, so a maxDepth of 8 allows eight levels below it. Folders deeper down are
    // left out and reported through cut.
    if (depth < w.limits.maxDepth) {
        for (const std::string& sub : subfolders) {
            // Opened relative to the folder in hand, which therefore stays open during the
            // recursion. O_DIRECTORY makes the call fail if something else has taken the name
            // since the listing.
            const int fd = openat(dirfd(dir), sub.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                WalkFolder(w, fd, path + "/" + sub, idPrefix + sub + "-", depth + 1);
        }
    } else if (!subfolders.empty()) {
        w.read.cut = true;
    }
    closedir(dir);
}

}  // namespace

// ctime is compared as well because a program can set mtime back after changing a file; device and
// inode tell a replaced file from the old one.
bool FileStamp::operator==(const FileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

std::vector<std::string> MenuRoots() {
    std::vector<std::string> roots{std::string(g_get_user_data_dir()) + "/applications"};
    for (const gchar* const* d = g_get_system_data_dirs(); *d; ++d)
        roots.push_back(std::string(*d) + "/applications");
    return roots;
}

MenuRead ReadMenuFolders(const std::vector<std::string>& roots, MenuFileCache* cache,
                         const MenuFolderLimits& limits) {
    // The values follow the order of Walk's fields. cache must not be null, but may be empty, and
    // then every entry is read.
    Walk w{limits, *cache, {}, {}, {}, {}, {}, {}, 0};
    if (const char* current = g_getenv("XDG_CURRENT_DESKTOP"))
        for (const std::string& d : TakeList(g_strsplit(current, ":", -1)))
            if (!d.empty())
                w.desktops.push_back(d);
    for (const std::string& root : roots) {
        const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            w.read.absent.push_back(root);
            continue;
        }
        WalkFolder(w, fd, root, "", 0);
    }
    *cache = std::move(w.next);
    // The move is written out because read is a member of w, and returning a member would
    // otherwise copy it.
    return std::move(w.read);
}

std::optional<std::string> ReadRegularFileAt(int folder, const char* name, std::size_t maxBytes, struct stat* st) {
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer, and
    // is then seen for what it is.
    const int fd = openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> data;
    // Type and size are asked of the open descriptor, so they hold for the very file that is read,
    // even if its name now leads elsewhere. The same call fills st for the caller.
    if (fstat(fd, st) == 0 && S_ISREG(st->st_mode) && static_cast<std::size_t>(st->st_size) <= maxBytes) {
        std::string text(static_cast<std::size_t>(st->st_size), '\0');
        std::size_t done = 0;
        bool failed = false;
        // Reads no further than the size fstat gave, so a file that grows meanwhile cannot pass
        // maxBytes.
        while (done < text.size()) {
            const ssize_t n = read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failed = n < 0;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // A file that shrank meanwhile is taken as far as it went.
        text.resize(done);
        if (!failed)
            data = std::move(text);
    }
    close(fd);
    return data;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    struct stat st;
    // AT_FDCWD resolves a relative path from the working directory; an absolute path ignores it.
    return ReadRegularFileAt(AT_FDCWD, path.c_str(), maxBytes, &st);
}

}  // namespace qorn_shell
