// The Qt application that shows the windows, and the input filter that
// keeps disabled windows from taking input.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "platform/icons/icons.h"
#include "platform/text/translate.h"
#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

struct InstanceObject {
    int unused = 0;
};

namespace {

// Not a static object: when the display goes away, Qt's X11 plugin calls
// exit() from inside the application's dispatch, and a static's destructor
// would delete the application there. Only EndApplication deletes it.
QApplication* g_app = nullptr;
InstanceObject g_instance;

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

}  // namespace

HINSTANCE GetInstance() { return &g_instance; }

BOOL GetProcessDefaultLayout(DWORD* layout) {
    if (!layout)
        return FALSE;
    *layout = QGuiApplication::layoutDirection() == Qt::RightToLeft ? LAYOUT_RTL : 0;
    return TRUE;
}

namespace detail {

QApplication* StartApplication(int& argc, char** argv) {
    if (g_app)
        return g_app;
    QApplication::setApplicationName(QStringLiteral("Quorlane"));
    QApplication::setOrganizationName(QStringLiteral("Quorlane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("qorn"));
    g_app = new QApplication(argc, argv);
    platform::text::InstallApplicationTranslations();
    // Set once, and not left to Qt: Qt would turn the layout round with
    // whatever catalogue it was given, ours or not.
    QGuiApplication::setLayoutDirection(platform::text::UserLanguageIsRightToLeft() ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
    InstallApplicationStyle();
    g_app->setQuitOnLastWindowClosed(false);
    g_app->installEventFilter(new InputFilter(g_app));
    return g_app;
}

void EndApplication() {
    if (!g_app)
        return;
    // Windows still open at the end go first, then the application, in this
    // order, before the process's static objects are torn down.
    std::vector<HWND> tops = State().topLevels;
    for (HWND h : tops)
        DestroyWindow(h);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete g_app;
    g_app = nullptr;
}

// Dialogs and message boxes show the program's own icon. It is rendered
// when the first window or box is made, not at the start: a start that hands
// over to the open window and exits shows neither.
void SetProgramIconOnce() {
    static bool set = false;
    if (set || !g_app)
        return;
    set = true;
    if (HICON icon = LoadIcon(&g_instance, 1)) {
        if (const IconImage* image = icon->Largest())
            QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image->color)));
        DestroyIcon(icon);
    }
}

}  // namespace detail

}  // namespace platform
