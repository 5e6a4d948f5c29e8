#include "shell/window/group_reload.h"

#include <string>

#include "platform/file_watch/file_watch.h"
#include "platform/profile/profile.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "res/program_names.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/group_save.h"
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

namespace {

void Tell(HWND groupWindow, const std::string& text) {
    MessageBox(groupWindow, text.c_str(), kAppCaption, MB_ICONEXCLAMATION);
}

// The window's version into a copy beside the file before anything is
// asked, so that neither an answer, nor the end of the session while the
// question is up, nor a crash loses it. Empty, with why, when no copy
// could be written.
std::string KeepWindowVersionBeside(std::string* why) {
    const std::string copy = FreeKeptCopyPath();
    if (copy.empty()) {
        *why = Translate("GroupReload", "every name for a copy beside it is taken");
        return copy;
    }
    if (!SaveGroupCopy(copy)) {
        *why = WriteFailureReason(errno);
        return std::string();
    }
    return copy;
}

// No to the question: the other program's version goes into the copy in
// place of this window's, and this window's into the group file. Whatever
// fails, both stay somewhere, and a window that stays then shows the file's
// version when its own is kept beside it. True when the file holds the
// window's.
bool PutWindowVersionInFile(HWND groupWindow, const std::string& copy, bool closing) {
    const std::string file = ResolveProfilePath(g.groupFilePath.c_str());
    if (!CopyPrivateProfile(file.c_str(), copy.c_str())) {
        Tell(groupWindow,
             text::FormatText(Translate("GroupReload", "The other program's version could not be kept in %s: %s.\n\n"
                                                       "The group file keeps it, and this window now shows it; this "
                                                       "window's own version stays in %s."),
                              {copy, WriteFailureReason(errno), copy}));
        if (!closing)
            ReloadGroup(groupWindow);
        return false;
    }
    std::string failure;
    if (SaveGroupNow(groupWindow, &failure))
        return true;
    std::string why;
    const std::string rescue = KeepWindowVersionBeside(&why);
    if (rescue.empty()) {
        // The other program's version is in the copy: the window keeps its
        // own, and a later save may still put it in the file.
        Tell(groupWindow,
             failure + "\n\n" +
                 text::FormatText(Translate("GroupReload", "This window's version could not be kept beside the file "
                                                           "either: %s. The other program's version is in %s."),
                                  {why, copy}));
        return false;
    }
    Tell(groupWindow,
         failure + "\n\n" +
             text::FormatText(Translate("GroupReload", "The group file keeps the other program's version, and this "
                                                       "window now shows it; this window's own version is kept in %s."),
                              {rescue}));
    if (!closing)
        ReloadGroup(groupWindow);
    return false;
}

enum class Choice { kFileVersion, kWindowVersion, kGone };

// Another program changed the file while the window holds changes of its
// own. `closing`: the window is going, and nothing is reloaded into it.
Choice AskKeepingBoth(HWND groupWindow, bool closing) {
    std::string why;
    const std::string copy = KeepWindowVersionBeside(&why);
    std::string question = ChangedFileLine() + "\n\n";
    if (copy.empty()) {
        // Nothing could be kept beside the file: one of the two is lost, and
        // the user chooses which, as before.
        question +=
            text::FormatText(Translate("GroupReload", "This window's version could not be kept beside it: %s."), {why}) +
            "\n\n" +
            (closing ? Translate("GroupReload", "Keep its version, and lose the changes made in this "
                                                "window?\nNo saves this window's version over it.")
                     : Translate("GroupReload", "Reload it, and lose the changes made in this window?\n"
                                                "No keeps this window's version and saves it over the file."));
    } else {
        question += text::FormatText(
            closing ? Translate("GroupReload",
                                "This window's version is kept beside it in %s.\n\nLeave the group file as the other "
                                "program wrote it?\nNo saves this window's version to the group file, and keeps the "
                                "other program's in %s instead.")
                    : Translate("GroupReload",
                                "This window's version is kept beside it in %s.\n\nReload the group file, to show the "
                                "other program's version?\nNo keeps this window's version: it is saved to the group "
                                "file, and the other program's version to %s instead."),
            {copy, copy});
        // Told at the next open should the question never be answered.
        NoteKeptCopy(copy);
    }
    g.askingReload = true;
    g.keptCopy = copy;
    const int answer = MessageBox(groupWindow, question.c_str(), kAppCaption, MB_YESNO | MB_ICONQUESTION);
    g.askingReload = false;
    g.keptCopy.clear();
    if (!copy.empty())
        NoteKeptCopy(std::string());
    if (!IsWindow(groupWindow))
        return Choice::kGone;
    if (answer == IDYES)
        return Choice::kFileVersion;
    if (!copy.empty() && !PutWindowVersionInFile(groupWindow, copy, closing))
        return Choice::kFileVersion;
    return Choice::kWindowVersion;
}

}  // namespace

void OnGroupFileChanged(HWND groupWindow) {
    // A change while the question is up is answered with it.
    if (g.askingReload || !g.groupLoaded)
        return;
    if (!HasUnsavedChanges()) {
        ReloadGroup(groupWindow);
        return;
    }
    // Kept, the window's version is saved by the window's next write.
    if (AskKeepingBoth(groupWindow, false) == Choice::kFileVersion && IsWindow(groupWindow) && HasUnsavedChanges())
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
    return AskKeepingBoth(groupWindow, true) == Choice::kWindowVersion;
}

std::string KeepGroupAtSessionEnd() {
    const std::string changed = ChangedFileLine();
    // The question that is up wrote the window's version beside the file
    // before it asked.
    std::string copy = g.keptCopy;
    std::string why;
    if (copy.empty()) {
        copy = KeepWindowVersionBeside(&why);
        if (copy.empty())
            return changed + " " +
                   text::FormatText(Translate("GroupReload", "This window's changes could not be kept beside it: %s."),
                                    {why});
        NoteKeptCopy(copy);
    }
    return changed + " " +
           text::FormatText(Translate("GroupReload", "This window's version is kept beside it in %s."), {copy});
}

}  // namespace qorn
