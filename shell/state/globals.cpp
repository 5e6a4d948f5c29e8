/*
 * Defines the process-wide group record and text buffer, and returns both to their starting state.
 */
#include "shell/state/group_state.h"

#include "platform/icons/icons.h"

namespace qorn {

Globals g;
char g_textBuffer[kTextBufferSize];

void ResetGlobals() {
    // Destroyed first, because the assignment below overwrites the handle.
    if (g.group.groupItem.hIcon)
        platform::DestroyIcon(g.group.groupItem.hIcon);
    g = Globals{};
    g.group.selection = -1;
    g_textBuffer[0] = '\0';
}

}  // namespace qorn
