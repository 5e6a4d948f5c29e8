// Editing items: from Alt+Enter on an item until the Properties dialog is
// shown; from the Change Icon button until the icon list has been painted,
// on the program's own file and on a module of 50 icons; and from Delete on
// one of 64 items until the grid of 63 has been painted. Run by hand:
//   editing_bench [runs]
// under a display (Xvfb with a window manager gives the real show), or with
// QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "items/commands/item_commands.h"
#include "items/window/item_window.h"
#include "platform/dialog/dialog.h"
#include "platform/startup/startup.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"
#include "tests/platform/icons/icon_fixtures.h"

using namespace platform;
using namespace qorn;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

void Print(const char* name, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("%-48s median %7.3f ms  min %7.3f  max %7.3f\n", name, v[v.size() / 2], v.front(), v.back());
}

int AnswerOk(HWND, const char*, const char*, UINT) { return IDOK; }

HWND ModalDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? detail::HwndOfWidget(modal) : HWND();
}

// Notes when the last paint of the watched kind has ended: the next event
// on any object after a watched paint means its painter is done.
struct PaintWatch : QObject {
    bool (*wanted)(QObject*) = nullptr;
    bool painted = false;
    bool inPaint = false;
    Clock::time_point at;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (inPaint) {
            at = Clock::now();
            inPaint = false;
        }
        if (e->type() == QEvent::Paint && wanted && wanted(watched)) {
            painted = true;
            inPaint = true;
        }
        return false;
    }
};

bool IsIconListViewport(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    return w && qobject_cast<QListWidget*>(w->parentWidget());
}

bool IsItemWidget(QObject* o) {
    return o->property("qornHwnd").isValid() && detail::HwndOfWidget(static_cast<QWidget*>(o)) != g.groupWindow;
}

// Runs Qt until the watch saw its paints and a while after, for the rest
// of the pass (or a bound passed).
void SettlePaint(PaintWatch& watch) {
    QElapsedTimer bound;
    bound.start();
    while (!watch.painted && bound.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    bound.restart();
    while (bound.elapsed() < 150)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QByteArray ModuleWithIcons(int n) {
    using namespace icon_fixtures;
    ResourceMap r;
    for (int i = 1; i <= n; ++i) {
        r[3][2 * i - 1] = DibIconImage(32, 8);
        r[3][2 * i] = AlphaDibIconImage(32);
        r[14][i] = GroupDirectory({2 * i - 1, 2 * i}, {32, 32});
    }
    return TinyPe(r);
}

void AddItems(int n, const QString& filespec) {
    for (int i = 0; i < n; ++i) {
        HITEM item = NewProgramItem(g.groupWindow);
        SetItemDesc(item, "Item " + std::to_string(i));
        item->szFilespec = MakeItemString(filespec.toStdString());
        AppendItem(CreateItemWindow(g.groupWindow, item));
    }
    RelayoutAndFocus(0, true);
    RunWaitingMessages(g.groupWindow, g.accelerators);
}

void OpenGroup(const QString& file) {
    ResetGlobals();
    g.instance = GetInstance();
    g.groupFilePath = file.toStdString();
    std::snprintf(g.group.groupName, sizeof g.group.groupName, "Bench");
    SetUpCellMetrics();
    g.groupWindow = CreateGroupWindow(SW_SHOW);
    RunWaitingMessages(g.groupWindow, g.accelerators);
    QElapsedTimer bound;
    bound.start();
    while (bound.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void CloseGroup() {
    DestroyWindow(g.groupWindow);
    RunWaitingMessages(HWND(), nullptr);
    MSG quit;
    PeekMessage(&quit, HWND(), 0, 0, PM_REMOVE);
}

// Alt+Enter to the Properties dialog on the screen; the dialog is then
// closed from inside its loop.
double PropertiesShown() {
    HWND item = g.items[0];
    double ms = 0;
    Clock::time_point start;
    QTimer::singleShot(0, [&] {
        start = Clock::now();
        PostMessage(item, WM_SYSCHAR, '\r', KF_ALTDOWN_LPARAM);
    });
    std::function<void()> poll = [&] {
        HWND dialog = ModalDialog();
        QWidget* w = dialog ? detail::WidgetOf(dialog) : nullptr;
        if (w && w->isVisible()) {
            ms = Ms(start);
            EndDialog(dialog, 0);
            return;
        }
        QTimer::singleShot(0, poll);
    };
    QTimer::singleShot(0, poll);
    QElapsedTimer bound;
    bound.start();
    while (ms == 0 && bound.elapsed() < 3000) {
        RunWaitingMessages(g.groupWindow, g.accelerators);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    RunWaitingMessages(g.groupWindow, g.accelerators);
    return ms;
}

// From the Change Icon button of an open Properties dialog on `module`
// until the icon list has been painted.
double ChangeIconPainted(const QString& module) {
    HITEM item = ItemOfWindow(g.items[0]);
    item->szIconModule = MakeItemString(module.toStdString());
    PaintWatch watch;
    watch.wanted = IsIconListViewport;
    qApp->installEventFilter(&watch);
    double ms = 0;
    Clock::time_point start;
    bool pressed = false;
    std::function<void()> poll = [&] {
        HWND dialog = ModalDialog();
        if (!dialog) {
            QTimer::singleShot(0, poll);
            return;
        }
        if (!pressed && GetWindowTextString(dialog) == "Program Item Properties") {
            pressed = true;
            start = Clock::now();
            PostMessage(dialog, WM_COMMAND, IDC_CHANGEICON, 0);
            QTimer::singleShot(0, poll);
            return;
        }
        if (GetWindowTextString(dialog) == "Change Icon" && watch.painted && Ms(watch.at) > 100) {
            ms = std::chrono::duration<double, std::milli>(watch.at - start).count();
            EndDialog(dialog, 0);
            QTimer::singleShot(0, [dialog] {
                if (HWND outer = ModalDialog(); outer && outer != dialog)
                    EndDialog(outer, 0);
            });
            return;
        }
        QTimer::singleShot(0, poll);
    };
    QTimer::singleShot(0, poll);
    PostMessage(g.items[0], WM_SYSCHAR, '\r', KF_ALTDOWN_LPARAM);
    QElapsedTimer bound;
    bound.start();
    while ((ms == 0 || ModalDialog()) && bound.elapsed() < 5000) {
        RunWaitingMessages(g.groupWindow, g.accelerators);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    qApp->removeEventFilter(&watch);
    return ms;
}

// Delete on the middle item of 64 until an item of the 63 left has been
// painted at its new place.
double DeleteRepainted() {
    SetFocus(g.items[32]);
    RunWaitingMessages(g.groupWindow, g.accelerators);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    PaintWatch watch;
    watch.wanted = IsItemWidget;
    qApp->installEventFilter(&watch);
    Clock::time_point start = Clock::now();
    DeleteItemCommand(g.groupWindow);
    SettlePaint(watch);
    double ms = std::chrono::duration<double, std::milli>(watch.at - start).count();
    qApp->removeEventFilter(&watch);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    InitPlatform(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    SetResources(&ProgramResources());
    SetMessageBoxHook(AnswerOk);
    QTemporaryDir dir;
    const QString module = dir.filePath("fifty.dll");
    {
        QFile f(module);
        f.open(QIODevice::WriteOnly);
        f.write(ModuleWithIcons(50));
    }
    g.instance = GetInstance();
    RegisterGroupWindowClass(g.instance);
    RegisterItemWindowClass(g.instance);

    std::vector<double> shown, ownList, moduleList, deleted;
    for (int r = 0; r < runs; ++r) {
        OpenGroup(dir.filePath("bench.qrn"));
        AddItems(1, "/bin/true");
        shown.push_back(PropertiesShown());
        ownList.push_back(ChangeIconPainted("qorn"));
        moduleList.push_back(ChangeIconPainted(module));
        CloseGroup();

        OpenGroup(dir.filePath("bench.qrn"));
        AddItems(64, "/bin/true");
        deleted.push_back(DeleteRepainted());
        CloseGroup();
    }
    std::printf("%d runs\n", runs);
    Print("Alt+Enter to Properties shown", shown);
    Print("Change Icon to list painted (own file, 16)", ownList);
    Print("Change Icon to list painted (module, 50)", moduleList);
    Print("Delete to grid of 63 repainted", deleted);
    ShutdownPlatform();
    return 0;
}
