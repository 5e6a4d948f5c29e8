#include "platform/window/widgets.h"

#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>

#include "platform/shell/shell.h"
#include "platform/profile/profile.h"
#include "platform/text/display_text.h"

namespace platform::detail {

namespace {

WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    WPARAM k = 0;
    if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
    if (buttons & Qt::RightButton) k |= MK_RBUTTON;
    if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
    if (mods & Qt::ControlModifier) k |= MK_CONTROL;
    return k;
}

HWND MouseTarget(HWND own) {
    LayerState& s = State();
    return s.capture && IsWindow(s.capture) ? s.capture : own;
}

// Mouse input goes to the window that holds the capture, in its coordinates.
void PostMouse(HWND own, UINT msg, QMouseEvent* event) {
    LayerState& s = State();
    QPoint global = event->globalPosition().toPoint();
    if (s.clipping && msg == WM_MOUSEMOVE) {
        QPoint clamped(std::clamp(global.x(), s.clipRect.left, s.clipRect.right - 1),
                       std::clamp(global.y(), s.clipRect.top, s.clipRect.bottom - 1));
        if (clamped != global) {
            QCursor::setPos(clamped);
            global = clamped;
        }
    }
    // The move that X11 reports for a SetCursorPos is no move of the user's:
    // it must not start a drag of the item the pointer was moved along with.
    if (msg == WM_MOUSEMOVE && s.cursorSet) {
        s.cursorSet = false;
        if (global == s.lastCursor)
            return;
    }
    s.lastCursor = global;
    s.haveCursor = true;
    HWND target = MouseTarget(own);
    POINT pt{global.x(), global.y()};
    ScreenToClient(target, &pt);
    PostMessage(target, msg, MouseKeyState(event->buttons(), event->modifiers()),
                MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

struct PressRecord {
    HWND hwnd;
    Qt::MouseButton button = Qt::NoButton;
    QPoint at;  // in the window's client coordinates
    quint64 time = 0;
};
PressRecord g_lastPress;

// A double-click is a second press of the same button on the same window,
// soon after the first and at the same place of that window. The place is
// the window's own, not the screen's: when the first press scrolls the
// window under the pointer and the pointer moves along (a click on the
// partly shown bottom row of the grid), the second press lands on the same
// spot of the same item, and counts. Only classes that ask for double-clicks
// get them.
bool IsDoubleClick(HWND target, QMouseEvent* event) {
    // Qt has checked the time of a double-click of its own already.
    const bool qtDouble = event->type() == QEvent::MouseButtonDblClick;
    const QPoint global = event->globalPosition().toPoint();
    POINT pt{global.x(), global.y()};
    ScreenToClient(target, &pt);
    const PressRecord press{target, event->button(), QPoint(pt.x, pt.y), event->timestamp()};
    const PressRecord last = g_lastPress;
    const QStyleHints* hints = QGuiApplication::styleHints();
    WindowObject* w = Find(target);
    const bool dbl = w && w->cls && (w->cls->wc.style & CS_DBLCLKS) && last.hwnd == press.hwnd &&
                     last.button == press.button &&
                     (qtDouble || (press.time >= last.time &&
                                   press.time - last.time <= static_cast<quint64>(hints->mouseDoubleClickInterval()))) &&
                     std::abs(press.at.x() - last.at.x()) <= hints->mouseDoubleClickDistance() &&
                     std::abs(press.at.y() - last.at.y()) <= hints->mouseDoubleClickDistance();
    // The press after a double-click begins a new one.
    g_lastPress = dbl ? PressRecord{} : press;
    return dbl;
}

// Qt's own double-click, which compares places on the screen, is one more
// press here: the layer decides.
void PostPress(HWND own, QMouseEvent* event) {
    const bool left = event->button() == Qt::LeftButton;
    if (!left && event->button() != Qt::RightButton)
        return;
    const bool dbl = IsDoubleClick(MouseTarget(own), event);
    PostMouse(own, left ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN), event);
}

// A file: URL may name another computer; its path then means nothing here,
// and Qt's "//host/path" for it would even name a local file.
bool NamesThisComputer(const QUrl& url) {
    const QString host = url.host();
    if (host.isEmpty() || host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 && host.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0;
}

// The files of a drop, in its order: local paths as the file system spells
// them, and a file: URL of another computer as its text, for the program to
// refuse with a reason. Other URLs are no files.
std::vector<std::string> DroppedFiles(const QMimeData* mime) {
    std::vector<std::string> files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        if (NamesThisComputer(url))
            files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        else
            files.push_back(url.toString().toStdString());
    }
    return files;
}

// Only a copy or a link is taken, never a move: the file manager must not
// delete the file that became an item.
bool AcceptCopyOrLink(QDropEvent* event) {
    if (DroppedFiles(event->mimeData()).empty())
        return false;
    const Qt::DropActions possible = event->possibleActions();
    if (possible & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (possible & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return false;
    event->accept();
    return true;
}

UINT VirtualKeyOf(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    default: break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);
    return 0;
}

QString ControlText(UINT vk, const QString& text, Qt::KeyboardModifiers mods) {
    if (!text.isEmpty() && text.at(0).isPrint())
        return text;
    switch (vk) {
    case VK_RETURN: return QStringLiteral("\r");
    case VK_ESCAPE: return QStringLiteral("\x1b");
    case VK_BACK: return QStringLiteral("\b");
    case VK_TAB: return QStringLiteral("\t");
    default: break;
    }
    // With Alt held X11 gives no text; the system character is the plain key.
    if ((mods & Qt::AltModifier) && vk >= 'A' && vk <= 'Z')
        return QString(QChar(static_cast<char16_t>(vk - 'A' + 'a')));
    if ((mods & Qt::AltModifier) && vk >= '0' && vk <= '9')
        return QString(QChar(static_cast<char16_t>(vk)));
    return text;
}

}  // namespace

void PostKeyMessage(HWND hwnd, QKeyEvent* event, bool down) {
    LayerState& s = State();
    UINT vk = VirtualKeyOf(event->key());
    Qt::KeyboardModifiers mods = event->modifiers();
    QString text = down ? ControlText(vk, event->text(), mods) : QString();
    if (vk == 0 && text.isEmpty())
        return;
    bool alt = (mods & Qt::AltModifier) && vk != VK_MENU;
    UINT msg = down ? (alt || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN)
                    : (alt || vk == VK_F10 ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM l = 1;
    if (alt)
        l |= KF_ALTDOWN_LPARAM;
    if (!down)
        l |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    else if (event->isAutoRepeat())
        l |= LPARAM{1} << 30;
    HWND target = s.focus && IsWindow(s.focus) ? s.focus : hwnd;
    const std::uint64_t serial = NextSerial();
    s.keyInfo[serial] = KeyInfo{mods, text};
    if (s.keyInfo.size() > 256)
        s.keyInfo.erase(s.keyInfo.begin());
    MSG m;
    m.hwnd = target;
    m.message = msg;
    m.wParam = vk;
    m.lParam = l;
    m.time = MessageTime();
    m.serial = serial;
    m.pt = {s.lastCursor.x(), s.lastCursor.y()};
    if (s.recording)
        Record(target, msg, vk, l, kPosted);
    s.queue.push_back(m);
}

SurfaceWidget::SurfaceWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    InstallWindowAccessibility();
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

void SurfaceWidget::mousePressEvent(QMouseEvent* event) { PostPress(hwnd_, event); }

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        PostMouse(hwnd_, WM_LBUTTONUP, event);
    else if (event->button() == Qt::RightButton)
        PostMouse(hwnd_, WM_RBUTTONUP, event);
}

// Qt reports press, release, double-click, release: its double-click stands
// for the second press.
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) { PostPress(hwnd_, event); }

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) { PostMouse(hwnd_, WM_MOUSEMOVE, event); }

void SurfaceWidget::wheelEvent(QWheelEvent* event) {
    int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    QPoint g = event->globalPosition().toPoint();
    PostMessage(hwnd_, WM_MOUSEWHEEL,
                static_cast<WPARAM>(static_cast<DWORD>(static_cast<WORD>(delta)) << 16),
                MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
    event->accept();
}

void SurfaceWidget::keyPressEvent(QKeyEvent* event) { PostKeyMessage(hwnd_, event, true); }
void SurfaceWidget::keyReleaseEvent(QKeyEvent* event) { PostKeyMessage(hwnd_, event, false); }

void SurfaceWidget::dragEnterEvent(QDragEnterEvent* event) { AcceptCopyOrLink(event); }

void SurfaceWidget::dragMoveEvent(QDragMoveEvent* event) { AcceptCopyOrLink(event); }

void SurfaceWidget::dropEvent(QDropEvent* event) {
    if (!AcceptCopyOrLink(event))
        return;
    std::vector<std::string> files = DroppedFiles(event->mimeData());
    QPoint p = event->position().toPoint();
    HDROP drop = CreateDrop(std::move(files), POINT{p.x(), p.y()});
    PostMessage(hwnd_, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
}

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
        auto* wheel = static_cast<QWheelEvent*>(event);
        int delta = wheel->angleDelta().y();
        if (delta != 0) {
            QPoint g = wheel->globalPosition().toPoint();
            PostMessage(hwnd_, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<DWORD>(static_cast<WORD>(delta)) << 16),
                        MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
        }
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
        RenderMinimisedIcon(w);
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
