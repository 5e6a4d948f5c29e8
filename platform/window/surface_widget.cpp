// The surface of a window's client area or of a child window: it paints
// through the window procedure, and hands Qt's input to the translation
// into messages.
#include <QApplication>
#include <QDropEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/text/display_text.h"
#include "platform/window/input_translation.h"
#include "platform/window/widgets.h"

namespace platform::detail {

SurfaceWidget::SurfaceWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

bool SurfaceWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && Find(hwnd_)) {
        char tip[1024] = "";
        if (SendMessage(hwnd_, WM_GETTOOLTIP, sizeof tip, reinterpret_cast<LPARAM>(tip))) {
            if (tip[0]) {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), platform::text::DisplayText(tip),
                                   this);
            } else {
                QToolTip::hideText();
                event->ignore();
            }
            return true;
        }
    }
    return QWidget::event(event);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    WindowObject* w = Find(hwnd_);
    if (!w || w->destroying)
        return;
    QPainter painter(this);
    w->painter = &painter;
    w->paintRect = event->rect();
    SendMessage(hwnd_, WM_PAINT, 0, 0);
    if (WindowObject* again = Find(hwnd_))
        again->painter = nullptr;
    // The start-up benchmark waits for this line. The frame is complete,
    // its children painted and the whole handed to the display, once the
    // event that painted it has been handled.
    static bool reported = false;
    if (!reported && w == Find(hwnd_) && w->frame && std::getenv("QORN_REPORT_FIRST_PAINT")) {
        reported = true;
        QTimer::singleShot(0, [] {
            std::printf("painted\n");
            std::fflush(stdout);
        });
    }
    // The transfer benchmark waits for the first frame that shows the window
    // of that text (an item dropped here), with the time it was handed to
    // the display, in microseconds of the wall clock as the shell reads it.
    static const QByteArray watched = qgetenv("QORN_REPORT_PAINT_OF");
    static bool watchedPainted = false;
    if (!watched.isEmpty() && !watchedPainted && w == Find(hwnd_) && w->text == watched.toStdString()) {
        watchedPainted = true;
        QTimer::singleShot(0, [] {
            using namespace std::chrono;
            std::printf("painted %lld\n",
                        static_cast<long long>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()));
            std::fflush(stdout);
        });
    }
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    WindowObject* w = Find(hwnd_);
    if (!w || w->destroying)
        return;
    WPARAM type = SIZE_RESTORED;
    if (w->frame) {
        if (w->frame->isMinimized())
            type = SIZE_MINIMIZED;
        else if (w->frame->isMaximized())
            type = SIZE_MAXIMIZED;
    }
    SendMessage(hwnd_, WM_SIZE, type,
                MAKELPARAM(static_cast<WORD>(width()), static_cast<WORD>(height())));
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    // A click into the window ends the menu bar's hold on the keys (after
    // Alt alone, or a menu closed with Esc), as it does on every desktop.
    if (QWidget* focus = QApplication::focusWidget(); focus && qobject_cast<QMenuBar*>(focus) && focus->window() == window())
        GiveKeysBackToWindow(HandleFor(window()));
    PostMousePress(hwnd_, event);
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        PostMouseMessage(hwnd_, WM_LBUTTONUP, event);
    else if (event->button() == Qt::RightButton)
        PostMouseMessage(hwnd_, WM_RBUTTONUP, event);
}

// Qt reports press, release, double-click, release: its double-click stands
// for the second press.
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) { PostMousePress(hwnd_, event); }

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) { PostMouseMessage(hwnd_, WM_MOUSEMOVE, event); }

void SurfaceWidget::wheelEvent(QWheelEvent* event) {
    if (PostWheel(hwnd_, event))
        event->accept();
}

void SurfaceWidget::keyPressEvent(QKeyEvent* event) { PostKeyMessage(hwnd_, event, true); }
void SurfaceWidget::keyReleaseEvent(QKeyEvent* event) { PostKeyMessage(hwnd_, event, false); }

void SurfaceWidget::dragEnterEvent(QDragEnterEvent* event) { HandleDropEvent(hwnd_, event); }

void SurfaceWidget::dragMoveEvent(QDragMoveEvent* event) { HandleDropEvent(hwnd_, event); }

void SurfaceWidget::dragLeaveEvent(QDragLeaveEvent* event) { HandleDropEvent(hwnd_, event); }

void SurfaceWidget::dropEvent(QDropEvent* event) { HandleDropEvent(hwnd_, event); }

}  // namespace platform::detail
