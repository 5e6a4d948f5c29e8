// Showing windows, their states (minimised, maximised) and the minimised
// look that a class without an icon paints for itself.
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

namespace detail {

void RenderMinimisedIcon(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->frame || w->hasWindowIcon || w->destroying || w->cls->dialog)
        return;
    // A class without an icon paints its own minimised look; drawn into
    // images of the sizes that panels and switchers ask for, it becomes the
    // window's icon for the taskbar and the switcher.
    constexpr int kLook = 34;  // the look's side in the procedure's pixels
    constexpr int kSizes[] = {16, 24, 32, 48, 64, 128};
    QIcon icon;
    for (int side : kSizes) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.scale(side / qreal(kLook), side / qreal(kLook));
            w->painter = &painter;
            w->paintRect = QRect(0, 0, kLook, kLook);
            w->iconicPaint = true;
            // The procedure may destroy its window while it paints, and the
            // record with it: only the handle outlives the call.
            SendMessage(hwnd, WM_PAINT, 0, 0);
            w = Find(hwnd);
            if (!w)
                return;
            w->iconicPaint = false;
            w->painter = nullptr;
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    if (w->frame)
        w->frame->setWindowIcon(icon);
}

void RenderMinimisedIconSoon(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->frame || w->hasWindowIcon || w->cls->dialog || w->iconRenderDue)
        return;
    w->iconRenderDue = true;
    QTimer::singleShot(0, w->frame, [hwnd] {
        if (WindowObject* due = Find(hwnd)) {
            due->iconRenderDue = false;
            RenderMinimisedIcon(hwnd);
        }
    });
}

}  // namespace detail

BOOL ShowWindow(HWND hwnd, int command) {
    if (const ForeignWindow* foreign = FindForeign(hwnd))
        return foreign->show && foreign->show(command) ? TRUE : FALSE;
    WindowObject* w = Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    BOOL wasVisible = w->widget->isVisible();
    QWidget* widget = w->widget;
    if (!w->frame) {
        widget->setVisible(command != SW_HIDE);
        return wasVisible;
    }
    switch (command) {
    case SW_HIDE: widget->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        widget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->show();
        widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (widget->isMinimized() || widget->isMaximized())
            widget->showNormal();
        else
            widget->show();
        break;
    default: widget->show(); break;
    }
    return wasVisible;
}

BOOL IsIconic(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return FALSE;
    return w->iconicPaint || (w->frame && w->frame->isMinimized()) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w && w->frame && w->frame->isMaximized() ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w && w->widget && w->widget->isVisible() ? TRUE : FALSE;
}

}  // namespace platform
