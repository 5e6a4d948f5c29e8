// Start of the program: the choice of the group, the hand-over to a window
// that already shows it, and the message loop.
#pragma once

#include <string>

#include "platform/windef.h"

namespace qorn {

int WinMain(platform::HINSTANCE instance, platform::HINSTANCE prevInstance, const char* cmdLine,
            int cmdShow);
platform::HWND CreateGroupWindow(int cmdShow);
// The group's description and icon from section Group of its file, into
// g.group.groupItem; the description defaults to the group's name.
void LoadGroupDescription();
// "NAME - Description", the group window's title.
std::string GroupWindowCaption();
// The icon cell and where an item draws its icon and caption in it.
void SetUpCellMetrics();
// Registers the "Qorn" class; false when that fails.
bool RegisterGroupWindowClass(platform::HINSTANCE instance);
// After a claim that found the group's file held by another instance:
// restores and activates that instance's group window; true when it has one.
bool HandOverToOpenGroup();

}  // namespace qorn
