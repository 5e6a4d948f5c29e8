// Start reading here: main() in main.cpp starts the platform and calls
// WinMain, which picks the group, hands over to a window that already shows
// it, or creates the group window and runs the message loop until the
// window is destroyed.
#include "shell/window/start_up.h"

#include <cstdio>
#include <cstring>

#include "items/window/item_window.h"
#include "items/record/program_item.h"
#include "platform/gdi/gdi.h"
#include "platform/icons/icons.h"
#include "platform/instances/instances.h"
#include "platform/profile/profile.h"
#include "platform/session/session.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/text/utf8.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "shell/window/group_window.h"
#include "shell/state/resolve_group.h"
#include "shell/state/split_path.h"
#include "storage/group_file.h"
#include "storage/settings.h"

namespace qorn {

using namespace platform;

namespace {

bool IsBlank(const char* text) {
    for (; text && *text; ++text)
        if (*text != ' ')
            return false;
    return true;
}

void StoreGroupName(const std::string& name) {
    std::memset(g.group.groupName, 0, sizeof g.group.groupName);
    text::CopyCut(text::FirstChars(name, kGroupNameChars), g.group.groupName, sizeof g.group.groupName);
}

// Without an argument the group is named after the program's own file.
void ChooseDefaultGroup() {
    char module[MAX_PATH_TEXT];
    GetModuleFileName(g.instance, module, sizeof module);
    // Only a dot in the file name starts the extension: the group home
    // lies below ~/.local, whose dot is not one.
    const PathParts own = SplitPath(module);
    g.groupFilePath = own.drive + own.dir + own.base + ".qrn";
    StoreGroupName(own.base);
}

// The holder of the claim shows the group's file, under whatever name it
// was opened by (a link, another path to it): its "Qorn" window is the
// group's window, so the title's first word is not compared.
BOOL MatchGroupWindow(HWND hwnd, LPARAM lParam) {
    GetClassName(hwnd, g_textBuffer, kTextBufferSize);
    if (std::strcmp(g_textBuffer, kGroupClass) != 0)
        return TRUE;
    ShowWindow(hwnd, SW_RESTORE);
    SetActiveWindow(hwnd);
    *reinterpret_cast<bool*>(lParam) = true;
    return FALSE;
}

// Another process holds the group: its window comes to the front, or the
// user learns why none does. Never a second window on the group's file.
void HandOverOrExplain(int claim, const char* name) {
    if (claim == CLAIM_HELD && HandOverToOpenGroup())
        return;
    const char* why = claim == CLAIM_HELD_BY_STRANGER
                          ? Translate("StartUp", "Cannot open the group %s: a program that is not Quorlane has taken "
                                                 "its name on the session bus.")
                          : Translate("StartUp", "Cannot open the group %s: it is open in a program that does not "
                                                 "respond.");
    std::snprintf(g_textBuffer, kTextBufferSize, why, name);
    MessageBox(HWND(), g_textBuffer, kAppCaption, MB_OK | MB_ICONEXCLAMATION);
}

// No group opens: the user learns why in a box, and a start from a terminal
// or a script on stderr too. The exit code stays 0, as for every start that
// ends early.
void TellRefusedStart(const std::string& why) {
    std::string line = why;
    for (size_t at = 0; (at = line.find("\n\n", at)) != std::string::npos;)
        line.replace(at, 2, " ");
    std::fprintf(stderr, Translate("StartUp", "qorn: %s\n"), line.c_str());
    MessageBox(HWND(), why.c_str(), kAppCaption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

bool HandOverToOpenGroup() {
    bool found = false;
    EnumWindows(MatchGroupWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

void SetUpCellMetrics() {
    g.cellWidth = GetSystemMetrics(SM_CXICONSPACING);
    g.cellHeight = GetSystemMetrics(SM_CYICONSPACING);
    g.iconLeft = (g.cellWidth - GetSystemMetrics(SM_CXICON)) / 2;
    g.iconTop = 2;
    g.captionRect = RECT{1, GetSystemMetrics(SM_CYICON) + 2, g.cellWidth - 1, g.cellHeight - 1};
}

bool RegisterGroupWindowClass(HINSTANCE instance) {
    WNDCLASS wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = GroupWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.menuResource = IDR_MAINMENU;
    wc.lpszClassName = kGroupClass;
    return RegisterClass(&wc) != FALSE;
}

void LoadGroupDescription() {
    const char* file = g.groupFilePath.c_str();
    ProgramItem& group = g.group.groupItem;
    // Both read whole: the shared buffer would cut a module path that the
    // Group Description command then writes back.
    ReadGroupDesc(&group, g.group.groupName);
    ItemString module = ReadGroupIconModule();
    const int index = module ? static_cast<int>(GetPrivateProfileInt("Group", "nIconIndex", 0, file)) : 0;
    // A reload that leaves the icon keys as they were keeps the icon drawn.
    if (group.hIcon && module == group.szIconModule && (!module || index == group.nIconIndex))
        return;
    if (group.hIcon)
        DestroyIcon(group.hIcon);  // the built-in group icon is shared and stays
    group.szIconModule = module;
    group.nIconIndex = index;
    group.hIcon = module ? ResolveItemIcon(module, index, std::nullopt) : LoadIcon(g.instance, IDI_GROUP);
}

std::string GroupWindowCaption() { return std::string(g.group.groupName) + " - " + g.group.groupItem.szDesc; }

HWND CreateGroupWindow(int cmdShow) {
    g.accelerators = LoadAccelerators(g.instance, IDR_ACCELERATORS);
    int x, y, width, height;
    LoadWindowPlacement(&x, &y, &width, &height);

    LoadGroupDescription();
    HWND hwnd = CreateWindow(kGroupClass, GroupWindowCaption().c_str(), WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW | WS_VSCROLL,
                             x, y, width, height, HWND(), nullptr, g.instance, nullptr);
    if (!hwnd)
        return HWND();
    ShowWindow(hwnd, cmdShow);
    g.groupShown = true;
    UpdateWindow(hwnd);
    return hwnd;
}

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow) {
    ResetGlobals();
    g.instance = instance;

    if (!IsBlank(cmdLine)) {
        if (std::string why = GroupArgumentRefusal(cmdLine); !why.empty()) {
            TellRefusedStart(why);
            return 0;
        }
        std::string name;
        ResolveGroupArgument(cmdLine, &name, &g.groupFilePath);
        StoreGroupName(name);
    } else {
        ChooseDefaultGroup();
    }
    NormaliseGroupName(g.group.groupName);

    // The claim, not hPrevInstance, tells whether another instance shows the
    // group: only its holder is asked, so other instances cost a start
    // nothing. Of several starts of one group at the same moment exactly
    // one claims it. The claim names the file, not the group: a link or
    // another path to an open group's file finds its window, and a group
    // of the same name in another folder opens a window of its own.
    const std::string groupFile = CanonicalProfilePath(g.groupFilePath.c_str());
    if (int claim = ClaimInstanceName(groupFile.c_str()); claim != CLAIM_OWNED) {
        HandOverOrExplain(claim, g.group.groupName);
        return 0;
    }
    // At the next login the desktop session opens this group again, by its
    // file, whatever name or path it was started with.
    SetRestartArguments({groupFile});

    SetUpCellMetrics();
    g.lastItemId = -1;

    // Windows 3.1 shared window classes across instances; here each process
    // registers its own.
    RegisterGroupWindowClass(instance);
    if (!RegisterItemWindowClass(instance))
        return 0;
    g.groupWindow = CreateGroupWindow(cmdShow);
    if (!g.groupWindow)
        return 0;

    return RunMessageLoop(g.groupWindow, g.accelerators);
}

}  // namespace qorn
