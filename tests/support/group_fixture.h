// A group window opened the way start-up opens it, for tests that drive the
// commands through the real window and the real loop.
#pragma once

#include <QString>

#include <cstring>

#include "items/window/item_window.h"
#include "platform/window/window.h"
#include "shell/state/group_state.h"
#include "shell/window/start_up.h"

namespace qorn_test {

// The program's loop until nothing is left to do.
inline void RunProgramLoop() { platform::RunWaitingMessages(qorn::g.groupWindow, qorn::g.accelerators); }

// Clears the group record and creates the group window on the file, with
// the classes registered once per process.
inline platform::HWND OpenGroupWindow(const QString& file, const char* name) {
    using namespace qorn;
    static bool classesRegistered = false;
    ResetGlobals();
    g.instance = platform::GetInstance();
    g.groupFilePath = file.toStdString();
    std::strncpy(g.group.groupName, name, kGroupNameChars);
    SetUpCellMetrics();
    if (!classesRegistered) {
        RegisterGroupWindowClass(g.instance);
        RegisterItemWindowClass(g.instance);
        classesRegistered = true;
    }
    g.groupWindow = CreateGroupWindow(platform::SW_SHOW);
    return g.groupWindow;
}

// Destroys the group window, which saves the group, and takes the quit
// message it posts off the queue.
inline void CloseGroupWindow() {
    using namespace platform;
    if (IsWindow(qorn::g.groupWindow))
        DestroyWindow(qorn::g.groupWindow);
    RunProgramLoop();
    MSG quit;
    PeekMessage(&quit, HWND(), 0, 0, PM_REMOVE);
}

}  // namespace qorn_test
