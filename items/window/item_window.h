// The item window: one grid cell that draws an item's icon and caption,
// reports clicks to the group window and carries the drag gesture.
#pragma once

#include <optional>
#include <string>

#include "items/record/program_item.h"
#include "platform/windef.h"

namespace qorn {

// Registers the "QornItem" class; false when that fails.
bool RegisterItemWindowClass(platform::HINSTANCE instance);

// The caption of an item without a description: its file's name without
// drive, directory and extension. Items made in the window and items read
// from a group file have always had their own rule for the letters, and
// stored groups show what the reader made, so both rules stay, side by side.
enum class CaptionRule {
    kNewItem,   // first letter upper case, the rest lower case
    kFileItem,  // the first character as written, the ASCII letters after it lower case
};
std::string DefaultCaption(const std::string& filespec, CaptionRule rule);

// The one way an item window is made, for new items and for those the
// group file holds. A new item takes the next free id; one read from the
// file keeps the id its section is named after. On success the window owns
// the record; on failure the caller still does.
HWND CreateItemWindow(HWND groupWindow, HITEM item, std::optional<int> sectionId = std::nullopt);
platform::LRESULT ItemWndProc(HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                              platform::LPARAM lParam);

}  // namespace qorn
