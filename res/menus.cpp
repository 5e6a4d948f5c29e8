// Menu resource 1, the group window's menu, and accelerator table 1.
#include "res/menus.h"

#include "res/resource_ids.h"

namespace qorn {

using platform::AccelEntry;
using platform::MenuEntry;
using platform::MF_HELP;
using platform::MF_POPUP;
using platform::MF_SEPARATOR;
using platform::MF_STRING;

namespace {

constexpr MenuEntry kNewMenu[] = {
    {MF_STRING, IDM_NEWITEM, "&Item\tIns"},
    {MF_STRING, IDM_COPYFROMSHELL, "&Copy from Shell"},
    {MF_STRING, IDM_NEWGROUP, "&Group"},
};

constexpr MenuEntry kFileMenu[] = {
    {MF_POPUP, 0, "&New", kNewMenu},
    {MF_STRING, IDM_OPEN, "&Open\tEnter"},
    {MF_STRING, IDM_PROPERTIES, "&Properties...\tAlt+Enter"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_DELETE, "&Delete\tDel"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_COPYTOSHELL, "&Copy to Shell"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_EXIT, "E&xit\tCtrl+Q"},
};

constexpr MenuEntry kOnUseMenu[] = {
    {MF_STRING, IDM_ONUSE_MINIMIZE, "&Minimize"},
    {MF_STRING, IDM_ONUSE_SHUTDOWN, "&Shutdown"},
    {MF_STRING, IDM_ONUSE_STAYINFRONT, "Stay in &Front"},
    {MF_STRING, IDM_ONUSE_MOVEBACK, "Move &Back"},
};

constexpr MenuEntry kOptionsMenu[] = {
    {MF_POPUP, 0, "On &Use", kOnUseMenu},
    {MF_STRING, IDM_AUTHORIZATION, "&Authorization"},
    {MF_STRING, IDM_DESCRIPTION, "&Description"},
};

constexpr MenuEntry kHelpMenu[] = {
    {MF_STRING, IDM_HELPCONTENTS, "&Contents\tF1"},
    {MF_STRING, IDM_HELPSEARCH, "&Search for Help on..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_HELPONHELP, "&How to Use Help"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_ABOUT, "&About"},
};

constexpr MenuEntry kMainMenu[] = {
    {MF_POPUP, 0, "&File", kFileMenu},
    {MF_POPUP, 0, "&Options", kOptionsMenu},
    {MF_POPUP | MF_HELP, 0, "&Help", kHelpMenu},
};

constexpr platform::BYTE VIRT = platform::FVIRTKEY;
constexpr platform::BYTE ALT = platform::FVIRTKEY | platform::FALT;
constexpr platform::BYTE CTRL = platform::FVIRTKEY | platform::FCONTROL;

constexpr AccelEntry kAccelerators[] = {
    {platform::VK_RETURN, IDM_OPEN, VIRT},
    {platform::VK_INSERT, IDM_NEWITEM, VIRT},
    {platform::VK_DELETE, IDM_DELETE, VIRT},
    {platform::VK_RETURN, IDM_PROPERTIES, ALT},
    {platform::VK_LEFT, IDM_LEFT, VIRT},
    {platform::VK_UP, IDM_UP, VIRT},
    {platform::VK_RIGHT, IDM_RIGHT, VIRT},
    {platform::VK_DOWN, IDM_DOWN, VIRT},
    {platform::VK_HOME, IDM_FIRST, VIRT},
    {platform::VK_END, IDM_LAST, VIRT},
    {platform::VK_PRIOR, IDM_PAGEUP, VIRT},
    {platform::VK_NEXT, IDM_PAGEDOWN, VIRT},
    {platform::VK_F1, IDM_HELPCONTENTS, VIRT},
    {'Q', IDM_EXIT, CTRL},
};

}  // namespace

constexpr platform::MenuResource kMenuArray[] = {{IDR_MAINMENU, kMainMenu}};
constexpr platform::AccelResource kAccelArray[] = {{IDR_ACCELERATORS, kAccelerators}};

const std::span<const platform::MenuResource> kMenus = kMenuArray;
const std::span<const platform::AccelResource> kAcceleratorTables = kAccelArray;

}  // namespace qorn
