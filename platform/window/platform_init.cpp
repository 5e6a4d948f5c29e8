// Start of the layer: the Qt application, the input filter that keeps
// disabled windows from taking input, the end-of-session signals, message
// boxes and the other instances of the program.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/icons/icons.h"
#include "platform/profile/profile.h"
#include "platform/window/core_state.h"
#include "platform/text/display_text.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

struct InstanceObject {
    int unused = 0;
};

namespace {

std::unique_ptr<QApplication> g_app;
InstanceObject g_instance;
int g_signalPipe[2] = {-1, -1};

bool IsInputEvent(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// A disabled top-level window (the owner of a running dialog or message
// box) takes no input, but keeps its look: Qt's own disabling would grey
// every control of it.
class InputFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsInputEvent(event->type()) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* top = widget->window();
        auto* frame = dynamic_cast<FrameWidget*>(top);
        if (!frame)
            return false;
        WindowObject* w = Find(frame->hwnd());
        return w && !w->enabled;
    }
};

// SIGTERM, SIGHUP and SIGINT end the program as the window's Close does,
// so the group is saved first.
void OnSignal(int) {
    char c = 1;
    if (g_signalPipe[1] >= 0)
        (void)!write(g_signalPipe[1], &c, 1);
}

void CloseAllTopLevels() {
    for (HWND h : State().topLevels)
        if (WindowObject* w = Find(h); w && !w->destroying && !w->parent)
            PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void InstallSignalHandling(QApplication* app) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char buf[16];
        (void)!read(g_signalPipe[0], buf, sizeof buf);
        CloseAllTopLevels();
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // The end of the desktop session closes the windows the same way.
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) { CloseAllTopLevels(); });
}

}  // namespace

void InitPlatform(int& argc, char** argv) {
    if (g_app)
        return;
    QApplication::setApplicationName(QStringLiteral("Quorlane"));
    QApplication::setOrganizationName(QStringLiteral("Quorlane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("qorn"));
    g_app = std::make_unique<QApplication>(argc, argv);
    g_app->setQuitOnLastWindowClosed(false);
    g_app->installEventFilter(new InputFilter(g_app.get()));
    InstallSignalHandling(g_app.get());
    // Dialogs and message boxes show the program's own icon.
    if (HICON icon = LoadIcon(&g_instance, 1)) {
        if (const IconImage* image = icon->Largest())
            QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image->color)));
        DestroyIcon(icon);
    }
    InstallLocalWindowsProvider();
    PublishInstance();
}

void ShutdownPlatform() {
    if (!g_app)
        return;
    FlushAllPrivateProfiles();
    // Windows still open at the end go first, then the application, in this
    // order, before the process's static objects are torn down.
    std::vector<HWND> tops = State().topLevels;
    for (HWND h : tops)
        DestroyWindow(h);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_app.reset();
}

HINSTANCE GetInstance() { return &g_instance; }

void SetMessageBoxHook(MessageBoxHook hook) { State().messageBoxHook = hook; }

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    LayerState& s = State();
    if (s.messageBoxHook)
        return s.messageBoxHook(owner, text ? text : "", caption ? caption : "", type);
    QWidget* parent = nullptr;
    if (WindowObject* w = Find(owner)) {
        while (w && w->IsChild())
            w = Find(w->parent);
        if (w)
            parent = w->widget;
    }
    QMessageBox box(parent);
    box.setWindowTitle(platform::text::DisplayText(caption ? caption : ""));
    box.setText(platform::text::DisplayText(text ? text : ""));
    switch (type & 0xF0) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (type & 0x0F) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // The box runs the program's own queue, so posted messages keep their
    // order; its owner takes no input meanwhile.
    bool done = false;
    int result = IDCANCEL;
    QObject::connect(&box, &QMessageBox::finished, &box, [&](int r) {
        done = true;
        switch (r) {
        case QMessageBox::Ok: result = IDOK; break;
        case QMessageBox::Yes: result = IDYES; break;
        case QMessageBox::No: result = IDNO; break;
        default: result = (type & 0x0F) == MB_OK ? IDOK : IDCANCEL; break;
        }
    });
    HWND focus = s.focus;
    box.open();
    RunModalLoop([&] { return done; });
    if (focus && Find(focus))
        SetFocus(focus);
    return result;
}

namespace detail {

void InstallLocalWindowsProvider() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    LocalWindowsProvider provider;
    provider.list = [] {
        std::vector<RemoteWindowInfo> list;
        for (HWND h : State().topLevels) {
            WindowObject* w = Find(h);
            if (!w || w->destroying || w->parent)
                continue;
            list.push_back(RemoteWindowInfo{std::string(), h.value, w->cls->name, w->text});
        }
        return list;
    };
    // A request names one of our own top-level windows, or nothing happens.
    auto ownTopLevel = [](std::uint32_t id) {
        if (id == 0 || id > 0xFFFF)
            return false;
        const auto& tops = State().topLevels;
        return std::find(tops.begin(), tops.end(), HWND(static_cast<WORD>(id))) != tops.end();
    };
    provider.show = [ownTopLevel](std::uint32_t id, int cmd) {
        if (!ownTopLevel(id))
            return false;
        ShowWindow(HWND(static_cast<WORD>(id)), cmd);
        return true;
    };
    provider.activate = [ownTopLevel](std::uint32_t id) {
        if (!ownTopLevel(id))
            return false;
        SetActiveWindow(HWND(static_cast<WORD>(id)));
        return true;
    };
    SetLocalWindowsProvider(std::move(provider));
}

}  // namespace detail

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc)
        return FALSE;
    LayerState& s = State();
    std::vector<HWND> tops;
    for (HWND h : s.topLevels)
        if (WindowObject* w = Find(h); w && !w->destroying)
            tops.push_back(h);
    for (HWND h : tops)
        if (Find(h) && !proc(h, lParam))
            return TRUE;
    // Windows of the other instances get handles of their own for the length
    // of one enumeration.
    s.remotes.clear();
    std::vector<HWND> remote;
    for (RemoteWindowInfo& info : ListRemoteWindows()) {
        WORD h = 0;
        for (int tries = 0; tries < 0x10000 && !h; ++tries) {
            WORD c = s.nextHandle++;
            if (s.nextHandle == 0)
                s.nextHandle = 1;
            if (c && !s.windows.count(c) && !s.remotes.count(c))
                h = c;
        }
        if (!h)
            break;
        s.remotes[h] = std::move(info);
        remote.push_back(HWND(h));
    }
    for (HWND h : remote)
        if (!proc(h, lParam))
            break;
    return TRUE;
}

BOOL IsAnotherInstanceRunning() { return AnyOtherInstance() ? TRUE : FALSE; }

BOOL ClaimInstanceName(const char* name) { return ClaimName(name ? name : "") ? TRUE : FALSE; }

}  // namespace platform
