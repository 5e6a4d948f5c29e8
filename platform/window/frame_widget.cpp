// The frame of a top-level window: menu bar, client area and vertical
// scroll bar laid out, and the window manager's close, state changes and
// activation made messages.
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "platform/window/input_translation.h"
#include "platform/window/widgets.h"

namespace platform::detail {

// A dialog has a caption, a system menu and a close button, and no
// minimise or maximise buttons.
FrameWidget::FrameWidget(HWND hwnd, QWidget* owner, bool dialog)
    : QWidget(owner, dialog ? Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                            : Qt::Window),
      hwnd_(hwnd) {
    setFocusPolicy(Qt::NoFocus);
}

void FrameWidget::SetMenuBar(QMenuBar* bar) {
    menuBar_ = bar;
    if (bar) {
        bar->setParent(this);
        bar->show();
    }
    Relayout();
}

// The bar's actions become WM_VSCROLL, and only SetScrollPos moves it: after
// each action it stands where the window put it. The thumb follows the
// pointer while it is dragged (SB_THUMBTRACK) and its place is reported
// when it is released (SB_THUMBPOSITION).
QScrollBar* FrameWidget::EnsureScrollBar() {
    if (scrollBar_)
        return scrollBar_;
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->hide();
    scrollBar_->setTracking(false);
    // One row a step and a page: the thumb's length then shows one row of
    // the range, not Qt's default of ten.
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(1);
    // Its own menu would move it behind the window's back.
    scrollBar_->setContextMenuPolicy(Qt::NoContextMenu);
    scrollBar_->installEventFilter(this);
    QScrollBar* bar = scrollBar_;
    HWND hwnd = hwnd_;
    auto send = [hwnd](WPARAM code, int pos) {
        SendMessage(hwnd, WM_VSCROLL, code, MAKELPARAM(static_cast<WORD>(pos), 0));
    };
    auto settle = [hwnd, bar] {
        if (WindowObject* w = Find(hwnd))
            bar->setSliderPosition(w->scrollPos);
    };
    connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, send, settle](int action) {
        WPARAM code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        default: settle(); return;  // the thumb's release, reported below
        }
        send(code, bar->value());
        settle();
    });
    connect(bar, &QAbstractSlider::sliderMoved, bar, [send](int pos) { send(SB_THUMBTRACK, pos); });
    connect(bar, &QAbstractSlider::sliderReleased, bar, [bar, send] { send(SB_THUMBPOSITION, bar->sliderPosition()); });
    return scrollBar_;
}

// The wheel over the bar scrolls the window as it does over the client area.
bool FrameWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollBar_ && event->type() == QEvent::Wheel) {
        PostWheel(hwnd_, static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int FrameWidget::MenuBarHeight() const {
    if (!menuBar_)
        return 0;
    int h = menuBar_->heightForWidth(width() > 0 ? width() : 400);
    return h > 0 ? h : menuBar_->sizeHint().height();
}

void FrameWidget::Relayout() {
    int top = MenuBarHeight();
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), top);
    int right = width();
    if (scrollBar_ && !scrollBar_->isHidden()) {
        int sw = scrollBar_->sizeHint().width();
        right -= sw;
        scrollBar_->setGeometry(right, top, sw, std::max(0, height() - top));
    }
    if (client_)
        client_->setGeometry(0, top, std::max(0, right), std::max(0, height() - top));
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    PostMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void FrameWidget::resizeEvent(QResizeEvent*) { Relayout(); }

void FrameWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    WindowObject* w = Find(hwnd_);
    if (!w || w->destroying)
        return;
    auto* change = static_cast<QWindowStateChangeEvent*>(event);
    QSize cs = client_ ? client_->size() : size();
    LPARAM size = MAKELPARAM(static_cast<WORD>(cs.width()), static_cast<WORD>(cs.height()));
    if (isMinimized()) {
        SendMessage(hwnd_, WM_SIZE, SIZE_MINIMIZED, size);
        RenderMinimisedIcon(hwnd_);
    } else if (change->oldState() & Qt::WindowMinimized) {
        SendMessage(hwnd_, WM_SIZE, isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, size);
    }
}

bool FrameWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        // A window that a modal dialog or box blocks hands the activation
        // it got (a click on it, the task bar) to that dialog, as the
        // keyboard belongs there until it ends.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this && !IsWindowEnabled(hwnd_)) {
            modal->raise();
            modal->activateWindow();
            break;
        }
        if (Find(hwnd_))
            SendMessage(hwnd_, WM_ACTIVATE, 1, 0);
        break;
    case QEvent::WindowDeactivate:
        if (Find(hwnd_))
            SendMessage(hwnd_, WM_ACTIVATE, 0, 0);
        break;
    case QEvent::LayoutRequest:
        Relayout();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FrameWidget::keyPressEvent(QKeyEvent* event) { PostKeyMessage(hwnd_, event, true); }
void FrameWidget::keyReleaseEvent(QKeyEvent* event) { PostKeyMessage(hwnd_, event, false); }

}  // namespace platform::detail
