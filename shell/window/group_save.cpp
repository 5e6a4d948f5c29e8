#include "shell/window/group_save.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/file_watch/file_watch.h"
#include "platform/profile/profile.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "res/program_names.h"
#include "shell/state/group_state.h"
#include "shell/window/group_reload.h"
#include "storage/group_file.h"
#include "storage/settings.h"

namespace qorn {

using namespace platform;

namespace {

// What one save of the group came to, file by file: the errno of each
// file's first refused write, 0 when it was written.
struct GroupSave {
    int groupError = 0;
    int settingsError = 0;
    bool clearPasswordKept = false;

    bool Written() const { return !groupError && !settingsError; }
    void NoteGroup(bool ok) {
        if (!ok && !groupError)
            groupError = errno ? errno : EIO;
    }
    void NoteSettings(bool ok) {
        if (!ok && !settingsError)
            settingsError = errno ? errno : EIO;
    }
    void Note(const SettingsSave& result) {
        switch (result.outcome) {
        case SettingsSave::kSaved: break;
        case SettingsSave::kGroupFileFailed: errno = result.error; NoteGroup(false); break;
        case SettingsSave::kSettingsFileFailed: errno = result.error; NoteSettings(false); break;
        case SettingsSave::kClearPasswordKept: clearPasswordKept = true; break;
        }
    }
    // One paragraph for each file that failed, the group file first.
    std::string Message() const {
        std::string text;
        auto add = [&text](const std::string& paragraph) { text += (text.empty() ? "" : "\n\n") + paragraph; };
        if (groupError)
            add(UnsavedGroupMessage(groupError));
        if (clearPasswordKept)
            add(ClearPasswordKeptMessage());
        if (settingsError)
            add(UnsavedSettingsMessage(settingsError));
        return text;
    }
};

// The settings, then the items, as a start saves them; the settings file
// is flushed too, so that its failure is known now and not lost in the loop.
void WriteGroup(HWND groupWindow, GroupSave* result) {
    EnsureGroupHome();
    result->Note(SaveGroupSettings(groupWindow));
    result->NoteGroup(SaveGroupItems());
    result->NoteSettings(FlushSettings());
}

void SaveChanges(HWND groupWindow) {
    std::string failure;
    if (SaveGroupNow(groupWindow, &failure))
        return;
    // A file that cannot be written refuses every change alike: the user
    // hears it at the first, and at the close.
    if (g.saveFailureTold)
        return;
    g.saveFailureTold = true;
    const std::string text =
        failure + "\n\n" + Translate("GroupSave", "The changes stay in this window; closing it tries again to save them.");
    MessageBox(groupWindow, text.c_str(), kAppCaption, MB_ICONEXCLAMATION);
}

}  // namespace

bool SaveGroupNow(HWND groupWindow, std::string* failure) {
    GroupSave result;
    WriteGroup(groupWindow, &result);
    if (!result.Written()) {
        *failure = result.Message();
        return false;
    }
    g.group.modified = 0;
    g.saveFailureTold = false;
    return true;
}

void TellWhatTheOpenFound(HWND groupWindow) {
    const char* file = g.groupFilePath.c_str();
    // Said once: the note goes before the box shows.
    if (const std::string kept = KeptCopyNote(); !kept.empty()) {
        NoteKeptCopy(std::string());
        if (GetFileAttributes(kept.c_str()) != INVALID_FILE_ATTRIBUTES) {
            const std::string text = text::FormatText(
                Translate("GroupSave", "When the group %s last ended, another program had changed its file %s while "
                                       "the window held changes of its own. The window's version was kept beside the "
                                       "file in %s, which opens as a group of its own."),
                {g.group.groupName, ResolveProfilePath(file), kept});
            MessageBox(groupWindow, text.c_str(), kAppCaption, MB_ICONEXCLAMATION);
        }
    }
    if (IsUnusablePrivateProfile(file)) {
        const int error = errno;
        const std::string text = text::FormatText(
            Translate("GroupSave",
                      "The group file %s cannot keep a group: %s.\n\nThe group opens empty, and nothing done in it "
                      "can be saved."),
            {ResolveProfilePath(file), error == EACCES ? Translate("GroupSave", "it may not be read")
                                                       : WriteFailureReason(error)});
        MessageBox(groupWindow, text.c_str(), kAppCaption, MB_ICONEXCLAMATION);
    }
}

void ScheduleGroupSave(HWND groupWindow) {
    if (g.saveDue || !g.groupLoaded || !HasUnsavedChanges())
        return;
    g.saveDue = SetTimer(groupWindow, kGroupSaveTimer, kGroupSaveDelayMs, nullptr) != 0;
}

void OnGroupSaveTimer(HWND groupWindow) {
    KillTimer(groupWindow, kGroupSaveTimer);
    g.saveDue = false;
    // A reload under way or the question about one decides what is
    // written; the commands after it schedule their own write.
    if (!g.groupLoaded || g.askingReload || !HasUnsavedChanges())
        return;
    if (WatchedFileChanged(groupWindow)) {
        TakeGroupFileChange(groupWindow);
        ScheduleGroupSave(groupWindow);
        return;
    }
    SaveChanges(groupWindow);
}

void SaveGroupAtClose(HWND groupWindow) {
    KillTimer(groupWindow, kGroupSaveTimer);
    g.saveDue = false;
    EnsureGroupHome();
    GroupSave result;
    if (g.groupShown)
        result.NoteSettings(SaveWindowPlacement(groupWindow));
    // The On Use choice lives in the settings file; the rest in the group file.
    if (ShouldWriteGroupAtClose(groupWindow)) {
        WriteGroup(groupWindow, &result);
    } else {
        result.NoteSettings(SaveOnUse());
        result.NoteSettings(FlushSettings());
    }
    // The close is the last chance to keep the changes; the user hears that
    // they are lost, and why.
    if (const std::string text = result.Message(); !text.empty())
        MessageBox(groupWindow, text.c_str(), kAppCaption, MB_ICONEXCLAMATION);
}

void SaveGroupAtSessionEnd(HWND groupWindow) {
    KillTimer(groupWindow, kGroupSaveTimer);
    g.saveDue = false;
    // A window still loading holds part of the group: the file stays.
    if (!g.groupLoaded)
        return;
    EnsureGroupHome();
    GroupSave result;
    if (g.groupShown)
        result.NoteSettings(SaveWindowPlacement(groupWindow));
    if (g.askingReload || WatchedFileChanged(groupWindow)) {
        // Another program's version stays in the file; the window's own
        // changes go beside it.
        if (HasUnsavedChanges())
            std::fprintf(stderr, "qorn: %s\n", KeepGroupAtSessionEnd().c_str());
        result.NoteSettings(SaveOnUse());
        result.NoteSettings(FlushSettings());
    } else {
        WriteGroup(groupWindow, &result);
    }
    if (const std::string text = result.Message(); !text.empty())
        std::fprintf(stderr, "qorn: %s\n", text.c_str());
}

}  // namespace qorn
