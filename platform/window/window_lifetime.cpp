// Creation and destruction of windows: the record, the widget that shows
// it (a frame with its client area, or a child's own), WM_CREATE, and the
// order in which a tree of windows hears WM_DESTROY and WM_NCDESTROY.
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <functional>

#include "platform/icons/icons.h"
#include "platform/text/display_text.h"
#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

namespace {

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

HWND CreateWindow(const char* className, const char* text, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    LayerState& s = State();
    auto cit = s.classes.find(ClassKey(className));
    if (cit == s.classes.end())
        return HWND();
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
        frame->setWindowTitle(platform::text::DisplayText(w->text));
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
        QRect place(0, 0, std::max(1, IsDefaultCoordinate(width) ? 480 : width),
                    std::max(1, IsDefaultCoordinate(height) ? 340 : height));
        if (!IsDefaultCoordinate(x) && !IsDefaultCoordinate(y)) {
            place.moveTo(x, y);
            // A window of its own (a group window) opens where the user
            // can see it; a dialog stands where its owner puts it.
            if (!parentObj)
                place = PlaceOnAScreen(place);
            frame->move(place.topLeft());
            w->placed = place;
        }
        frame->resize(place.size());
        frame->Relayout();
        s.topLevels.push_back(w->hwnd);
    }
    if (cls->wc.hCursor)
        w->widget->setCursor(cls->wc.hCursor->cursor);

    // WM_CREATE may destroy the window itself (a close that arrives while
    // it shows a message): then w is gone.
    if (SendMessage(HWND(handle), WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(HWND(handle));
        return HWND();
    }
    if (!Find(HWND(handle)))
        return HWND();
    // So may the messages after it, which are sent to the handle, and the
    // window is looked up again after each.
    if (w->frame) {
        MINMAXINFO mmi;
        SendMessage(HWND(handle), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        w = Find(HWND(handle));
        if (!w)
            return HWND();
        if (mmi.ptMinTrackSize.x > 0 || mmi.ptMinTrackSize.y > 0)
            w->frame->setMinimumSize(std::max(0, mmi.ptMinTrackSize.x), std::max(0, mmi.ptMinTrackSize.y));
        RenderMinimisedIcon(HWND(handle));
        w = Find(HWND(handle));
        if (!w)
            return HWND();
    }
    if (style & WS_VISIBLE)
        w->widget->show();
    return HWND(handle);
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

}  // namespace platform
