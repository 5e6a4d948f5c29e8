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
// A first line naming the group, then one line per entry that the menu
// lists in it: "Name","command line",directory,icon path,x,y,icon index,
// hot key,minimised. None when there is no such group.
std::optional<std::string> GroupText(const std::string& groupName);

// Reads the menu now, so that the first request for a group need not.
void PrepareMenu();

// The menu is read again at the next request: after qorn-shell has added an
// entry to it.
void ForgetMenu();

}  // namespace qorn_shell
