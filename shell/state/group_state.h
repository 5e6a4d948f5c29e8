// The one open group of this process and the values that live beside it for
// the whole run. Start-up clears it; everything else reads and changes it.
#pragma once

#include <string>
#include <vector>

#include "items/record/program_item.h"
#include "platform/windef.h"
#include "res/program_names.h"

namespace qorn {

using platform::HACCEL;
using platform::HINSTANCE;
using platform::RECT;

inline constexpr int kMaxItems = 64;
inline constexpr int kGroupNameChars = 8;
// The bar that marks where a dragged item would go, at the left edge of
// that cell.
inline constexpr int kDropMarkWidth = 3;

enum OnUse : short { kMoveBack = 0, kStayInFront = 1, kMinimize = 2, kShutdown = 3 };

// AuthorityFlags: which item operations ask for the group's password.
inline constexpr unsigned AUTH_CREATION = 1;
inline constexpr unsigned AUTH_LAUNCH = 2;
inline constexpr unsigned AUTH_DELETION = 4;
inline constexpr unsigned AUTH_PROPERTY = 8;

struct GroupState {
    short count = 0;        // items in the ItemTable
    short rows = 0;         // grid rows needed for count items
    short columns = 0;      // cells per row, at least 1 once laid out
    short selection = -1;   // index of the selected item, -1 for none
    short topRow = 0;       // first row shown; the scroll position
    short visibleRows = 0;  // whole rows that fit in the client area
    short modified = 0;     // items or settings changed since the last save
    short nOnUse = 0;       // OnUse choice, 0 to 3
    std::string szPassword; // stored password value; empty: no password
    unsigned short uAuthority = 0;           // AuthorityFlags
    // normalised group name: kGroupNameChars characters of up to 4 bytes each
    char groupName[kGroupNameChars * 4 + 1] = {};
    ProgramItem groupItem;  // the group's description and icon only
};

struct Globals {
    GroupState group;
    HINSTANCE instance = nullptr;
    int cellWidth = 0;   // icon cell, the system's icon spacing
    int cellHeight = 0;
    int iconLeft = 0;    // where an item window draws its icon
    int iconTop = 2;
    RECT captionRect;    // where an item window draws its caption
    int lastItemId = -1; // highest item control id in use
    HWND groupWindow;
    HACCEL accelerators = nullptr;
    HWND items[kMaxItems] = {};  // the ItemTable, in display order
    std::string groupFilePath;   // full path of the group file
    // The group file was read to its end. A window closed while a load
    // message was up holds part of the group, and must not save it.
    bool groupLoaded = false;
    bool askingReload = false;   // the window asks whether to take the group file's new version
    std::string keptCopy;        // meanwhile: where the window's own version is kept beside the file
    // Items dropped or moved since the group file was last read or written.
    // They leave `modified` alone (the next save writes them anyway), but a
    // reload of the file would lose them, so it asks first as for `modified`.
    bool itemsChangedUnsaved = false;
    bool saveDue = false;        // the write of the group's changes is armed (its timer runs)
    // A write of the group's changes failed and the user was told why; the
    // next failures stay silent until a write succeeds again.
    bool saveFailureTold = false;
    bool groupShown = false;     // the group window was shown: its placement is worth keeping
    HWND dropTarget;             // the item that files dragged over the window would start; none
    int dropSlot = -1;           // where an item dragged over the window would go; -1 for nowhere
    // Position values of the group file past the 64 items shown; the save
    // writes them after the shown items so that they stay in the group.
    std::vector<std::string> unloadedPositions;
};

extern Globals g;

// Whether the window holds changes of the group that the group file has not.
inline bool HasUnsavedChanges() { return g.group.modified || g.itemsChangedUnsaved; }

// The shared text buffer that messages are formatted in and profile values
// and window texts are read into.
inline constexpr int kTextBufferSize = 1024;
extern char g_textBuffer[kTextBufferSize];

// Clears the record for a new run (start-up, and tests between cases).
void ResetGlobals();

}  // namespace qorn
