// The record behind every item of a group, and the operations through which
// records are made, copied, freed and replaced, and find their icon.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/windef.h"

namespace qorn {

using platform::HICON;
using platform::HCURSOR;
using platform::HWND;

// An item string is absent or a non-empty text: an empty text is never held
// as a present string.
using ItemString = std::optional<std::string>;

inline constexpr unsigned ITEMDRAG_BUTTONDOWN = 0x0001;  // left button down, capture held
inline constexpr unsigned ITEMDRAG_MOVING = 0x0002;      // being dragged

inline constexpr int kDescChars = 30;

// A text field's text in the group file beside the text the record took
// from it, kept where the two differ (a variable expanded, a description
// cut to its length): while the field still holds what it took, the save
// writes back what the file held, as the user wrote it.
struct FileText {
    std::string written;
    std::string taken;
};

struct ProgramItem {
    // Caption: at most 30 characters, each up to 4 bytes of UTF-8.
    char szDesc[kDescChars * 4 + 1] = {};
    ItemString szFilespec;             // program or document, as given
    ItemString szCmdArg;               // arguments
    ItemString szWorkDir;              // working directory
    int bRunMinimized = 0;             // start minimised and without activation
    ItemString szIconModule;           // icon file; absent: szFilespec
    int nIconIndex = 0;                // icon within szIconModule
    HICON hIcon = nullptr;             // owned: destroyed with the record
    HCURSOR hDragCursor = nullptr;     // owned: only while dragging
    unsigned uDragState = 0;           // ITEMDRAG_ bits
    // By the field's key in the group file ("szCmdArg").
    std::map<std::string, FileText, std::less<>> fileTexts;
};

// A record is referred to by its address; the item window keeps it in its
// extra bytes.
using HITEM = ProgramItem*;

ItemString MakeItemString(const std::string& text);
inline const char* ItemText(const ItemString& s) { return s ? s->c_str() : ""; }

// Copies text into szDesc, cut to 30 characters without splitting a
// UTF-8 character.
void SetItemDesc(ProgramItem* item, const std::string& text);

HICON ExtractIconAt(const ItemString& module, int index);
HICON ResolveItemIcon(const ItemString& iconModule, int iconIndex, const ItemString& filespec);

// Every record is allocated here, so that a test can make any allocation
// fail. AllocateProgramItem tells nobody: the load of a group reports the
// whole position. NewProgramItem says "Out of Memory" over the owner.
HITEM AllocateProgramItem();
HITEM NewProgramItem(HWND owner);
HITEM CloneProgramItem(HWND itemWindow);
void FreeProgramItem(HITEM item);
void ReplaceItemRecord(HWND itemWindow, HITEM item);

// The record an item window owns.
HITEM ItemOfWindow(HWND itemWindow);

}  // namespace qorn
