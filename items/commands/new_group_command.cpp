#include "items/commands/new_group_command.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "dialogs/authenticate_dialog.h"
#include "dialogs/create_group_dialog.h"
#include "items/window/item_window.h"
#include "items/commands/launch.h"
#include "items/record/program_item.h"
#include "platform/profile/profile.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/state/resolve_group.h"
#include "storage/group_file.h"

namespace qorn {

using namespace platform;

void NewGroupCommand(HWND groupWindow) {
    if (CheckCapacity(groupWindow, 0) || !PasswordGranted(groupWindow, AUTH_CREATION))
        return;
    HITEM item = NewProgramItem(groupWindow);
    if (!item)
        return;
    // A new version of the group file, taken while the dialog was up, may
    // have filled the table: then no group is made that no item could open.
    if (!CreateGroupDialog(groupWindow, item) || CheckCapacity(groupWindow, 0)) {
        FreeProgramItem(item);
        return;
    }
    // The item names the group the way a command line does; what it keeps
    // is the bare name, which finds the same file from any directory.
    std::string name, file;
    ResolveGroupArgument(ItemText(item->szCmdArg), &name, &file);
    // This window's own group would be seeded with the description typed
    // for a new one, and hold an item that only brings it to the front;
    // so would a link to its file.
    if (CanonicalProfilePath(file.c_str()) == CanonicalProfilePath(g.groupFilePath.c_str())) {
        std::snprintf(g_textBuffer, kTextBufferSize,
                      Translate("NewGroupCommand", "Unable to create group\n\n%s is the group of this window."),
                      g.group.groupName);
        FreeProgramItem(item);
        MessageBox(groupWindow, g_textBuffer, kAppCaption, MB_ICONEXCLAMATION);
        return;
    }
    item->szCmdArg = MakeItemString(name);
    // A group whose file cannot be written would open without the
    // description typed for it, and lose whatever it is given.
    if (!SeedGroupFile(file, *item)) {
        const int error = errno;
        const std::string text =
            text::FormatText(Translate("NewGroupCommand", "Unable to create group\n\nIts file %s cannot be written: %s."),
                             {ResolveProfilePath(file.c_str()), WriteFailureReason(error)});
        FreeProgramItem(item);
        MessageBox(groupWindow, text.c_str(), kAppCaption, MB_ICONEXCLAMATION);
        return;
    }
    // Neither the Launch password nor the On Use choice applies: this is no
    // start of an item the user picked.
    ShellFailure why;
    if (LaunchItem(groupWindow, item, &why) <= 32) {
        std::snprintf(g_textBuffer, kTextBufferSize, Translate("NewGroupCommand", "Unable to create group\n%s"),
                      LaunchFailureReason(*item, why).c_str());
        FreeProgramItem(item);
        MessageBox(groupWindow, g_textBuffer, kAppCaption, MB_ICONEXCLAMATION);
        return;
    }
    HWND itemWindow = CreateItemWindow(groupWindow, item);
    if (!itemWindow) {
        FreeProgramItem(item);
        MessageBox(groupWindow, Translate("NewGroupCommand", "Unable to create program item"), kAppCaption, MB_ICONEXCLAMATION);
        return;
    }
    RelayoutAndFocus(AppendItem(itemWindow), true);
    g.group.modified = 1;
}

}  // namespace qorn
