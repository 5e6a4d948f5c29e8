// The shapes of the program's resources: menus, accelerator tables, dialog
// templates and built-in icons are constexpr tables, found by number.
#pragma once

#include <span>

#include "platform/windef.h"

namespace platform {

// Marks a text of a table that the user reads: it stays English in the
// table, and the platform translates it (platform/text/translate.h) with
// the context the table names when it turns the table into a menu or a
// dialog. The context written here is the table's, so that the catalogue
// finds the text where the platform asks for it.
constexpr const char* Translatable(const char* context, const char* english) { return english; }

struct MenuEntry {
    UINT flags = MF_STRING;  // MF_STRING, MF_SEPARATOR, MF_POPUP, MF_HELP, ...
    UINT id = 0;
    const char* text = nullptr;
    std::span<const MenuEntry> popup{};
};

struct MenuResource {
    ResourceId id;
    std::span<const MenuEntry> items;
    const char* textContext = nullptr;  // of its Translatable texts
};

struct AccelEntry {
    WORD key;    // virtual key
    WORD cmd;    // command id
    BYTE flags;  // FVIRTKEY, FALT, FCONTROL, FSHIFT
};

struct AccelResource {
    ResourceId id;
    std::span<const AccelEntry> entries;
};

// Control classes of dialog templates.
inline constexpr const char* kButtonClass = "Button";
inline constexpr const char* kEditClass = "Edit";
inline constexpr const char* kStaticClass = "Static";
inline constexpr const char* kListBoxClass = "ListBox";
inline constexpr const char* kComboBoxClass = "ComboBox";

struct DialogItemTemplate {
    const char* className;
    const char* text;
    int id;
    DWORD style;  // WS_ and control styles
    short x, y, cx, cy;  // dialog units
};

struct DialogTemplate {
    ResourceId id;
    const char* caption;
    DWORD style;  // DS_MODALFRAME | WS_CAPTION | WS_SYSMENU ...
    short x, y, cx, cy;  // dialog units
    const char* fontName;
    int pointSize;
    std::span<const DialogItemTemplate> items;
    const char* textContext = nullptr;  // of its Translatable texts
};

// A built-in icon: a file compiled into the program (a Qt resource path,
// ":/icons/..."), SVG or PNG. The icons of the program's own file are these,
// in order: ExtractIcon(own file, i) gives icons[i].
struct IconResource {
    ResourceId id;
    const char* path;
    const char* name = nullptr;  // what a screen reader calls it (Translatable, context "Icons")
};

struct Resources {
    std::span<const MenuResource> menus;
    std::span<const AccelResource> accelerators;
    std::span<const DialogTemplate> dialogs;
    std::span<const IconResource> icons;
    // The id that every dialog's Help button carries: F1 in a dialog presses
    // it. 0: dialogs have none.
    int helpButtonId = 0;
};

const MenuResource* FindMenuResource(ResourceId id);
const AccelResource* FindAccelResource(ResourceId id);
const DialogTemplate* FindDialogTemplate(ResourceId id);

}  // namespace platform
