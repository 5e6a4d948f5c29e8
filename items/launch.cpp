#include "items/launch.h"

#include <cstdio>
#include <string>

#include "dialogs/password_dialogs.h"
#include "platform/shell/shell.h"
#include "platform/text/utf8.h"
#include "platform/window/window.h"
#include "shell/group_state.h"
#include "storage/group_file.h"
#include "storage/settings.h"

namespace qorn {

using namespace platform;

namespace {

LaunchHooks g_hooks;

bool SaveGroup(HWND groupWindow) {
    SaveGroupSettings(groupWindow);
    return SaveGroupItems();
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The drive and directory of a path as a path split gives them: "/" and "\"
// both end a directory, so D:\APPS\EDIT.EXE gives D:\APPS\ and
// /usr/bin/xterm gives /usr/bin/.
std::string DriveAndDirectoryOf(const std::string& path) {
    std::size_t start = path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':' ? 2 : 0;
    std::size_t last = path.find_last_of("/\\");
    if (last == std::string::npos || last < start)
        return path.substr(0, start);
    return path.substr(0, last + 1);
}

void ApplyOnUse(HWND groupWindow) {
    switch (g.group.nOnUse) {
    case kMoveBack: break;
    case kStayInFront:
        // On Windows 3.1 focusing a window of an inactive application also
        // activated it; here the layer keeps the two apart.
        SetFocus(groupWindow);
        SetActiveWindow(groupWindow);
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

void SetLaunchHooksForTesting(const LaunchHooks& hooks) { g_hooks = hooks; }

std::intptr_t LaunchItem(HWND groupWindow, HITEM item) {
    static const ProgramItem kNone;
    const ProgramItem& it = item ? *item : kNone;
    std::string file = ItemText(it.szFilespec);
    std::string directory = it.szWorkDir ? *it.szWorkDir : DriveAndDirectoryOf(file);
    int show = it.bRunMinimized ? SW_SHOWMINNOACTIVE : SW_SHOW;
    auto shellExecute = g_hooks.shellExecute ? g_hooks.shellExecute : ShellExecute;
    return shellExecute(groupWindow, nullptr, file.c_str(), ItemText(it.szCmdArg), directory.c_str(), show);
}

void OpenCommand(HWND groupWindow) {
    GroupState& group = g.group;
    if (group.count <= 0 || group.selection < 0 || group.selection >= group.count) {
        MessageBox(groupWindow, "No item to run", kAppCaption, MB_ICONEXCLAMATION);
        return;
    }
    if (group.uAuthority & AUTH_LAUNCH) {
        bool confirmed = g_hooks.authenticate ? g_hooks.authenticate(groupWindow) : Authenticate(groupWindow);
        if (!confirmed)
            return;
    }
    if (group.modified) {
        // A save that failed leaves the group marked, so the next start or
        // the close tries again instead of taking the changes for written.
        bool saved = g_hooks.saveGroup ? g_hooks.saveGroup(groupWindow) : SaveGroup(groupWindow);
        if (saved)
            group.modified = 0;
    }
    HWND itemWindow = g.items[group.selection];
    if (LaunchItem(groupWindow, ItemOfWindow(itemWindow)) > 32) {
        ApplyOnUse(groupWindow);
        return;
    }
    std::string caption(platform::text::FirstChars(GetWindowTextString(itemWindow), kDescChars));
    std::snprintf(g_textBuffer, kTextBufferSize, "Unable to open %s", caption.c_str());
    MessageBox(groupWindow, g_textBuffer, kAppCaption, MB_ICONEXCLAMATION);
}

}  // namespace qorn
