// How long the Open command takes to start an item's program: from the call
// to the return, which comes only once the child's exec has succeeded, and
// from the call to the first instruction of the child's main (the loader's
// work included). The item is the test suite's argv probe, on a real group
// window under the offscreen platform; ShellExecute alone is measured beside
// it. Run by hand: launch_bench [runs] [probe].
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "items/window/item_window.h"
#include "items/commands/launch.h"
#include "platform/shell/shell.h"
#include "platform/startup/startup.h"
#include "platform/window/window.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"

using namespace qorn;
using namespace platform;

namespace {

long long NowNs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The probe's report, once it is there; its "clock=" line, or -1.
long long WaitForClock(const QString& report) {
    for (int i = 0; i < 200000 && !QFile::exists(report); ++i) {
        QCoreApplication::processEvents();
        QThread::usleep(50);
    }
    QFile f(report);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("clock="))
            return line.mid(6).toLongLong();
    }
    return -1;
}

// "Unable to open" would wait for a click; the run counts as failed instead.
bool g_failed = false;
int NoteFailure(HWND, const char* text, const char*, UINT) {
    std::fprintf(stderr, "%s\n", text);
    g_failed = true;
    return IDOK;
}

struct Figures {
    std::vector<double> toReturn;  // ms, call to return (exec succeeded)
    std::vector<double> toMain;    // ms, call to the child's main
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void Print(const char* what, const Figures& f) {
    std::printf("%-34s to exec:  median %.3f ms  p90 %.3f ms  min %.3f ms\n", what, Percentile(f.toReturn, 0.5),
                Percentile(f.toReturn, 0.9), Percentile(f.toReturn, 0));
    std::printf("%-34s to main:  median %.3f ms  p90 %.3f ms  min %.3f ms\n", "", Percentile(f.toMain, 0.5),
                Percentile(f.toMain, 0.9), Percentile(f.toMain, 0));
}

Figures Measure(int runs, const QString& dir, const std::function<bool()>& start) {
    Figures f;
    for (int i = 0; i < runs; ++i) {
        QString report = dir + QString("/report-%1").arg(i);
        qputenv("QORN_PROBE_OUT", report.toUtf8());
        long long t0 = NowNs();
        bool ok = start();
        long long t1 = NowNs();
        if (!ok) {
            std::fprintf(stderr, "start %d failed\n", i);
            continue;
        }
        long long inMain = WaitForClock(report);
        f.toReturn.push_back(static_cast<double>(t1 - t0) / 1e6);
        if (inMain > 0)
            f.toMain.push_back(static_cast<double>(inMain - t0) / 1e6);
        QFile::remove(report);
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(var, (home.path() + "/" + var).toUtf8());
    qputenv("QORN_PROBE_CLOCK", "1");

    InitPlatform(argc, argv);
    SetResources(&ProgramResources());
    SetMessageBoxHook(NoteFailure);
    QString probe = argc > 2 ? QString::fromLocal8Bit(argv[2])
                             : QCoreApplication::applicationDirPath() + "/../tests/support/qorn_argv_probe";
    probe = QFileInfo(probe).absoluteFilePath();
    if (!QFileInfo(probe).isExecutable()) {
        std::fprintf(stderr, "no probe at %s\n", qPrintable(probe));
        return 1;
    }

    ResetGlobals();
    g.instance = GetInstance();
    g.groupFilePath = (home.path() + "/bench.qrn").toStdString();
    std::strcpy(g.group.groupName, "Bench");
    SetUpCellMetrics();
    if (!RegisterGroupWindowClass(g.instance) || !RegisterItemWindowClass(g.instance))
        return 1;
    g.groupWindow = CreateGroupWindow(SW_SHOW);
    HITEM item = NewProgramItem(g.groupWindow);
    SetItemDesc(item, "Probe");
    item->szFilespec = probe.toStdString();
    item->szCmdArg = "'two words' three";
    RelayoutAndFocus(AppendItem(CreateItemWindow(g.groupWindow, item)), true);
    PumpPendingMessages();

    QString dir = home.path() + "/reports";
    QDir().mkpath(dir);
    std::string file = probe.toStdString();
    // The first starts pay for loading the probe from disk; they are left out.
    Measure(5, dir, [&] { return ShellExecute(HWND(), nullptr, file.c_str(), "", "", SW_SHOW) > 32; });

    std::printf("%d runs, probe %s\n", runs, qPrintable(probe));
    Print("Open command", Measure(runs, dir, [] {
              g_failed = false;
              OpenCommand(g.groupWindow);
              return !g_failed;
          }));
    Print("ShellExecute alone", Measure(runs, dir, [&] {
              return ShellExecute(HWND(), nullptr, file.c_str(), "'two words' three", "", SW_SHOW) > 32;
          }));
    std::fflush(stdout);
    DestroyWindow(g.groupWindow);
    PumpPendingMessages();
    ShutdownPlatform();
    return 0;
}
