// The one place that wires the layer's rooms together: the window layer
// knows none of the rooms above it, and each of them is handed what it
// needs of the windows here.
#include "platform/startup/startup.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <string>

#include "platform/accessibility/accessibility.h"
#include "platform/icons/icons.h"
#include "platform/instances/instances.h"
#include "platform/keep_in_front/keep_in_front.h"
#include "platform/profile/profile.h"
#include "platform/session/session_manager.h"
#include "platform/shell/shell.h"
#include "platform/signals/signals.h"
#include "platform/wayland_activation/wayland_activation.h"
#include "platform/window/window_internal.h"

namespace platform {

using namespace detail;

namespace {

bool g_started = false;

// A signal or the session's end closes the program as the window's Close
// does, so the group is saved first.
void CloseTopLevelWindows() {
    for (HWND h : TopLevelWindows())
        if (!OwnerOf(h))
            PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The compositor is told which window a start came from: the top-level
// window of `owner`.
std::string ActivationTokenFor(HWND owner, const std::string& appId) {
    QWidget* widget = WidgetOf(owner);
    QWidget* top = widget ? widget->window() : nullptr;
    return RequestActivationToken(top ? top->windowHandle() : nullptr, appId);
}

}  // namespace

void InitPlatform(int& argc, char** argv) {
    if (g_started)
        return;
    g_started = true;
    InstallSignalHandlers();
    QApplication* app = StartApplication(argc, argv);
    InstallSignalHandling(app, &CloseTopLevelWindows);
    InstallSessionHandling(app, &CloseTopLevelWindows);
    InstallWindowAccessibility();
    SetActivationTokenSource(&ActivationTokenFor);
    SetMinimizedStartHandler(&MinimizeFirstWindowOfProcess);
    StartInstance();
}

void ShutdownPlatform() {
    if (!g_started)
        return;
    g_started = false;
    FlushAllPrivateProfiles();
    SaveIconCache();
    EndApplication();
}

}  // namespace platform
