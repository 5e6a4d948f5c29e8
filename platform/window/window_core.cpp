// Windows and classes: the handle table, creation and destruction, geometry,
// text, extra bytes, showing, focus, capture and the cursor.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/icons/icons.h"
#include "platform/resources.h"
#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

namespace detail {

LayerState& State() {
    static LayerState* state = new LayerState;  // lives as long as the process
    return *state;
}

WindowObject* Find(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    auto& windows = State().windows;
    auto it = windows.find(hwnd.value);
    return it == windows.end() || !it->second ? nullptr : it->second.get();
}

HWND HandleFor(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* s = dynamic_cast<const SurfaceWidget*>(w))
            return s->hwnd();
        if (auto* f = dynamic_cast<const FrameWidget*>(w))
            return f->hwnd();
        QVariant v = w->property("qornHwnd");
        if (v.isValid())
            return HWND(static_cast<WORD>(v.toUInt()));
    }
    return HWND();
}

QWidget* WidgetOf(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? w->widget.data() : nullptr;
}

QWidget* ClientWidgetOf(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? w->client.data() : nullptr;
}

HWND HwndOfWidget(const QWidget* widget) { return HandleFor(widget); }

HWND OwnerOf(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w && !w->IsChild() ? w->parent : HWND();
}

BOOL RegisterControlClass(const WNDCLASS& wc, WidgetFactory factory) {
    if (!RegisterClass(&wc))
        return FALSE;
    std::string key = wc.lpszClassName;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    State().classes[key]->factory = factory;
    return TRUE;
}

void MarkDialogClass(const char* className) {
    std::string key = className;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    auto it = State().classes.find(key);
    if (it != State().classes.end())
        it->second->dialog = true;
}

void NoteQtFocus(HWND hwnd) {
    if (State().focus != hwnd)
        MoveFocus(hwnd, false);
}

HWND MoveFocus(HWND hwnd, bool mirror) {
    LayerState& s = State();
    HWND old = s.focus;
    if (old == hwnd) {
        if (mirror)
            if (QWidget* w = ClientWidgetOf(hwnd))
                w->setFocus(Qt::OtherFocusReason);
        return old;
    }
    s.focus = hwnd;
    if (old && Find(old) && !Find(old)->destroying)
        SendMessage(old, WM_KILLFOCUS, hwnd.value, 0);
    if (s.focus != hwnd)
        return old;  // the old window moved the focus elsewhere itself
    if (WindowObject* w = Find(hwnd)) {
        if (mirror && w->client)
            w->client->setFocus(Qt::OtherFocusReason);
        SendMessage(hwnd, WM_SETFOCUS, old.value, 0);
    } else if (mirror) {
        if (QWidget* f = QApplication::focusWidget())
            if (HandleFor(f))
                f->clearFocus();
    }
    return old;
}

void RenderMinimisedIcon(WindowObject* w) {
    if (!w || !w->frame || w->hasWindowIcon || w->destroying || w->cls->dialog)
        return;
    // A class without an icon paints its own minimised look; drawn into an
    // image, it becomes the window's icon for the taskbar and the switcher.
    const int size = 34;
    const qreal dpr = 2.0;
    QImage image(int(size * dpr), int(size * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        w->painter = &painter;
        w->paintRect = QRect(0, 0, size, size);
        w->iconicPaint = true;
        SendMessage(w->hwnd, WM_PAINT, 0, 0);
        if (WindowObject* again = Find(w->hwnd)) {
            again->iconicPaint = false;
            again->painter = nullptr;
        }
    }
    if (WindowObject* again = Find(w->hwnd))
        if (again->frame)
            again->frame->setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

}  // namespace detail

namespace {

std::string Lower(const char* s) {
    std::string r = s ? s : "";
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

bool IsDefault(int v) { return v == CW_USEDEFAULT || v == -CW_USEDEFAULT; }

WORD AllocateHandle() {
    LayerState& s = State();
    for (int tries = 0; tries < 0x10000; ++tries) {
        WORD h = s.nextHandle++;
        if (s.nextHandle == 0)
            s.nextHandle = 1;
        if (h != 0 && !s.windows.count(h) && !s.remotes.count(h))
            return h;
    }
    return 0;
}

// Copies text into a caller's buffer as Windows does, never splitting a
// UTF-8 character.
int CopyOut(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    int n = std::min<int>(static_cast<int>(text.size()), size - 1);
    while (n > 0 && n < static_cast<int>(text.size()) &&
           (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

// WM_DESTROY reaches a window before its children, which still exist while
// it runs (the group window saves its items then).
void DestroyTree(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return;
    w->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    w = Find(hwnd);
    if (!w)
        return;
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        DestroyTree(c);
}

}  // namespace

BOOL RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc)
        return FALSE;
    std::string key = Lower(wc->lpszClassName);
    LayerState& s = State();
    if (s.classes.count(key))
        return FALSE;
    auto rec = std::make_unique<ClassRecord>();
    rec->wc = *wc;
    rec->name = wc->lpszClassName;
    rec->wc.lpszClassName = rec->name.c_str();
    s.classes[key] = std::move(rec);
    return TRUE;
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
    return State().classes.erase(Lower(className)) ? TRUE : FALSE;
}

HWND CreateWindow(const char* className, const char* text, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    LayerState& s = State();
    auto cit = s.classes.find(Lower(className));
    if (cit == s.classes.end())
        return HWND();
    ClassRecord* cls = cit->second.get();
    bool child = (style & WS_CHILD) != 0;
    WindowObject* parentObj = Find(parent);
    if (child && !parentObj)
        return HWND();
    WORD handle = AllocateHandle();
    if (!handle)
        return HWND();

    auto obj = std::make_unique<WindowObject>();
    WindowObject* w = obj.get();
    w->hwnd = HWND(handle);
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    w->text = text ? text : "";
    w->style = style;
    w->parent = parent;
    w->extra.assign(std::max(0, cls->wc.cbWndExtra), 0);
    if (child)
        w->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
    s.windows[handle] = std::move(obj);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = style;
    cs.lpszName = w->text.c_str();
    cs.lpszClass = cls->name.c_str();

    if (child) {
        QWidget* parentClient = parentObj->client;
        QWidget* widget = cls->factory ? cls->factory(w->hwnd, cs, parentClient)
                                       : new SurfaceWidget(w->hwnd, parentClient);
        if (!widget) {
            s.windows.erase(handle);
            return HWND();
        }
        widget->setProperty("qornHwnd", static_cast<uint>(handle));
        w->widget = widget;
        w->client = widget;
        widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
        parentObj->children.push_back(w->hwnd);
    } else {
        QWidget* ownerWidget = parentObj ? parentObj->widget.data() : nullptr;
        auto* frame = new FrameWidget(w->hwnd, ownerWidget, cls->dialog);
        auto* client = cls->factory ? cls->factory(w->hwnd, cs, frame) : new SurfaceWidget(w->hwnd, frame);
        client->setProperty("qornHwnd", static_cast<uint>(handle));
        frame->SetClient(client);
        w->widget = frame;
        w->client = client;
        w->frame = frame;
        frame->setWindowTitle(QString::fromStdString(w->text));
        if (cls->wc.hIcon) {
            if (const IconImage* img = cls->wc.hIcon->Largest())
                frame->setWindowIcon(QIcon(QPixmap::fromImage(img->color)));
            w->hasWindowIcon = true;
        }
        HMENU menu = menuOrId;
        if (!menu && cls->wc.menuResource) {
            menu = LoadMenu(instance, cls->wc.menuResource);
            w->ownsMenu = true;
        }
        w->menu = menu;
        if (menu)
            AttachMenuBar(w);
        if (style & WS_VSCROLL)
            w->vscroll = frame->EnsureScrollBar();
        int cx = IsDefault(width) ? 480 : width;
        int cy = IsDefault(height) ? 340 : height;
        frame->resize(std::max(1, cx), std::max(1, cy));
        if (!IsDefault(x) && !IsDefault(y))
            frame->move(x, y);
        frame->Relayout();
        s.topLevels.push_back(w->hwnd);
        InstallLocalWindowsProvider();
    }
    if (cls->wc.hCursor)
        w->widget->setCursor(cls->wc.hCursor->cursor);

    if (SendMessage(w->hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(w->hwnd);
        return HWND();
    }
    if (!Find(HWND(handle)))
        return HWND();
    if (w->frame) {
        MINMAXINFO mmi;
        SendMessage(w->hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (mmi.ptMinTrackSize.x > 0 || mmi.ptMinTrackSize.y > 0)
            w->frame->setMinimumSize(std::max(0, mmi.ptMinTrackSize.x), std::max(0, mmi.ptMinTrackSize.y));
        RenderMinimisedIcon(w);
    }
    if (style & WS_VISIBLE)
        w->widget->show();
    return w->hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    if (!w || w->destroying)
        return FALSE;
    LayerState& s = State();
    // The focus and the capture do not outlive their window.
    for (HWND f = s.focus; f; f = Find(f) && Find(f)->IsChild() ? Find(f)->parent : HWND()) {
        if (f == hwnd) {
            s.focus = HWND();
            break;
        }
    }
    for (HWND c = s.capture; c; c = Find(c) && Find(c)->IsChild() ? Find(c)->parent : HWND()) {
        if (c == hwnd) {
            ReleaseCapture();
            break;
        }
    }
    w = Find(hwnd);
    if (!w)
        return TRUE;
    if (w->widget)
        w->widget->hide();
    DestroyTree(hwnd);

    std::vector<HWND> gone;
    std::function<void(HWND)> collect = [&](HWND h) {
        gone.push_back(h);
        if (WindowObject* o = Find(h))
            for (HWND c : o->children)
                collect(c);
    };
    collect(hwnd);
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
        if (Find(*it))
            SendMessage(*it, WM_NCDESTROY, 0, 0);
    }
    w = Find(hwnd);
    if (!w)
        return TRUE;
    if (WindowObject* p = Find(w->parent); p && w->IsChild())
        std::erase(p->children, hwnd);
    if (w->ownsMenu && w->menu)
        DestroyMenu(w->menu);
    QWidget* widget = w->widget;
    std::erase(s.topLevels, hwnd);
    for (HWND h : gone) {
        std::erase_if(s.queue, [&](const MSG& m) { return m.hwnd == h; });
        s.windows.erase(h.value);
    }
    if (widget) {
        widget->setProperty("qornHwnd", QVariant());
        widget->deleteLater();
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) || State().remotes.count(hwnd.value) ? TRUE : FALSE; }

BOOL ShowWindow(HWND hwnd, int command) {
    if (auto it = State().remotes.find(hwnd.value); it != State().remotes.end())
        return RemoteShowWindow(it->second, command) ? TRUE : FALSE;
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

BOOL UpdateWindow(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client)
        return FALSE;
    if (w->client->isVisible())
        w->client->repaint();
    return TRUE;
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

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client)
        return FALSE;
    if (w->frame && w->frame->isMinimized()) {
        RenderMinimisedIcon(w);
        return TRUE;
    }
    if (rect)
        w->client->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
    else
        w->client->update();
    return TRUE;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
    if (auto it = State().remotes.find(hwnd.value); it != State().remotes.end())
        return CopyOut(it->second.title, buffer, size);
    if (!Find(hwnd)) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (auto it = State().remotes.find(hwnd.value); it != State().remotes.end())
        return static_cast<int>(it->second.title.size());
    return Find(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

std::string GetWindowTextString(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    int got = GetWindowText(hwnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(std::max(0, got)));
    return text;
}

int GetClassName(HWND hwnd, char* buffer, int size) {
    if (auto it = State().remotes.find(hwnd.value); it != State().remotes.end())
        return CopyOut(it->second.className, buffer, size);
    WindowObject* w = Find(hwnd);
    return CopyOut(w ? w->cls->name : std::string(), buffer, size);
}

// Text that the default procedure keeps; also what WM_SETTEXT changes.
namespace detail {
LRESULT DefaultText(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (w->frame)
            w->frame->setWindowTitle(QString::fromStdString(w->text));
        else if (w->client && !w->cls->factory)
            w->client->update();
        return TRUE;
    case WM_GETTEXT:
        return CopyOut(w->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    default:
        return 0;
    }
}
}  // namespace detail

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->client->width(), w->client->height()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->widget || !rect)
        return FALSE;
    QWidget* widget = w->widget;
    QPoint origin = w->frame ? widget->pos() : widget->mapToGlobal(QPoint(0, 0));
    *rect = RECT{origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client || !point)
        return FALSE;
    QPoint p = w->client->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client || !point)
        return FALSE;
    QPoint p = w->client->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(hwnd, HWND(), x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    QWidget* widget = w->widget;
    if (!(flags & SWP_NOSIZE))
        widget->resize(std::max(0, cx), std::max(0, cy));
    if (!(flags & SWP_NOMOVE))
        widget->move(x, y);
    if (flags & SWP_SHOWWINDOW)
        widget->show();
    if (flags & SWP_HIDEWINDOW)
        widget->hide();
    if (w->frame && !(flags & SWP_NOZORDER)) {
        widget->raise();
        if (!(flags & SWP_NOACTIVATE) && widget->isVisible())
            widget->activateWindow();
    }
    return TRUE;
}

struct DeferBatch {
    struct Move {
        HWND hwnd;
        int x, y, cx, cy;
        UINT flags;
    };
    std::vector<Move> moves;
};

HDWP BeginDeferWindowPos(int count) {
    auto* batch = new DeferBatch;
    batch->moves.reserve(static_cast<size_t>(std::max(0, count)));
    return batch;
}

HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    if (!batch)
        return nullptr;
    batch->moves.push_back({hwnd, x, y, cx, cy, flags});
    return batch;
}

// All moves of a batch land together: the parents' updates are held until
// the last one, so the grid repaints once per layout.
BOOL EndDeferWindowPos(HDWP batch) {
    if (!batch)
        return FALSE;
    std::vector<QWidget*> held;
    for (const auto& m : batch->moves) {
        WindowObject* w = Find(m.hwnd);
        if (!w || !w->widget)
            continue;
        QWidget* parent = w->widget->parentWidget();
        if (parent && parent->updatesEnabled() && std::find(held.begin(), held.end(), parent) == held.end()) {
            parent->setUpdatesEnabled(false);
            held.push_back(parent);
        }
    }
    for (const auto& m : batch->moves) {
        WindowObject* w = Find(m.hwnd);
        if (!w || !w->widget)
            continue;
        QWidget* widget = w->widget;
        if (!(m.flags & SWP_NOSIZE) && !(m.flags & SWP_NOMOVE))
            widget->setGeometry(m.x, m.y, std::max(0, m.cx), std::max(0, m.cy));
        else if (!(m.flags & SWP_NOSIZE))
            widget->resize(std::max(0, m.cx), std::max(0, m.cy));
        else if (!(m.flags & SWP_NOMOVE))
            widget->move(m.x, m.y);
        if (m.flags & SWP_SHOWWINDOW)
            widget->show();
        if (m.flags & SWP_HIDEWINDOW)
            widget->hide();
    }
    for (QWidget* parent : held)
        parent->setUpdatesEnabled(true);
    delete batch;
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
    if (!rect)
        return FALSE;
    // The window manager draws caption and border outside the window rectangle
    // here; only the menu bar lies inside it.
    if (menu)
        rect->top -= GetSystemMetrics(SM_CYMENU);
    (void)style;
    return TRUE;
}

LONG GetWindowLong(HWND hwnd, int index) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWW_ID: return w->id;
    case GWL_USERDATA: return static_cast<LONG>(w->userData);
    default: break;
    }
    if (index < 0 || index + 4 > static_cast<int>(w->extra.size()))
        return 0;
    LONG v;
    std::memcpy(&v, w->extra.data() + index, 4);
    return v;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE: w->style = static_cast<DWORD>(value); return old;
    case GWW_ID: w->id = value; return old;
    case GWL_USERDATA: w->userData = value; return old;
    default: break;
    }
    if (index < 0 || index + 4 > static_cast<int>(w->extra.size()))
        return 0;
    std::memcpy(w->extra.data() + index, &value, 4);
    return old;
}

WORD GetWindowWord(HWND hwnd, int index) {
    WindowObject* w = Find(hwnd);
    if (!w || index < 0 || index + 2 > static_cast<int>(w->extra.size()))
        return 0;
    WORD v;
    std::memcpy(&v, w->extra.data() + index, 2);
    return v;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    WindowObject* w = Find(hwnd);
    if (!w || index < 0 || index + 2 > static_cast<int>(w->extra.size()))
        return 0;
    WORD old = GetWindowWord(hwnd, index);
    std::memcpy(w->extra.data() + index, &value, 2);
    return old;
}

std::intptr_t GetWindowLongPtr(HWND hwnd, int index) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    if (index == GWL_USERDATA)
        return w->userData;
    if (index < 0 || index + static_cast<int>(sizeof(std::intptr_t)) > static_cast<int>(w->extra.size()))
        return GetWindowLong(hwnd, index);
    std::intptr_t v;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

std::intptr_t SetWindowLongPtr(HWND hwnd, int index, std::intptr_t value) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    std::intptr_t old = GetWindowLongPtr(hwnd, index);
    if (index == GWL_USERDATA) {
        w->userData = value;
        return old;
    }
    if (index < 0 || index + static_cast<int>(sizeof(std::intptr_t)) > static_cast<int>(w->extra.size()))
        return 0;
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

HWND GetParent(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? w->parent : HWND();
}

HWND GetDlgItem(HWND dialog, int id) {
    WindowObject* w = Find(dialog);
    if (!w)
        return HWND();
    for (HWND c : w->children)
        if (WindowObject* cw = Find(c); cw && cw->id == id)
            return c;
    return HWND();
}

int GetDlgCtrlID(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? w->id : 0;
}

std::vector<HWND> GetChildWindows(HWND parent) {
    WindowObject* w = Find(parent);
    return w ? w->children : std::vector<HWND>{};
}

HWND GetWindow(HWND hwnd, UINT relation) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return HWND();
    if (relation == GW_CHILD)
        return w->children.empty() ? HWND() : w->children.front();
    if (relation == GW_HWNDNEXT) {
        const std::vector<HWND>& siblings = w->IsChild() && Find(w->parent) ? Find(w->parent)->children : State().topLevels;
        auto it = std::find(siblings.begin(), siblings.end(), hwnd);
        if (it != siblings.end() && ++it != siblings.end())
            return *it;
    }
    return HWND();
}

HWND SetFocus(HWND hwnd) {
    if (hwnd && !Find(hwnd))
        return State().focus;
    return MoveFocus(hwnd, true);
}

HWND GetFocus() { return State().focus; }

HWND SetActiveWindow(HWND hwnd) {
    if (auto it = State().remotes.find(hwnd.value); it != State().remotes.end()) {
        RemoteActivateWindow(it->second);
        return HWND();
    }
    HWND old = GetActiveWindow();
    WindowObject* w = Find(hwnd);
    while (w && w->IsChild())
        w = Find(w->parent);
    if (!w || !w->frame)
        return old;
    w->frame->raise();
    w->frame->activateWindow();
    return old;
}

HWND GetActiveWindow() {
    QWidget* active = QApplication::activeWindow();
    return active ? HandleFor(active) : HWND();
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = !w->enabled;
    w->enabled = enable != FALSE;
    // A top-level window that is disabled takes no input but keeps its look
    // (the layer's input filter drops its events); a control greys out.
    if (!w->frame && w->widget)
        w->widget->setEnabled(w->enabled);
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w && w->enabled ? TRUE : FALSE;
}

namespace {

// Qt drops a release whose pressed widget was hidden meanwhile, unless some
// widget grabs the mouse; the top-level's client area does, and the layer
// sends what it receives on to the capture window.
void GrabMouseFor(HWND hwnd) {
    // Platforms without a pointer cannot grab one, and warn on every try.
    static const bool pointer = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                QGuiApplication::platformName() != QLatin1String("minimal");
    if (!pointer)
        return;
    LayerState& s = State();
    WindowObject* top = Find(hwnd);
    while (top && top->IsChild())
        top = Find(top->parent);
    QWidget* grabber = top ? top->client.data() : nullptr;
    if (s.mouseGrabber && s.mouseGrabber != grabber)
        s.mouseGrabber->releaseMouse();
    s.mouseGrabber = nullptr;
    if (grabber && grabber->isVisible()) {
        grabber->grabMouse();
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
        s.mouseGrabber->releaseMouse();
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
    if (!rect) {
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

short GetKeyState(int vk) {
    Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    bool down = false;
    switch (vk) {
    case VK_SHIFT: down = mods & Qt::ShiftModifier; break;
    case VK_CONTROL: down = mods & Qt::ControlModifier; break;
    case VK_MENU: down = mods & Qt::AltModifier; break;
    case 0x01: down = buttons & Qt::LeftButton; break;
    case 0x02: down = buttons & Qt::RightButton; break;
    default: break;
    }
    return down ? static_cast<short>(0x8000) : 0;
}

void DragAcceptFiles(HWND hwnd, BOOL accept) {
    if (QWidget* client = ClientWidgetOf(hwnd))
        client->setAcceptDrops(accept != FALSE);
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL) {
    WindowObject* w = Find(hwnd);
    if (!w || bar != SB_VERT)
        return 0;
    int old = w->scrollPos;
    w->scrollPos = std::clamp(pos, w->scrollMin, std::max(w->scrollMin, w->scrollMax));
    if (w->vscroll) {
        QSignalBlocker block(w->vscroll);
        w->vscroll->setSliderPosition(w->scrollPos);
        w->vscroll->setValue(w->scrollPos);
    }
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    WindowObject* w = Find(hwnd);
    return w && bar == SB_VERT ? w->scrollPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL) {
    WindowObject* w = Find(hwnd);
    if (!w || bar != SB_VERT)
        return FALSE;
    w->scrollMin = min;
    w->scrollMax = max;
    w->scrollPos = std::clamp(w->scrollPos, min, std::max(min, max));
    if (!w->vscroll || !w->frame)
        return TRUE;
    QScrollBar* sb = w->vscroll;
    {
        QSignalBlocker block(sb);
        sb->setRange(min, std::max(min, max));
        sb->setValue(w->scrollPos);
    }
    bool show = max > min;
    if (sb->isHidden() == show) {
        sb->setVisible(show);
        // The client area changes size at once, so WM_SIZE arrives before
        // this call returns, as it does on Windows.
        w->frame->Relayout();
    }
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    WindowObject* w = Find(hwnd);
    if (!w || bar != SB_VERT)
        return FALSE;
    if (min)
        *min = w->scrollMin;
    if (max)
        *max = w->scrollMax;
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    WindowObject* w = Find(hwnd);
    if (!w || !ps)
        return nullptr;
    if (!w->painter) {
        // Painting outside Qt's paint event: ask Qt to paint instead.
        if (w->client)
            w->client->update();
        *ps = PAINTSTRUCT{};
        return nullptr;
    }
    HDC dc = CreatePainterDC(w->painter, w->client);
    ps->hdc = dc;
    ps->rcPaint = RECT{w->paintRect.left(), w->paintRect.top(), w->paintRect.right() + 1, w->paintRect.bottom() + 1};
    // The background is erased on every paint: Qt does not keep what was
    // drawn before in a way the window could rely on.
    ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc)
        DeletePainterDC(ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? CreateWindowDC(w->client) : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
    if (!dc)
        return 0;
    DeleteDC(dc);
    return 1;
}

int GetSystemMetrics(int index) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QFontMetrics fm(QApplication::font());
    switch (index) {
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 1024;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 768;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CYCAPTION: return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: {
        // A window's own menu bar gives the height without building another.
        for (HWND h : State().topLevels)
            if (WindowObject* w = Find(h); w && w->frame && w->menu && w->frame->MenuBarHeight() > 0)
                return w->frame->MenuBarHeight();
        static int height = [] {
            QMenuBar bar;
            bar.addMenu(QStringLiteral("&File"));
            return bar.sizeHint().height();
        }();
        return height;
    }
    // An icon and two caption lines fit in a cell, whatever the font.
    case SM_CXICONSPACING: return std::max(76, fm.averageCharWidth() * 12 + 4);
    case SM_CYICONSPACING: return 32 + 2 + 2 * fm.lineSpacing() + 6;
    default: return 0;
    }
}

const Resources* GetResources() { return State().resources; }
void SetResources(const Resources* resources) { State().resources = resources; }

const MenuResource* FindMenuResource(ResourceId id) {
    const Resources* r = GetResources();
    if (!r)
        return nullptr;
    for (const MenuResource& m : r->menus)
        if (m.id == id)
            return &m;
    return nullptr;
}

const AccelResource* FindAccelResource(ResourceId id) {
    const Resources* r = GetResources();
    if (!r)
        return nullptr;
    for (const AccelResource& a : r->accelerators)
        if (a.id == id)
            return &a;
    return nullptr;
}

const DialogTemplate* FindDialogTemplate(ResourceId id) {
    const Resources* r = GetResources();
    if (!r)
        return nullptr;
    for (const DialogTemplate& d : r->dialogs)
        if (d.id == id)
            return &d;
    return nullptr;
}

}  // namespace platform
