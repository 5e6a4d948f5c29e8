// The one place that wires the layer's rooms together: the window layer
// knows none of the rooms above it, and each of them is handed what it
// needs of the windows here.
#include "platform/startup/startup.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <string>

#include "platform/accessibility/accessibility.h"
#include "platform/bus/bus.h"
#include "platform/icons/icons.h"
#include "platform/instances/instances.h"
#include "platform/keep_in_front/keep_in_front.h"
#include "platform/profile/profile.h"
#include "platform/session/session_manager.h"
#include "platform/shell/shell.h"
#include "platform/signals/signals.h"
#include "platform/text/translate.h"
#include "platform/transfer/transfer.h"
#include "platform/wayland_activation/wayland_activation.h"
#include "platform/window/window_internal.h"

namespace platform {

using namespace detail;

namespace {

bool g_started = false;

// A signal, the session's end, the bus or the display gone: the windows
// save what they hold, without a box, and the process ends. Only the end of
// the display ends it there and then, inside Qt's dispatch; the others wait
// for the loop's next turn.
void EndTheSession(bool displayGone) {
    if (displayGone)
        EndSession(true);
    AskToEndSession();
}

// The session manager's Die: the session ends as at a signal.
void OnSessionManagerEnd() {
    StartEndDeadline();
    EndTheSession(false);
}

void OnBusLost() {
    std::fprintf(stderr, "qorn: %s\n", Translate("PlatformStartup", "the session bus went away; the program ends as the session does"));
    StartEndDeadline();
    EndTheSession(false);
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
    InstallSignalHandling(app, &EndTheSession);
    InstallSessionHandling(app, &OnSessionManagerEnd);
    InstallWindowAccessibility();
    InstallDropTarget();
    SetActivationTokenSource(&ActivationTokenFor);
    SetMinimizedStartHandler(&MinimizeFirstWindowOfProcess);
    StartInstance();
    bus::WatchForLoss(&OnBusLost);
}

void ShutdownPlatform() {
    if (!g_started)
        return;
    g_started = false;
    FlushAllPrivateProfiles();
    SaveIconCache();
    EndApplication();
    NoteOrderlyExit();
}

}  // namespace platform
