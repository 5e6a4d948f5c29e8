// The desktop's application menu as qorn-shell serves it: one group per main
// category of the desktop entries that the menu shows, and the texts that
// answer a request for the group list and for one group.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qorn_shell {

struct MenuGroup {
    const char* name;      // as the groups are listed: "Games"
    const char* category;  // the main category it stands for; "" for Other
};

// Accessories, Development, ..., Other, in that order.
const std::vector<MenuGroup>& MenuGroups();
// The group of that name, whatever its case.
const MenuGroup* FindMenuGroup(const std::string& name);

// One group name per line.
std::string GroupListText();

// What a group reply needs of one entry that the menu shows.
struct ShownEntry {
    std::string line;        // the reply's line for it
    std::string categories;  // Categories, as written
};

// The entry's line: "Name","file",directory,file,x,y,icon index,hot key,
// minimised, the entry itself being the command and the icon. None when its
// file name holds what the line's fields cannot carry.
std::optional<ShownEntry> ShownEntryOf(const std::string& file, const std::string& name,
                                       const std::string& categories, const std::string& workDir);

// A first line naming the group, then one line per entry in it.
std::string GroupText(const MenuGroup& group, const std::vector<ShownEntry>& entries);

}  // namespace qorn_shell
