// The exchange with the desktop menu, with 500 desktop entries installed:
// the first request, which has to start qorn-shell (from the build tree,
// as qorn does); then, with qorn-shell running, from Copy from Shell to the
// group list shown, and from picking a group to its items listed, through
// the real dialog on a group window under the offscreen platform.
// Run by hand on a bus of its own: dbus-run-session -- ./menu_bench [runs]
#include <time.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "items/window/item_window.h"
#include "platform/dialog/dialog.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "progman/copy_from_shell_dialog.h"
#include "progman/shell_groups.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "shell/window/start_up.h"

using namespace qorn;
using namespace platform;

namespace {

const char* const kCategories[] = {"Utility", "Development", "Education", "Game", "Graphics", "Network",
                                   "AudioVideo", "Office", "Science", "Settings", "System", "X-None"};

double NowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void WriteEntries(const QString& dir, int n) {
    QDir().mkpath(dir);
    for (int i = 0; i < n; ++i) {
        QFile f(QString("%1/app-%2.desktop").arg(dir).arg(i));
        f.open(QIODevice::WriteOnly);
        f.write(QString("[Desktop Entry]\nType=Application\nName=App %1\nName[de]=Anwendung %1\nExec=true --n %1\n"
                        "Icon=app-%1\nCategories=%2;\n")
                    .arg(i)
                    .arg(kCategories[i % 12])
                    .toUtf8());
    }
}

QDBusConnectionInterface* Bus() { return QDBusConnection::sessionBus().interface(); }

// Ends the running qorn-shell and waits until its names are free.
bool StopShell() {
    const auto pid = Bus()->servicePid("org.quorlane.Dde.shell");
    if (!pid.isValid())
        return true;
    ::kill(static_cast<pid_t>(pid.value()), SIGTERM);
    for (int i = 0; i < 2000; ++i) {
        if (!Bus()->isServiceRegistered("org.quorlane.Dde.shell").value() &&
            !Bus()->isServiceRegistered("org.quorlane.Dde.progman").value())
            return true;
        QThread::msleep(1);
    }
    return false;
}

LRESULT GroupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(hwnd, msg, wParam, lParam); }

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QTemporaryDir root;
    WriteEntries(root.path() + "/share/applications", 500);
    qputenv("XDG_DATA_DIRS", (root.path() + "/share").toUtf8());
    qputenv("XDG_DATA_HOME", (root.path() + "/home").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "no session bus: run under dbus-run-session\n");
        return 1;
    }

    std::vector<double> first;
    for (int i = 0; i < std::min(runs, 10); ++i) {
        if (!StopShell())
            return 1;
        const double t0 = NowMs();
        ShellConversation c;
        bool noData = false;
        if (!OpenShellConversation(HWND(), &c) || !RequestShellText(c, "Groups", &noData)) {
            std::fprintf(stderr, "qorn-shell did not come up\n");
            return 1;
        }
        first.push_back(NowMs() - t0);
        CloseShellConversation(&c);
    }

    SetResources(&ProgramResources());
    ResetGlobals();
    g.instance = GetInstance();
    SetUpCellMetrics();
    RegisterItemWindowClass(g.instance);
    WNDCLASS wc;
    wc.lpfnWndProc = GroupProc;
    wc.hInstance = g.instance;
    wc.lpszClassName = "MenuBenchGroup";
    RegisterClass(&wc);
    HWND group = CreateWindow("MenuBenchGroup", "Group", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 400, 300, HWND(),
                              nullptr, g.instance, nullptr);
    g.groupWindow = group;

    std::vector<double> opened, picked;
    int listed = 0;
    for (int i = 0; i < runs; ++i) {
        const double t0 = NowMs();
        // The dialog is shown once its loop runs; until then, look again.
        std::function<void()> measure = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            HWND dialog = modal ? detail::HwndOfWidget(modal) : HWND();
            if (!dialog) {
                QTimer::singleShot(0, measure);
                return;
            }
            opened.push_back(NowMs() - t0);
            auto* combo = qobject_cast<QComboBox*>(detail::WidgetOf(GetDlgItem(dialog, IDC_SHELLGROUP)));
            const double t1 = NowMs();
            combo->setCurrentIndex(combo->findText("Games"));
            PumpPendingMessages();
            picked.push_back(NowMs() - t1);
            listed = static_cast<int>(SendDlgItemMessage(dialog, IDC_SHELLITEMS, LB_GETCOUNT, 0, 0));
            EndDialog(dialog, 0);
        };
        QTimer::singleShot(0, measure);
        CopyItemsFromShell(group);
    }
    std::printf("500 desktop entries; %d runs\n", runs);
    std::printf("first request, starting qorn-shell: median %.1f ms (min %.1f, max %.1f)\n", Median(first),
                *std::min_element(first.begin(), first.end()), *std::max_element(first.begin(), first.end()));
    if (opened.empty() || picked.empty())
        return 1;
    std::printf("Copy from Shell to the group list shown: median %.2f ms (max %.2f)\n", Median(opened),
                *std::max_element(opened.begin(), opened.end()));
    std::printf("picking Games to its %d items listed: median %.2f ms (max %.2f)\n", listed, Median(picked),
                *std::max_element(picked.begin(), picked.end()));
    StopShell();
    return 0;
}
