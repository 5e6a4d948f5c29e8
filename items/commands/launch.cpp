#include "items/commands/launch.h"
#include "items/commands/launch_test_hooks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/authenticate_dialog.h"
#include "platform/file_watch/file_watch.h"
#include "platform/keep_in_front/keep_in_front.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/text/utf8.h"
#include "platform/window/window.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/state/split_path.h"
#include "storage/group_file.h"
#include "storage/settings.h"

namespace qorn {

using namespace platform;

namespace {

LaunchShell g_shell = nullptr;

// False leaves the changes marked: the window's own write after the
// command tries again and tells why. A clear password left as it was is
// told at the close, once, not before every start.
bool SaveGroup(HWND groupWindow) {
    const SettingsSave settings = SaveGroupSettings(groupWindow);
    const bool items = SaveGroupItems();
    return items && (settings.saved() || settings.outcome == SettingsSave::kClearPasswordKept);
}

bool IsDesktopEntry(const std::string& file) {
    return file.size() > 8 && file.compare(file.size() - 8, 8, ".desktop") == 0;
}

}  // namespace

std::string LaunchFailureReason(const ProgramItem& item, const ShellFailure& why) {
    using text::FormatText;
    // The failing path, where the shell knows it, goes into the sentence.
    auto named = [&](const char* without, const char* with) {
        return why.path.empty() ? std::string(without) : FormatText(with, {why.path});
    };
    if (why.code == SE_ERR_NOASSOC) {
        const std::string& type = why.typeName;
        const std::string& mime = why.contentType;
        if (type.empty() && mime.empty())
            return Translate("Launch", "No application is set to open this kind of file.");
        if (mime.empty())
            return FormatText(Translate("Launch", "No application is set to open this kind of file: %s."), {type});
        if (type.empty())
            return FormatText(Translate("Launch", "No application is set to open this kind of file (%s)."), {mime});
        return FormatText(Translate("Launch", "No application is set to open this kind of file: %s (%s)."),
                          {type, mime});
    }
    if (why.step == ShellFailure::kWorkingDirectory) {
        // A directory the user never set is the file's own: what is missing
        // then is the file.
        if (!item.szWorkDir && !IsDesktopEntry(ItemText(item.szFilespec)))
            return FormatText(Translate("Launch", "The file %s does not exist."), {ItemText(item.szFilespec)});
        return named(Translate("Launch", "The working directory does not exist."),
                     Translate("Launch", "The working directory %s does not exist."));
    }
    if (why.step == ShellFailure::kTerminal)
        return named(Translate("Launch", "It runs in a terminal, and the terminal program was not found."),
                     Translate("Launch", "It runs in a terminal, and the terminal program %s was not found."));
    bool missing = why.error == 0 || why.error == ENOENT || why.error == ENOTDIR;
    if (why.step == ShellFailure::kFile && missing &&
        (why.code == ERROR_FILE_NOT_FOUND || why.code == ERROR_PATH_NOT_FOUND))
        return named(Translate("Launch", "The file does not exist."), Translate("Launch", "The file %s does not exist."));
    if (why.code == SE_ERR_ACCESSDENIED)
        return named(Translate("Launch", "The file is not allowed to run."),
                     Translate("Launch", "The file %s is not allowed to run."));
    // The system's words for this ("Exec format error") would blame a
    // program when the entry itself is at fault.
    if (why.code == ERROR_BAD_FORMAT && why.step == ShellFailure::kStart && IsDesktopEntry(why.path))
        return named(Translate("Launch", "The desktop entry cannot be read or does not name a program to start."),
                     Translate("Launch", "The desktop entry %s cannot be read or does not name a program to start."));
    // What is left has no better words than the system's own.
    int error = why.error ? why.error : why.code == SE_ERR_OOM ? ENOMEM : ENOEXEC;
    return FormatText(Translate("Launch", "The program could not start: %s."), {std::strerror(error)});
}

namespace {

void ApplyOnUse(HWND groupWindow, std::intptr_t started) {
    switch (g.group.nOnUse) {
    case kMoveBack: break;
    case kStayInFront:
        // On Windows 3.1 focusing a window of an inactive application also
        // activated it; here the layer keeps the two apart, and the started
        // program's window shows only later.
        SetFocus(groupWindow);
        KeepInFrontOfProcess(groupWindow, started);
        break;
    case kMinimize:
        if (GetFocus())
            ShowWindow(groupWindow, SW_MINIMIZE);
        break;
    case kShutdown: DestroyWindow(groupWindow); break;
    default: break;
    }
}

}  // namespace

void SetLaunchShellForTesting(LaunchShell shell) { g_shell = shell; }

std::string LaunchDirectoryOf(const ProgramItem& item) {
    const std::string file = ItemText(item.szFilespec);
    // Without a directory of its own a program starts in its file's:
    // D:\APPS\EDIT.EXE in D:\APPS\, /usr/bin/xterm in /usr/bin/. A desktop
    // entry names its own (Path) or leaves it to the desktop: the folder
    // that holds the entry is no program's.
    const PathParts parts = SplitPath(file);
    return item.szWorkDir ? *item.szWorkDir : IsDesktopEntry(file) ? "" : parts.drive + parts.dir;
}

std::intptr_t LaunchItem(HWND groupWindow, HITEM item, ShellFailure* why) {
    return LaunchItemWithFiles(groupWindow, item, {}, why);
}

// The files go last, each quoted so that the split of the arguments gives
// it back whole. A desktop entry takes them as its field codes say, and
// those that want URLs (%u, %U) get file: URLs, as GIO gives them.
std::intptr_t LaunchItemWithFiles(HWND groupWindow, HITEM item, const std::vector<std::string>& files,
                                  ShellFailure* why) {
    static const ProgramItem kNone;
    const ProgramItem& it = item ? *item : kNone;
    const std::string file = ItemText(it.szFilespec);
    const std::string directory = LaunchDirectoryOf(it);
    std::string parameters = ItemText(it.szCmdArg);
    for (const std::string& f : files) {
        const std::string arg = IsDesktopEntry(file) ? UrlCreateFromPath(f) : f;
        std::string quoted = "'";
        for (char c : arg)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        parameters += (parameters.empty() ? "" : " ") + quoted + "'";
    }
    // Stay in Front keeps the focus here, so the program is asked to show
    // without taking it.
    int show = it.bRunMinimized ? SW_SHOWMINNOACTIVE : g.group.nOnUse == kStayInFront ? SW_SHOWNOACTIVATE : SW_SHOW;
    LaunchShell shell = ShellExecute;
    if (g_shell)
        shell = g_shell;
    return shell(groupWindow, nullptr, file.c_str(), parameters.c_str(), directory.c_str(), show, why);
}

namespace {

// A group file that another program changed since the window read it is
// not written over on the way; the close asks which version to keep.
void SaveBeforeStart(HWND groupWindow) {
    GroupState& group = g.group;
    if (group.modified && !WatchedFileChanged(groupWindow)) {
        // A save that failed leaves the group marked, so the next start or
        // the close tries again instead of taking the changes for written.
        if (SaveGroup(groupWindow))
            group.modified = 0;
    }
}

void StartItem(HWND groupWindow, HWND itemWindow, const std::vector<std::string>& files) {
    HITEM item = ItemOfWindow(itemWindow);
    ShellFailure why;
    if (std::intptr_t started = LaunchItemWithFiles(groupWindow, item, files, &why); started > 32) {
        ApplyOnUse(groupWindow, started);
        return;
    }
    std::string caption(platform::text::FirstChars(GetWindowTextString(itemWindow), kDescChars));
    std::snprintf(g_textBuffer, kTextBufferSize, Translate("Launch", "Unable to open %s\n%s"), caption.c_str(),
                  LaunchFailureReason(item ? *item : ProgramItem{}, why).c_str());
    MessageBox(groupWindow, g_textBuffer, kAppCaption, MB_ICONEXCLAMATION);
}

void WarnUnableToOpen(HWND groupWindow, const std::string& caption, const char* why) {
    const std::string text = text::FormatText(Translate("Launch", "Unable to open %s\n%s"), {caption, why});
    MessageBox(groupWindow, text.c_str(), kAppCaption, MB_ICONEXCLAMATION);
}

}  // namespace

void OpenCommand(HWND groupWindow) {
    if (!HasSelection()) {
        MessageBox(groupWindow, Translate("Launch", "No item to run"), kAppCaption, MB_ICONEXCLAMATION);
        return;
    }
    if (!PasswordGranted(groupWindow, AUTH_LAUNCH))
        return;
    SaveBeforeStart(groupWindow);
    // The item is the one selected now: a new version of the group file,
    // taken while the password was asked for, may have emptied the group.
    HWND itemWindow = SelectedItem();
    if (!itemWindow) {
        MessageBox(groupWindow, Translate("Launch", "No item to run"), kAppCaption, MB_ICONEXCLAMATION);
        return;
    }
    StartItem(groupWindow, itemWindow, {});
}

void OpenItemWithFiles(HWND groupWindow, HWND itemWindow, HDROP drop) {
    std::vector<std::string> files;
    const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::string name(DragQueryFile(drop, i, nullptr, 0), '\0');
        DragQueryFile(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
        // A file: URL of another computer names nothing here.
        if (!name.empty() && name[0] == '/')
            files.push_back(name);
    }
    const std::string caption(platform::text::FirstChars(GetWindowTextString(itemWindow), kDescChars));
    if (files.empty()) {
        WarnUnableToOpen(groupWindow, caption, Translate("Launch", "The dropped files are not on this computer."));
        return;
    }
    if (!PasswordGranted(groupWindow, AUTH_LAUNCH))
        return;
    SaveBeforeStart(groupWindow);
    // A new version of the group file, taken while the password was asked
    // for, may have replaced the item the files were dropped on.
    if (IndexOfItem(itemWindow) < 0) {
        WarnUnableToOpen(groupWindow, caption,
                         Translate("ItemCommands",
                                   "Another program changed the group file meanwhile; the window now shows its version."));
        return;
    }
    StartItem(groupWindow, itemWindow, files);
}

}  // namespace qorn
