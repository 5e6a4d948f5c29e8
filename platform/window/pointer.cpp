// The pointer: the mouse capture and the grab behind it, the clip, the
// pointer's position and its shape.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

namespace {

void IgnoreMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// Qt's Wayland plugin grabs the pointer for popups only, and warns at every
// other grab and release; the compositor keeps the pointer for the window a
// button went down in anyway. Qt still sends the mouse to the widget that
// grabs it, which is all the layer needs of the grab, so the warning is
// left out.
void SetMouseGrab(QWidget* widget, bool grab) {
    static const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    QtMessageHandler previous = wayland ? qInstallMessageHandler(IgnoreMessage) : nullptr;
    if (grab)
        widget->grabMouse();
    else
        widget->releaseMouse();
    if (wayland)
        qInstallMessageHandler(previous);
}

// Qt drops a release whose pressed widget was hidden meanwhile (an item
// being dragged), unless some widget grabs the mouse; the top-level's
// client area does, and the layer sends what it receives on to the capture
// window.
void GrabMouseFor(HWND hwnd) {
    // Platforms without a pointer cannot grab one, and warn on every try.
    static const QString platform = QGuiApplication::platformName();
    static const bool pointer = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    if (!pointer)
        return;
    LayerState& s = State();
    WindowObject* top = Find(hwnd);
    while (top && top->IsChild())
        top = Find(top->parent);
    QWidget* grabber = top ? top->client.data() : nullptr;
    if (s.mouseGrabber && s.mouseGrabber != grabber)
        SetMouseGrab(s.mouseGrabber, false);
    s.mouseGrabber = nullptr;
    if (grabber && grabber->isVisible()) {
        SetMouseGrab(grabber, true);
        s.mouseGrabber = grabber;
    }
}

}  // namespace

HWND SetCapture(HWND hwnd) {
    LayerState& s = State();
    HWND old = s.capture;
    s.capture = Find(hwnd) ? hwnd : HWND();
    GrabMouseFor(s.capture);
    // The window that loses the capture to another one is told, as it is
    // when the capture is released.
    if (old && old != s.capture && Find(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, s.capture.value);
    return old;
}

BOOL ReleaseCapture() {
    LayerState& s = State();
    HWND old = s.capture;
    s.capture = HWND();
    if (s.mouseGrabber)
        SetMouseGrab(s.mouseGrabber, false);
    s.mouseGrabber = nullptr;
    if (s.overrideCursor) {
        QGuiApplication::restoreOverrideCursor();
        s.overrideCursor = false;
    }
    if (old && Find(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return State().capture; }

BOOL ClipCursor(const RECT* rect) {
    LayerState& s = State();
    // A Wayland client cannot move the pointer, and clamping only what it
    // is told of the pointer would part the two.
    static const bool canMovePointer = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (!rect || !canMovePointer) {
        s.clipping = false;
        return TRUE;
    }
    s.clipping = true;
    s.clipRect = *rect;
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (!point)
        return FALSE;
    LayerState& s = State();
    QPoint p = s.haveCursor ? s.lastCursor : QCursor::pos();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    LayerState& s = State();
    s.lastCursor = QPoint(x, y);
    s.haveCursor = true;
    s.cursorSet = true;
    QCursor::setPos(x, y);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    LayerState& s = State();
    HCURSOR old = s.currentCursor;
    s.currentCursor = cursor;
    QCursor shape = cursor ? cursor->cursor : QCursor(Qt::BlankCursor);
    if (s.capture) {
        // While a window holds the capture the shape follows the pointer
        // everywhere, also over windows the capture does not own.
        if (s.overrideCursor)
            QGuiApplication::changeOverrideCursor(shape);
        else
            QGuiApplication::setOverrideCursor(shape);
        s.overrideCursor = true;
    } else if (QWidget* under = QApplication::widgetAt(QCursor::pos())) {
        under->setCursor(shape);
    }
    return old;
}

HCURSOR LoadCursor(HINSTANCE, ResourceId id) {
    // Stock cursors live as long as the process; they are never destroyed,
    // so nothing of Qt runs after the application has gone.
    static CursorObject* arrow = new CursorObject{QCursor(Qt::ArrowCursor), true};
    static CursorObject* wait = new CursorObject{QCursor(Qt::WaitCursor), true};
    static CursorObject* beam = new CursorObject{QCursor(Qt::IBeamCursor), true};
    switch (id) {
    case IDC_ARROW: return arrow;
    case IDC_WAIT: return wait;
    case IDC_IBEAM: return beam;
    default: return nullptr;
    }
}

}  // namespace platform
