// Windows and classes: the handle table, class registration, creation and
// destruction, showing and the minimised look, invalidation, window text,
// extra bytes and the relations between windows; and the one focus move
// that SetFocus and Qt's own focus changes share.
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
#include "platform/text/display_text.h"
#include "platform/text/utf8.h"
#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

namespace detail {

// Built on the first call and never deleted, so code that still runs while the process exits finds
// the handle table in place.
LayerState& State() {
    static LayerState* state = new LayerState;  // lives as long as the process
    return *state;
}

// The pointer holds only until the window is destroyed. A SendMessage can run a procedure that
// destroys it, so callers keep the handle and look it up again after sending. Handles of windows
// in other instances are kept in remotes and give null here.
WindowObject* Find(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    auto& windows = State().windows;
    auto it = windows.find(hwnd.value);
    return it == windows.end() || !it->second ? nullptr : it->second.get();
}

// Climbs from the widget to its parents, so a widget nested inside a control answers with the
// control's handle. Surfaces and frames know theirs; a control made by a factory carries it in a
// property that CreateWindow sets. DestroyWindow clears that property, and the climb then goes on
// to the window around it.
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

// For a top-level window this is the area inside the frame, which takes painting and focus; for a
// child it is the same widget as WidgetOf gives.
QWidget* ClientWidgetOf(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? w->client.data() : nullptr;
}

HWND HwndOfWidget(const QWidget* widget) { return HandleFor(widget); }

void SetClientWidget(HWND hwnd, QWidget* client) {
    if (WindowObject* w = Find(hwnd))
        w->client = client;
}

// The parent field has two meanings: the containing window for a child, the owner for a top-level
// window. Only the second is answered here.
HWND OwnerOf(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w && !w->IsChild() ? w->parent : HWND();
}

// The name must be lowered just as RegisterClass does it, or the index below would add an empty
// entry instead of finding the new record. When the name is already taken, the existing class
// keeps its factory.
BOOL RegisterControlClass(const WNDCLASS& wc, WidgetFactory factory) {
    if (!RegisterClass(&wc))
        return FALSE;
    std::string key = wc.lpszClassName;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    State().classes[key]->factory = factory;
    return TRUE;
}

// Has to come after the registration and before the first window of the class, because
// CreateWindow hands the flag to the frame's constructor. An unknown name is ignored.
void MarkDialogClass(const char* className) {
    std::string key = className;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    auto it = State().classes.find(key);
    if (it != State().classes.end())
        it->second->dialog = true;
}

// Qt has already moved its focus here, so it is not mirrored back. The comparison also ends the
// echo when MoveFocus itself calls setFocus, since the new handle is recorded by then.
void NoteQtFocus(HWND hwnd) {
    if (State().focus != hwnd)
        MoveFocus(hwnd, false);
}

// Returns the window that had the focus before. With mirror set, Qt's focus is moved along too;
// without it, only the layer's record changes and the messages go out.
HWND MoveFocus(HWND hwnd, bool mirror) {
    LayerState& s = State();
    HWND old = s.focus;
    // No messages for a window that already has the focus, but Qt's own focus may have strayed to
    // another widget and is brought back.
    if (old == hwnd) {
        if (mirror)
            if (QWidget* w = ClientWidgetOf(hwnd))
                w->setFocus(Qt::OtherFocusReason);
        return old;
    }
    // Recorded before any message or Qt call, so that nested focus changes compare against the new
    // window and the check after WM_KILLFOCUS can notice them.
    s.focus = hwnd;
    if (old && Find(old) && !Find(old)->destroying)
        SendMessage(old, WM_KILLFOCUS, hwnd.value, 0);
    // Say the focus goes from A to B and A's handler sets it to C. The nested call has then told C
    // already, and going on would send B a WM_SETFOCUS while C holds the focus.
    if (s.focus != hwnd)
        return old;  // the old window moved the focus elsewhere itself
    if (WindowObject* w = Find(hwnd)) {
        if (mirror && w->client)
            w->client->setFocus(Qt::OtherFocusReason);
        SendMessage(hwnd, WM_SETFOCUS, old.value, 0);
        AnnounceFocus(hwnd);
    } else if (mirror) {
        // With no window to focus, Qt's focus is taken away only from a widget that belongs to a
        // window of the layer; other widgets keep it.
        if (QWidget* f = QApplication::focusWidget())
            if (HandleFor(f))
                f->clearFocus();
    }
    return old;
}

// Runs once at creation and again for each InvalidateRect on a minimised window. Child windows,
// dialogs and classes with an icon of their own are left out.
void RenderMinimisedIcon(WindowObject* w) {
    if (!w || !w->frame || w->hasWindowIcon || w->destroying || w->cls->dialog)
        return;
    // A class without an icon paints its own minimised look; drawn into an
    // image, it becomes the window's icon for the taskbar and the switcher.
    const int size = 34;
    // At a ratio of 2 the image is 68 by 68 pixels, while the procedure still draws in a square of
    // 34 units.
    const qreal dpr = 2.0;
    QImage image(int(size * dpr), int(size * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read for the icon below.
        QPainter painter(&image);
        w->painter = &painter;
        w->paintRect = QRect(0, 0, size, size);
        // Makes IsIconic answer TRUE although the frame may not be minimised, so the procedure can
        // choose its minimised look.
        w->iconicPaint = true;
        SendMessage(w->hwnd, WM_PAINT, 0, 0);
        // The WM_PAINT handler may have destroyed the window, hence the new lookup. The painter is
        // local to this block, so the window must not keep a pointer to it.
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

// Class names are matched without regard to case, and this gives their key. The unsigned char
// matters because tolower is undefined for negative values, which bytes above 127 can be in a
// plain char. Null gives an empty key.
std::string Lower(const char* s) {
    std::string r = s ? s : "";
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}


// The counter runs through all 16-bit values and skips 0, which means no window: after 65535 comes
// 1. A freed number is handed out again only once the counter comes round, so an old handle does
// not soon name a new window. Local and remote windows share the numbers. Returns 0 when every one
// is taken.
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

// WM_DESTROY reaches a window before its children, which still exist while
// it runs (the group window saves its items then).
void DestroyTree(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return;
    // Set before the message, so that a DestroyWindow call from the WM_DESTROY handler returns at
    // once instead of starting over.
    w->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    w = Find(hwnd);
    if (!w)
        return;
    // A copy, because a handler may destroy a child itself, which takes it out of the list during
    // the loop.
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        DestroyTree(c);
}

}  // namespace

// Refuses a name that is already registered, also when it differs only in case, and a class
// without a procedure.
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
    // Points the stored structure at the record's own copy of the name, so the caller's string
    // need not outlive the call. The record stays at one heap address, which keeps the pointer
    // good.
    rec->wc.lpszClassName = rec->name.c_str();
    s.classes[key] = std::move(rec);
    return TRUE;
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
    return State().classes.erase(Lower(className)) ? TRUE : FALSE;
}

// Works in a fixed order: the window is entered in the table, its widgets are built, WM_CREATE is
// sent, and only then is it shown. The result is a null handle for an unknown class, a child
// without a living parent, no free handle, a factory that makes no child widget, or a WM_CREATE
// that fails or destroys the window.
HWND CreateWindow(const char* className, const char* text, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    LayerState& s = State();
    auto cit = s.classes.find(Lower(className));
    if (cit == s.classes.end())
        return HWND();
    // Windows share this record by pointer, so a class has to stay registered while it has
    // windows.
    ClassRecord* cls = cit->second.get();
    bool child = (style & WS_CHILD) != 0;
    WindowObject* parentObj = Find(parent);
    if (child && !parentObj)
        return HWND();
    if (!child)
        SetProgramIconOnce();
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
    // The extra bytes start as zero, so a procedure can read its slots before it has set them. A
    // negative count gives none.
    w->extra.assign(std::max(0, cls->wc.cbWndExtra), 0);
    // For a child the menu argument is really the control id, packed by ControlId.
    if (child)
        w->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
    // Entered before the widget exists and before WM_CREATE, so a factory or a handler that looks
    // up the handle finds the window. The move leaves the object where it is, and w stays usable.
    s.windows[handle] = std::move(obj);

    // Holds the caller's arguments unresolved: WM_CREATE can see CW_USEDEFAULT as a size, and a
    // menu taken from the class does not appear in hMenu.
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
        // The Qt parent is the client area, not the frame, so child coordinates start below the
        // menu bar.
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
        // Children are listed in the order of their creation, which GetDlgItem and GetWindow
        // follow.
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
        frame->setWindowTitle(platform::text::DisplayText(w->text));
        if (cls->wc.hIcon) {
            if (const IconImage* img = cls->wc.hIcon->Largest())
                frame->setWindowIcon(QIcon(QPixmap::fromImage(img->color)));
            // Set even when the icon yields no image; the class then still gets no painted
            // minimised look.
            w->hasWindowIcon = true;
        }
        HMENU menu = menuOrId;
        // The caller's menu wins over the class menu. Only a menu loaded here belongs to the
        // window and is destroyed with it.
        if (!menu && cls->wc.menuResource) {
            menu = LoadMenu(instance, cls->wc.menuResource);
            w->ownsMenu = true;
        }
        w->menu = menu;
        if (menu)
            AttachMenuBar(w);
        if (style & WS_VSCROLL)
            w->vscroll = frame->EnsureScrollBar();
        // A default width becomes 480 and a default height 340, while a given 0 or negative size
        // becomes 1. The position is set only when both x and y are given; otherwise the choice is
        // left to Qt and the window manager.
        QRect place(0, 0, std::max(1, IsDefaultCoordinate(width) ? 480 : width),
                    std::max(1, IsDefaultCoordinate(height) ? 340 : height));
        if (!IsDefaultCoordinate(x) && !IsDefaultCoordinate(y)) {
            place.moveTo(x, y);
            // A window of its own (a group window) opens where the user
            // can see it; a dialog stands where its owner puts it.
            if (!parentObj)
                place = PlaceOnAScreen(place);
            frame->move(place.topLeft());
        }
        frame->resize(place.size());
        // Qt holds back the resize event of a hidden widget until it is shown, so the layout is
        // done by hand to give the client its size before WM_CREATE.
        frame->Relayout();
        s.topLevels.push_back(w->hwnd);
        InstallLocalWindowsProvider();
    }
    if (cls->wc.hCursor)
        w->widget->setCursor(cls->wc.hCursor->cursor);

    // WM_CREATE may destroy the window itself (a close that arrives while
    // it shows a message): then w is gone.
    if (SendMessage(HWND(handle), WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        // Does nothing if the handler has destroyed the window already.
        DestroyWindow(HWND(handle));
        return HWND();
    }
    if (!Find(HWND(handle)))
        return HWND();
    // Asked after WM_CREATE, when the procedure has set up its data. Only the minimum size is
    // used: an answer of 200 by 0 limits the width and leaves the height free.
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

// The order is: let go of focus and capture, hide, send WM_DESTROY from the parent down, send
// WM_NCDESTROY from the children up, and only then drop the records and the widget. FALSE means
// the window is unknown or already being destroyed.
BOOL DestroyWindow(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    if (!w || w->destroying)
        return FALSE;
    LayerState& s = State();
    // The focus and the capture do not outlive their window.
    for (HWND f = s.focus; f; f = Find(f) && Find(f)->IsChild() ? Find(f)->parent : HWND()) {
        // The walk goes from the focused window up to its top-level window, so destroying any
        // window that contains the focus clears it too. No WM_KILLFOCUS is sent.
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

    // Collected after WM_DESTROY, so children that a handler destroyed are no longer among them. A
    // parent comes before its children: for A holding B and C, and C holding D, the list is A, B,
    // C, D.
    std::vector<HWND> gone;
    std::function<void(HWND)> collect = [&](HWND h) {
        gone.push_back(h);
        if (WindowObject* o = Find(h))
            for (HWND c : o->children)
                collect(c);
    };
    collect(hwnd);
    // Backwards, so each child gets its last message before its parent: D, C, B, A in that
    // example. A handler can remove a window, hence the check for each one.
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
    // Messages still queued for these windows go with them; otherwise they could reach a later
    // window that is given the same number.
    for (HWND h : gone) {
        std::erase_if(s.queue, [&](const MSG& m) { return m.hwnd == h; });
        s.windows.erase(h.value);
    }
    if (widget) {
        // Deletion waits for the event loop, because this call may come from one of the widget's
        // own event handlers. Child widgets are deleted along with it by Qt.
        widget->setProperty("qornHwnd", QVariant());
        widget->deleteLater();
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) || State().remotes.count(hwnd.value) ? TRUE : FALSE; }

// For a local window the result is whether it was visible before, not whether the command worked.
// A child knows only shown and hidden: every command except SW_HIDE shows it.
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
        // The attribute is set just for this one call, so a later show activates the window as
        // usual.
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->show();
        widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        // A plain show would leave a minimised or maximised state in place. showNormal clears
        // both, so a window minimised from maximised comes back at its normal size.
        if (widget->isMinimized() || widget->isMaximized())
            widget->showNormal();
        else
            widget->show();
        break;
    default: widget->show(); break;
    }
    return wasVisible;
}

// Paints before it returns, whereas InvalidateRect only schedules. A hidden window has nothing to
// paint and still gives TRUE.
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

// The erase argument has no effect. Qt gathers several updates into one later paint.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client)
        return FALSE;
    // A minimised window shows no client area, so its icon is drawn anew instead, at once and
    // whole, whatever the rectangle.
    if (w->frame && w->frame->isMinimized()) {
        RenderMinimisedIcon(w);
        return TRUE;
    }
    // The right and bottom edges are exclusive: left 10 and right 30 give a width of 20, covering
    // columns 10 to 29.
    if (rect)
        w->client->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
    else
        w->client->update();
    return TRUE;
}

// Goes through the window's procedure, which may handle the text itself; otherwise DefaultText
// stores it.
BOOL SetWindowText(HWND hwnd, const char* text) {
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

BOOL SetWindowToolTip(HWND hwnd, const char* text) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->client)
        return FALSE;
    w->client->setToolTip(text && *text ? platform::text::DisplayText(text) : QString());
    return TRUE;
}

// A remote title comes from the copy kept in this process, without a message. For an unknown
// handle the buffer is made an empty string, so the caller can read it regardless.
int GetWindowText(HWND hwnd, char* buffer, int size) {
    if (auto it = State().remotes.find(hwnd.value); it != State().remotes.end())
        return platform::text::CopyCut(it->second.title, buffer, size);
    if (!Find(hwnd)) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

// Counts bytes, not characters, and leaves out the terminating zero.
int GetWindowTextLength(HWND hwnd) {
    if (auto it = State().remotes.find(hwnd.value); it != State().remotes.end())
        return static_cast<int>(it->second.title.size());
    return Find(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

// For a length of 5 the buffer has 6 bytes, leaving room for the terminator. The string is then
// cut to what was really copied, since a procedure may answer the two messages differently.
std::string GetWindowTextString(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    int got = GetWindowText(hwnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(std::max(0, got)));
    return text;
}

int GetClassName(HWND hwnd, char* buffer, int size) {
    if (auto it = State().remotes.find(hwnd.value); it != State().remotes.end())
        return platform::text::CopyCut(it->second.className, buffer, size);
    WindowObject* w = Find(hwnd);
    return platform::text::CopyCut(w ? w->cls->name : std::string(), buffer, size);
}

// Text that the default procedure keeps; also what WM_SETTEXT changes.
namespace detail {
// A frame passes new text on to its title bar, and a plain child surface is repainted because it
// may draw the text. A control made by a factory gets neither: only the stored text changes here.
LRESULT DefaultText(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (w->frame)
            w->frame->setWindowTitle(platform::text::DisplayText(w->text));
        else if (w->client && !w->cls->factory)
            w->client->update();
        return TRUE;
    case WM_GETTEXT:
        return platform::text::CopyCut(w->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    default:
        return 0;
    }
}
}  // namespace detail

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
    // Other indices are byte offsets into the extra bytes. With 8 of them, offset 4 is the last
    // that fits and 5 gives 0. memcpy is used since an offset need not be aligned.
    if (index < 0 || index + 4 > static_cast<int>(w->extra.size()))
        return 0;
    LONG v;
    std::memcpy(&v, w->extra.data() + index, 4);
    return v;
}

// Returns the previous value, so 0 can mean either a refusal or an old value of 0. A new style is
// only recorded; the widget is not changed.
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

// Reads the extra bytes only; a negative index such as GWW_ID gives 0.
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

// Where a full pointer does not fit, the four-byte getter answers, which also serves GWL_STYLE and
// GWW_ID. With 4 extra bytes and 8-byte pointers, index 0 thus reads a LONG.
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

// There is no four-byte fallback when storing: apart from the user data, an index without room for
// a whole pointer changes nothing and returns 0.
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

// Gives the owner when the window is a top-level one.
HWND GetParent(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? w->parent : HWND();
}

// Looks at direct children only, not at theirs.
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

// A copy, so the caller may create or destroy children while going through it.
std::vector<HWND> GetChildWindows(HWND parent) {
    WindowObject* w = Find(parent);
    return w ? w->children : std::vector<HWND>{};
}

// Children and top-level windows are taken in list order, where new ones are added at the end.
// Relations other than these two give a null handle.
HWND GetWindow(HWND hwnd, UINT relation) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return HWND();
    if (relation == GW_CHILD)
        return w->children.empty() ? HWND() : w->children.front();
    if (relation == GW_HWNDNEXT) {
        const std::vector<HWND>& siblings = w->IsChild() && Find(w->parent) ? Find(w->parent)->children : State().topLevels;
        auto it = std::find(siblings.begin(), siblings.end(), hwnd);
        // In a list of A, B, C the window after A is B, and after C there is none.
        if (it != siblings.end() && ++it != siblings.end())
            return *it;
    }
    return HWND();
}

}  // namespace platform
