// From OK in Authenticate to the guarded action: a Launch-guarded item on a
// real group window under the offscreen platform, the right password typed,
// then OK; the clock stops when the shell is asked to start the item. The
// Argon2id verification alone is measured beside it, so what the dialog and
// the command add on top shows as the difference. Run by hand:
//   QT_QPA_PLATFORM=offscreen authenticate_bench [runs]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <sodium.h>

#include "items/window/item_window.h"
#include "items/commands/launch.h"
#include "items/commands/launch_test_hooks.h"
#include "platform/dialog/dialog.h"
#include "platform/startup/startup.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"
#include "storage/password.h"

using namespace qorn;
using namespace platform;

namespace {

long long NowNs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long long g_started = 0;
std::intptr_t NoteStart(HWND, const char*, const char*, const char*, const char*, int, ShellFailure*) {
    g_started = NowNs();
    return 33;
}

double MedianMs(std::vector<long long> ns) {
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2] / 1e6;
}

// Types the password into the running Authenticate and presses OK; the
// time of the press.
long long OkWithPassword(const char* password) {
    long long pressed = 0;
    QObject scope;
    std::function<void()> attempt = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(1, &scope, attempt);
            return;
        }
        HWND dialog = detail::HwndOfWidget(modal);
        SetDlgItemText(dialog, IDC_PASSWORD, password);
        pressed = NowNs();
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    };
    QTimer::singleShot(0, &scope, attempt);
    SendMessage(g.groupWindow, WM_COMMAND, IDM_OPEN, 0);
    return pressed;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 21;
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    InitPlatform(argc, argv);
    SetResources(&ProgramResources());
    // A box would wait for a click: it is told and answered instead.
    SetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
        std::fprintf(stderr, "box: %s\n", text);
        return IDOK;
    });
    ResetGlobals();
    g.instance = GetInstance();
    g.groupFilePath = (home.path() + "/data/quorlane/bench.qrn").toStdString();
    std::snprintf(g.group.groupName, sizeof g.group.groupName, "Bench");
    SetUpCellMetrics();
    RegisterGroupWindowClass(g.instance);
    RegisterItemWindowClass(g.instance);
    g.groupWindow = CreateGroupWindow(SW_SHOW);
    HITEM item = NewProgramItem(g.groupWindow);
    item->szFilespec = MakeItemString("/bin/true");
    RelayoutAndFocus(AppendItem(CreateItemWindow(g.groupWindow, item)), true);
    RunWaitingMessages(g.groupWindow, g.accelerators);  // the focus makes it the selection
    g.group.uAuthority = AUTH_LAUNCH;
    g.group.szPassword = MakeStoredPassword("s3cr3t");
    SetLaunchShellForTesting(NoteStart);

    std::vector<long long> total, verify;
    for (int i = 0; i < runs; ++i) {
        g_started = 0;
        long long pressed = OkWithPassword("s3cr3t");
        if (!g_started) {
            std::fprintf(stderr, "run %d: the item did not start\n", i);
            return 1;
        }
        total.push_back(g_started - pressed);
        long long t0 = NowNs();
        if (!VerifyPassword("s3cr3t", g.group.szPassword))
            return 1;
        verify.push_back(NowNs() - t0);
    }
    double t = MedianMs(total), v = MedianMs(verify);
    std::printf("OK to launch, median of %d: %.2f ms\n", runs, t);
    std::printf("VerifyPassword alone, median: %.2f ms\n", v);
    std::printf("added on top: %.2f ms\n", t - v);
    std::fflush(stdout);
    SetLaunchShellForTesting(nullptr);
    DestroyWindow(g.groupWindow);
    ShutdownPlatform();
    return 0;
}
