// The applications folders read so that no file in them can hold the
// reader up or send it round in circles: only regular files are opened, and
// without waiting (a FIFO or a device named *.desktop is passed over, never
// waited on), each folder is entered once however many links lead to it,
// and the walk stops at a depth and at a count of folders and files.
#pragma once

#include <cstddef>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

#include "menu_service/desktop_menu.h"

namespace qorn_shell {

struct MenuFolderLimits {
    int maxDepth = 8;                     // folders below each applications folder
    int maxFolders = 1000;                // entered in one walk, all roots together
    int maxFiles = 50000;                 // desktop entries looked at in one walk
    std::size_t maxFileBytes = 1 << 20;   // a larger entry is passed over
};

// What a walk keeps of an entry between walks, so that a walk after a
// change reads only the files that changed.
struct ParsedEntry {
    bool application = false;  // a key file with a Desktop Entry of Type Application
    bool hidden = false;
    bool noDisplay = false;
    std::string tryExec;
    std::string execProgram;   // Exec's first word; empty when Exec is
    bool execUnreadable = false;
    std::vector<std::string> onlyShowIn, notShowIn;
    std::string name;          // in the user's language
    std::string categories;
    std::string workDir;       // Path
};

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    bool operator==(const FileStamp& o) const;
};

struct MenuFileCache {
    std::map<std::string, std::pair<FileStamp, ParsedEntry>> byPath;
};

// What one walk found.
struct MenuRead {
    std::vector<ShownEntry> shown;      // the entries the menu shows, the first of each id
    std::vector<std::string> folders;   // every folder entered
    std::vector<std::string> absent;    // roots that are not there
    bool cut = false;                   // a limit was reached, and the rest left out
    int filesRead = 0;                  // read (not taken from the cache) in this walk
};

// The menu's folders in their order: $XDG_DATA_HOME/applications, then
// those of $XDG_DATA_DIRS.
std::vector<std::string> MenuRoots();

// Walks the roots in order, the first entry of one id winning (an entry
// under sub/ has the id sub-name.desktop), and keeps what entries are
// shown by the desktop's rules: Type Application, TryExec and Exec's
// program found, neither Hidden nor NoDisplay, OnlyShowIn and NotShowIn
// against $XDG_CURRENT_DESKTOP. `cache` is read and replaced.
MenuRead ReadMenuFolders(const std::vector<std::string>& roots, MenuFileCache* cache,
                         const MenuFolderLimits& limits = {});

// The whole of a regular file of at most `maxBytes`, opened without
// waiting; none for anything else (a FIFO, a device, a folder, a file too
// large or unreadable).
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes);
std::optional<std::string> ReadRegularFileAt(int folder, const char* name, std::size_t maxBytes, struct stat* st);

}  // namespace qorn_shell
