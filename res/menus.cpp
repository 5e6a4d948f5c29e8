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
using platform::Translatable;

namespace {

// Inner menus stand above the menus that open them, because a popup entry names its submenu's
// array. The text after \t only shows the key; the key itself works through kAccelerators, so the
// two must change together.
constexpr MenuEntry kNewMenu[] = {
    {MF_STRING, IDM_NEWITEM, Translatable("GroupWindow", "&Item\tIns")},
    {MF_STRING, IDM_COPYFROMSHELL, Translatable("GroupWindow", "&Copy from Shell")},
    {MF_STRING, IDM_NEWGROUP, Translatable("GroupWindow", "&Group")},
};

// A popup entry carries command 0, since choosing it opens its submenu and sends no command.
// Separators carry 0 and no text. The letter after & is distinct within each menu, so that one
// keystroke picks one entry.
constexpr MenuEntry kFileMenu[] = {
    {MF_POPUP, 0, Translatable("GroupWindow", "&New"), kNewMenu},
    {MF_STRING, IDM_OPEN, Translatable("GroupWindow", "&Open\tEnter")},
    {MF_STRING, IDM_PROPERTIES, Translatable("GroupWindow", "&Properties...\tAlt+Enter")},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_DELETE, Translatable("GroupWindow", "&Delete\tDel")},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_COPYTOSHELL, Translatable("GroupWindow", "&Copy to Shell")},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_EXIT, Translatable("GroupWindow", "E&xit\tCtrl+Q")},
};

constexpr MenuEntry kEditMenu[] = {
    {MF_STRING, IDM_CUT, Translatable("GroupWindow", "Cu&t\tCtrl+X")},
    {MF_STRING, IDM_COPY, Translatable("GroupWindow", "&Copy\tCtrl+C")},
    {MF_STRING, IDM_PASTE, Translatable("GroupWindow", "&Paste\tCtrl+V")},
};

// The order shown is not the order of the OnUse values: Minimize stands first, yet its command 303
// is IDM_ONUSE_MOVEBACK (301) plus 2, and kMinimize is 2. A choice is therefore told by its
// command number, not by its place here.
constexpr MenuEntry kOnUseMenu[] = {
    {MF_STRING, IDM_ONUSE_MINIMIZE, Translatable("GroupWindow", "&Minimize")},
    {MF_STRING, IDM_ONUSE_SHUTDOWN, Translatable("GroupWindow", "&Shutdown")},
    {MF_STRING, IDM_ONUSE_STAYINFRONT, Translatable("GroupWindow", "Stay in &Front")},
    {MF_STRING, IDM_ONUSE_MOVEBACK, Translatable("GroupWindow", "Move &Back")},
};

constexpr MenuEntry kOptionsMenu[] = {
    {MF_POPUP, 0, Translatable("GroupWindow", "On &Use"), kOnUseMenu},
    {MF_STRING, IDM_AUTHORIZATION, Translatable("GroupWindow", "&Authorization")},
    {MF_STRING, IDM_DESCRIPTION, Translatable("GroupWindow", "&Description")},
};

constexpr MenuEntry kHelpMenu[] = {
    {MF_STRING, IDM_HELPCONTENTS, Translatable("GroupWindow", "&Contents\tF1")},
    {MF_STRING, IDM_HELPSEARCH, Translatable("GroupWindow", "&Search for Help on...")},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_HELPONHELP, Translatable("GroupWindow", "&How to Use Help")},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_ABOUT, Translatable("GroupWindow", "&About")},
};

constexpr MenuEntry kMainMenu[] = {
    {MF_POPUP, 0, Translatable("GroupWindow", "&File"), kFileMenu},
    {MF_POPUP, 0, Translatable("GroupWindow", "&Edit"), kEditMenu},
    {MF_POPUP, 0, Translatable("GroupWindow", "&Options"), kOptionsMenu},
    {MF_POPUP | MF_HELP, 0, Translatable("GroupWindow", "&Help"), kHelpMenu},
};

// FVIRTKEY makes the key field a virtual-key code instead of a character, so Caps Lock does not
// matter.
constexpr platform::BYTE VIRT = platform::FVIRTKEY;
constexpr platform::BYTE ALT = platform::FVIRTKEY | platform::FALT;
// Letters used with this must be capitals, as virtual-key codes of letters equal their uppercase
// ASCII values: 'q' is 0x71, which is VK_F2.
constexpr platform::BYTE CTRL = platform::FVIRTKEY | platform::FCONTROL;

// Enter stands here twice, told apart by its modifiers: alone it opens, with Alt it shows the
// properties. The arrow, Home, End and page commands have no menu entry.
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
    {'X', IDM_CUT, CTRL},
    {'C', IDM_COPY, CTRL},
    {'V', IDM_PASTE, CTRL},
};

}  // namespace

// The menu's texts are translated with the group window's own.
constexpr platform::MenuResource kMenuArray[] = {{IDR_MAINMENU, kMainMenu, "GroupWindow"}};
// The number may equal the menu's, 1, because menus and accelerators are kept in separate tables.
constexpr platform::AccelResource kAccelArray[] = {{IDR_ACCELERATORS, kAccelerators}};

// The extern declarations in res/menus.h give these const spans external linkage; without that
// include res/resources.cpp could not link to them.
const std::span<const platform::MenuResource> kMenus = kMenuArray;
const std::span<const platform::AccelResource> kAcceleratorTables = kAccelArray;

}  // namespace qorn
