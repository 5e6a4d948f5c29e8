#include "menu_service/desktop_menu.h"

#include <cstring>
#include <strings.h>

namespace qorn_shell {

namespace {

// A line's fields are split at commas and its command line at blanks: an
// entry whose file name holds one of these could not be started from it.
bool UsableInLine(const std::string& path) {
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F || c == ' ' || c == ',' || c == '"')
            return false;
    return true;
}

// A field after the second is split at commas only.
bool FitsField(const std::string& value) {
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7F || c == ',')
            return false;
    return true;
}

// The name is the line's first field, ended by a double quote; a quote in
// it becomes an apostrophe and a line break a blank.
std::string NameForLine(const std::string& name) {
    std::string out;
    for (char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        out += c == '"' ? '\'' : (c < 0x20 || c == 0x7F ? ' ' : ch);
    }
    return out;
}

bool HasCategory(const char* categories, const char* wanted) {
    const std::size_t n = std::strlen(wanted);
    for (const char* p = categories; *p;) {
        const char* end = std::strchr(p, ';');
        const std::size_t len = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        if (len == n && std::strncmp(p, wanted, n) == 0)
            return true;
        if (!end)
            break;
        p = end + 1;
    }
    return false;
}

// Audio and Video alone also count as multimedia, as menus file them.
bool InGroup(const MenuGroup& group, const char* categories) {
    if (std::strcmp(group.category, "AudioVideo") == 0)
        return HasCategory(categories, "AudioVideo") || HasCategory(categories, "Audio") ||
               HasCategory(categories, "Video");
    return HasCategory(categories, group.category);
}

bool InAnyMainGroup(const char* categories) {
    for (const MenuGroup& g : MenuGroups())
        if (*g.category && InGroup(g, categories))
            return true;
    return false;
}

}  // namespace

const std::vector<MenuGroup>& MenuGroups() {
    static const std::vector<MenuGroup> groups = {
        {"Accessories", "Utility"}, {"Development", "Development"}, {"Education", "Education"},
        {"Games", "Game"},          {"Graphics", "Graphics"},       {"Internet", "Network"},
        {"Multimedia", "AudioVideo"}, {"Office", "Office"},         {"Science", "Science"},
        {"Settings", "Settings"},   {"System", "System"},           {"Other", ""},
    };
    return groups;
}

const MenuGroup* FindMenuGroup(const std::string& name) {
    for (const MenuGroup& g : MenuGroups())
        if (strcasecmp(g.name, name.c_str()) == 0)
            return &g;
    return nullptr;
}

std::string GroupListText() {
    std::string text;
    for (const MenuGroup& g : MenuGroups())
        text += std::string(g.name) + "\r\n";
    return text;
}

std::optional<ShownEntry> ShownEntryOf(const std::string& file, const std::string& name,
                                       const std::string& categories, const std::string& workDir) {
    if (!UsableInLine(file))
        return std::nullopt;
    // Starting and drawing the entry follow the Desktop Entry rules, with
    // all of its Exec, Terminal and Icon. Its Path travels as the working
    // directory, which a started item passes on and which would otherwise
    // be taken from the entry's own folder.
    const std::string dir = FitsField(workDir) ? workDir : "";
    return ShownEntry{"\"" + NameForLine(name) + "\",\"" + file + "\"," + dir + "," + file + ",0,0,0,0,0\r\n",
                      categories};
}

std::string GroupText(const MenuGroup& group, const std::vector<ShownEntry>& entries) {
    std::string lines;
    int count = 0;
    for (const ShownEntry& e : entries) {
        const char* categories = e.categories.c_str();
        if (*group.category ? InGroup(group, categories) : !InAnyMainGroup(categories)) {
            lines += e.line;
            ++count;
        }
    }
    return "\"" + std::string(group.name) + "\"," + std::to_string(count) + "\r\n" + lines;
}

}  // namespace qorn_shell
