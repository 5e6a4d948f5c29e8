#include "shell/window/group_reload.h"

#include <string>

#include "platform/file_watch/file_watch.h"
#include "platform/profile/profile.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "res/program_names.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"
#include "storage/group_file.h"
#include "storage/settings.h"

namespace qorn {

using namespace platform;

namespace {

std::string ChangedFileLine() {
    return text::FormatText(Translate("GroupReload", "Another program changed the group file %s."),
                            {ResolveProfilePath(g.groupFilePath.c_str())});
}

// The selection follows its item (by its section's id) when the file still
// has it, and otherwise stays at its place in the grid.
int IndexAfterReload(int oldId, int oldIndex) {
    for (int i = 0; i < g.group.count; ++i)
        if (GetDlgCtrlID(g.items[i]) == oldId)
            return i;
    return oldIndex < g.group.count ? oldIndex : g.group.count - 1;
}

}  // namespace

void ReloadGroup(HWND groupWindow) {
    const int oldIndex = g.group.selection;
    const HWND oldItem = SelectedItem();
    const int oldId = oldItem ? GetDlgCtrlID(oldItem) : -1;
    ClearItems();
    g.lastItemId = -1;
    // As at the open, a window closed while the load showed a message holds
    // part of the group, and must not save it.
    g.groupLoaded = false;
    const bool any = LoadGroupItems(groupWindow);
    if (!IsWindow(groupWindow))
        return;
    g.groupLoaded = true;
    g.group.modified = 0;
    g.itemsChangedUnsaved = false;
    // The close writes the password and the authority back: the file's
    // must replace the ones read with the old version.
    LoadGroupProtection();
    LoadGroupDescription();
    SetWindowText(groupWindow, GroupWindowCaption().c_str());
    if (any) {
        RelayoutAndFocus(IndexAfterReload(oldId, oldIndex), true);
    } else {
        RelayoutAndFocus(-1, false);
        SetFocus(groupWindow);  // the keys (Ins) still reach the group
    }
    InvalidateRect(groupWindow, nullptr, TRUE);
}

void OnGroupFileChanged(HWND groupWindow) {
    // A change while the question is up is answered with it.
    if (g.askingReload || !g.groupLoaded)
        return;
    if (HasUnsavedChanges()) {
        const std::string question =
            ChangedFileLine() + "\n\n" +
            Translate("GroupReload", "Reload it, and lose the changes made in this window?\n"
                                     "No keeps this window's version; it is saved when the window closes.");
        g.askingReload = true;
        const int answer = MessageBox(groupWindow, question.c_str(), kAppCaption, MB_YESNO | MB_ICONQUESTION);
        g.askingReload = false;
        if (answer != IDYES || !IsWindow(groupWindow))
            return;
    }
    ReloadGroup(groupWindow);
}

void TakeGroupFileChange(HWND groupWindow) {
    if (TakeWatchedFileChange(groupWindow))
        OnGroupFileChanged(groupWindow);
}

bool ShouldWriteGroupAtClose(HWND groupWindow) {
    if (!TakeWatchedFileChange(groupWindow))
        return true;
    if (!HasUnsavedChanges())
        return false;
    const std::string question = ChangedFileLine() + "\n\n" +
                                 Translate("GroupReload", "Keep its version, and lose the changes made in this "
                                                          "window?\nNo saves this window's version over it.");
    return MessageBox(groupWindow, question.c_str(), kAppCaption, MB_YESNO | MB_ICONQUESTION) != IDYES;
}

}  // namespace qorn
