// Copy from Shell with 500 desktop entries, through the real group window
// and the real dialog under the offscreen platform, timed from the key that
// picks the command (C in File, New) to the dialog painted with the menu's
// groups:
// - cold: qorn-shell is not running, and the conversation starts it from
//   the build tree, as qorn does;
// - warm: a later use, with qorn-shell running;
// then, in the warm dialog, from picking Games to its items listed, and the
// same pick once an entry of the menu has changed. The cases alternate in
// one session, and each gives its median.
// Run by hand on a bus of its own: dbus-run-session -- ./menu_bench [runs]
#include <time.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>

#include "items/window/item_window.h"
#include "platform/dialog/dialog.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "shell/window/start_up.h"

using namespace qorn;
using namespace platform;

namespace {

// Builds a throwaway set of desktop entries, then times the exchange with qorn-shell in two passes
// and prints the medians. The first pass stops the shell before each run, so that the request
// includes its start; the shell left by the last of these runs serves the second pass. There the
// modal dialog holds up main, and a zero timer queued beforehand finds it, picks a group and
// closes it from inside the dialog's own loop. Entries take their category by index modulo 12, so
// 500 entries put 42 in Game.
const char* const kCategories[] = {"Utility", "Development", "Education", "Game", "Graphics", "Network",
                                   "AudioVideo", "Office", "Science", "Settings", "System", "X-None"};

double NowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void WriteEntry(const QString& dir, int i, const QString& name) {
    QFile f(QString("%1/app-%2.desktop").arg(dir).arg(i));
    f.open(QIODevice::WriteOnly);
    f.write(QString("[Desktop Entry]\nType=Application\nName=%1\nName[de]=Anwendung %2\nExec=true --n %2\n"
                    "Icon=app-%2\nCategories=%3;\n")
                .arg(name)
                .arg(i)
                .arg(kCategories[i % 12])
                .toUtf8());
}

QDBusConnectionInterface* Bus() { return QDBusConnection::sessionBus().interface(); }

// Ends the running qorn-shell and waits until its names are free.
bool StopShell() {
    // An invalid reply, as when the name has no owner, counts as nothing to stop.
    const auto pid = Bus()->servicePid("org.quorlane.Dde.shell");
    if (!pid.isValid())
        return true;
    ::kill(static_cast<pid_t>(pid.value()), SIGTERM);
    // Gives up after 2000 sleeps of 1 ms, so after two seconds or a little more. Both names must
    // be free, or the next run could reach the old process instead of starting a new one.
    for (int i = 0; i < 2000; ++i) {
        if (!Bus()->isServiceRegistered("org.quorlane.Dde.shell").value() &&
            !Bus()->isServiceRegistered("org.quorlane.Dde.progman").value())
            return true;
        QThread::msleep(1);
    }
    return false;
}

QMenu* NewSubmenu(HWND group) {
    QMenuBar* bar = detail::WidgetOf(group)->findChild<QMenuBar*>();
    if (!bar || bar->actions().isEmpty() || !bar->actions().front()->menu())
        return nullptr;
    for (QAction* a : bar->actions().front()->menu()->actions())
        if (a->menu() && a->text() == "&New")
            return a->menu();
    return nullptr;
}

// What one use of the dialog measured.
struct Use {
    double painted = -1;      // key to the dialog painted
    double picked = -1;       // picking Games to its items listed
    int groups = 0;
    int listed = 0;
};

// Reports when the first paint of the modal dialog has finished.
class PaintWatch : public QObject {
public:
    std::function<void(QWidget*)> onPainted;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && onPainted && o->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(o)->window();
            if (window == QApplication::activeModalWidget() || (window->isModal() && window->isVisible())) {
                auto done = std::move(onPainted);
                onPainted = nullptr;
                // After the whole paint of this pass.
                QTimer::singleShot(0, window, [done, window] { done(window); });
            }
        }
        return false;
    }
};

// Opens the New menu, presses C and runs the loop until the dialog has
// painted; `inDialog` then runs in it, and the dialog is cancelled.
Use UseDialog(HWND group, PaintWatch& watch, const std::function<void(HWND, Use&)>& inDialog) {
    Use use;
    QMenu* menu = NewSubmenu(group);
    if (!menu)
        return use;
    menu->popup(QPoint(40, 40));
    QApplication::processEvents();
    bool ended = false;
    double t0 = 0;
    watch.onPainted = [&](QWidget* window) {
        use.painted = NowMs() - t0;
        HWND dialog = detail::HwndOfWidget(window);
        use.groups = static_cast<int>(SendDlgItemMessage(dialog, IDC_SHELLGROUP, CB_GETCOUNT, 0, 0));
        if (inDialog)
            inDialog(dialog, use);
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        ended = true;
    };
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, "c");
    t0 = NowMs();
    QApplication::sendEvent(menu, &press);
    QApplication::sendEvent(menu, &release);
    for (int i = 0; i < 100000 && !ended; ++i)
        PumpPendingMessages();
    PumpPendingMessages();
    return use;
}

void PickGames(HWND dialog, Use& use) {
    auto* combo = qobject_cast<QComboBox*>(detail::WidgetOf(GetDlgItem(dialog, IDC_SHELLGROUP)));
    const double t1 = NowMs();
    combo->setCurrentIndex(combo->findText("Games"));
    PumpPendingMessages();
    use.picked = NowMs() - t1;
    use.listed = static_cast<int>(SendDlgItemMessage(dialog, IDC_SHELLITEMS, LB_GETCOUNT, 0, 0));
}

// The offscreen platform says for every popup that it cannot raise or grab.
void QuietPlatform(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (!text.startsWith("This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(text));
    (void)type;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QTemporaryDir root;
    const QString apps = root.path() + "/share/applications";
    QDir().mkpath(apps);
    for (int i = 0; i < 500; ++i)
        WriteEntry(apps, i, QString("App %1").arg(i));
    qputenv("XDG_DATA_DIRS", (root.path() + "/share").toUtf8());
    qputenv("XDG_DATA_HOME", (root.path() + "/home").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietPlatform);
    QApplication app(argc, argv);
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "no session bus: run under dbus-run-session\n");
        return 1;
    }

    SetResources(&ProgramResources());
    ResetGlobals();
    g.instance = GetInstance();
    g.groupFilePath = (root.path() + "/bench.qrn").toStdString();
    std::strncpy(g.group.groupName, "Bench", kGroupNameChars);
    SetUpCellMetrics();
    RegisterGroupWindowClass(g.instance);
    RegisterItemWindowClass(g.instance);
    g.groupWindow = CreateGroupWindow(SW_SHOW);
    HWND group = g.groupWindow;
    if (!group || !NewSubmenu(group)) {
        std::fprintf(stderr, "no group window with a New menu\n");
        return 1;
    }
    PumpPendingMessages();
    PaintWatch watch;
    app.installEventFilter(&watch);

    std::vector<double> cold, coldPick, warm, warmPick, changedPick;
    int groups = 0, listed = 0;
    for (int i = 0; i < runs; ++i) {
        if (!StopShell())
            return 1;
        Use c = UseDialog(group, watch, PickGames);
        if (c.painted < 0 || c.groups == 0) {
            std::fprintf(stderr, "run %d: the dialog did not show the menu's groups\n", i);
            return 1;
        }
        cold.push_back(c.painted);
        coldPick.push_back(c.picked);
        Use w = UseDialog(group, watch, PickGames);
        warm.push_back(w.painted);
        warmPick.push_back(w.picked);
        groups = w.groups;
        listed = w.listed;
        // A changed entry of Games: what the next pick costs once the menu
        // has seen the change.
        const int changed = 3 + 12 * (i % 41);
        WriteEntry(apps, changed, QString("App %1 changed %2").arg(changed).arg(i));
        QThread::msleep(300);
        QApplication::processEvents();
        Use m = UseDialog(group, watch, PickGames);
        changedPick.push_back(m.picked);
    }
    std::printf("500 desktop entries, %d groups, %d in Games; %d runs of each case, alternating\n", groups, listed,
                runs);
    auto line = [](const char* what, const std::vector<double>& v) {
        std::printf("%-58s median %6.2f ms  (min %6.2f, max %6.2f)\n", what, Median(v),
                    *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    line("key to dialog painted, qorn-shell started (cold)", cold);
    line("key to dialog painted, qorn-shell running (later use)", warm);
    line("pick Games to its items listed, right after a cold start", coldPick);
    line("pick Games to its items listed, later use", warmPick);
    line("pick Games to its items listed, after an entry changed", changedPick);
    StopShell();
    return 0;
}
