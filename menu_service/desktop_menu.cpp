// The menu is what GIO lists: desktop entries of $XDG_DATA_HOME and
// $XDG_DATA_DIRS, the first of one id on that path winning, without those
// that are Hidden, fail their TryExec, have NoDisplay or are not for this
// desktop (OnlyShowIn, NotShowIn against $XDG_CURRENT_DESKTOP).
#include "menu_service/desktop_menu.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

// After our headers: GLib defines TRUE and FALSE as macros.
#include <gio/gdesktopappinfo.h>

namespace qorn_shell {

namespace {

// A line's fields are split at commas and its command line at blanks: an
// entry whose file name holds one of these could not be started from it.
bool UsableInLine(const char* path) {
    for (const char* p = path; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == ' ' || c == ',' || c == '"')
            return false;
    }
    return true;
}

// A field after the second is split at commas only.
bool FitsField(const char* value) {
    for (const char* p = value; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == ',')
            return false;
    }
    return true;
}

// The name is the line's first field, ended by a double quote; a quote in
// it becomes an apostrophe and a line break a blank.
std::string NameForLine(const char* name) {
    std::string out;
    for (const char* p = name; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        out += c == '"' ? '\'' : (c < 0x20 || c == 0x7F ? ' ' : *p);
    }
    return out;
}

bool HasCategory(const char* categories, const char* wanted) {
    if (!categories)
        return false;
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

namespace {

// What a group reply needs of one entry that the menu shows.
struct ShownEntry {
    std::string line;        // the reply's line for it
    std::string categories;  // Categories, as written
};

struct MenuCache {
    std::vector<ShownEntry> entries;
    bool valid = false;
    bool watching = false;
};

MenuCache& Cache() {
    static MenuCache cache;
    return cache;
}

void OnMenuChanged(GAppInfoMonitor*, gpointer) { Cache().valid = false; }

// Reading every entry costs far more than a request may take, so the menu is
// read once and again only when GIO reports that it changed (or qorn-shell
// wrote to it).
const std::vector<ShownEntry>& ShownEntries() {
    MenuCache& cache = Cache();
    if (cache.valid)
        return cache.entries;
    cache.entries.clear();
    GList* all = g_app_info_get_all();
    for (GList* l = all; l; l = l->next) {
        GAppInfo* info = G_APP_INFO(l->data);
        if (!G_IS_DESKTOP_APP_INFO(info) || !g_app_info_should_show(info))
            continue;
        GDesktopAppInfo* desktop = G_DESKTOP_APP_INFO(info);
        const char* path = g_desktop_app_info_get_filename(desktop);
        const char* categories = g_desktop_app_info_get_categories(desktop);
        if (!path || !UsableInLine(path))
            continue;
        // The entry itself is the command and the icon: starting it and
        // drawing it follow the Desktop Entry rules, with all of its Exec,
        // Terminal and Icon. Its Path travels as the working directory,
        // which a started item passes on and which would otherwise be
        // taken from the entry's own folder.
        gchar* workDir = g_desktop_app_info_get_string(desktop, "Path");
        const std::string dir = workDir && FitsField(workDir) ? workDir : "";
        g_free(workDir);
        cache.entries.push_back({"\"" + NameForLine(g_app_info_get_name(info)) + "\",\"" + path + "\"," + dir + "," +
                                     path + ",0,0,0,0,0\r\n",
                                 categories ? categories : ""});
    }
    g_list_free_full(all, g_object_unref);
    // The monitor reports changes once the menu has been read.
    if (!cache.watching) {
        g_signal_connect(g_app_info_monitor_get(), "changed", G_CALLBACK(OnMenuChanged), nullptr);
        cache.watching = true;
    }
    cache.valid = true;
    return cache.entries;
}

}  // namespace

void PrepareMenu() { ShownEntries(); }

void ForgetMenu() { Cache().valid = false; }

std::optional<std::string> GroupText(const std::string& groupName) {
    const MenuGroup* group = FindMenuGroup(groupName);
    if (!group)
        return std::nullopt;
    std::string lines;
    int count = 0;
    for (const ShownEntry& e : ShownEntries()) {
        const char* categories = e.categories.c_str();
        if (*group->category ? InGroup(*group, categories) : !InAnyMainGroup(categories)) {
            lines += e.line;
            ++count;
        }
    }
    return "\"" + std::string(group->name) + "\"," + std::to_string(count) + "\r\n" + lines;
}

}  // namespace qorn_shell
