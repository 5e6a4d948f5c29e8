// The window layer's own records: classes, windows and the queue. Private to
// platform/window.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/window/window_internal.h"

class QApplication;
class QMenuBar;
class QScrollBar;
class QPainter;

namespace platform::detail {

struct ClassRecord {
    WNDCLASS wc;
    std::string name;
    WidgetFactory factory = nullptr;
    bool dialog = false;
};

class FrameWidget;

struct WindowObject {
    HWND hwnd;
    ClassRecord* cls = nullptr;
    WNDPROC proc = nullptr;
    std::string text;
    DWORD style = 0;
    int id = 0;
    HWND parent;  // the parent of a child, the owner of a top-level window
    std::vector<HWND> children;
    std::vector<unsigned char> extra;
    std::intptr_t userData = 0;

    QPointer<QWidget> widget;  // frame (top-level) or the child's own widget
    QPointer<QWidget> client;  // the client area
    FrameWidget* frame = nullptr;

    HMENU menu = nullptr;
    bool ownsMenu = false;
    QScrollBar* vscroll = nullptr;
    int scrollMin = 0, scrollMax = 0, scrollPos = 0;

    bool enabled = true;
    bool destroying = false;
    // Where a top-level window was placed at its creation, when it was given
    // a place: at a fractional scale factor the screen's whole pixels may
    // put it a pixel off, and the rectangle reads back as it was given.
    QRect placed;
    bool iconicPaint = false;   // painting the minimised look into the window icon
    bool iconRenderDue = false; // the minimised look is drawn again at the next turn of the loop
    bool hasWindowIcon = false; // the class brings an icon
    QPainter* painter = nullptr;  // set while Qt's paint event runs
    QRect paintRect;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
};

struct KeyInfo {
    Qt::KeyboardModifiers modifiers;
    QString text;
};

struct LayerState {
    std::unordered_map<std::string, std::unique_ptr<ClassRecord>> classes;  // by lower-case name
    std::unordered_map<WORD, std::unique_ptr<WindowObject>> windows;
    std::unordered_map<WORD, ForeignWindow> foreign;  // handles of other instances' windows
    std::vector<HWND> topLevels;  // in creation order
    WORD nextHandle = 1;

    std::deque<MSG> queue;
    bool quitPosted = false;
    int quitCode = 0;
    bool sessionEndAsked = false;  // the loop ends the session at its next turn
    bool sessionEnding = false;    // WM_ENDSESSION is out: no box shows, no modal loop waits
    bool displayGone = false;      // the display ended: nothing may ask it anything
    std::uint64_t serial = 0;
    // What Qt said about the keys of posted key messages, by their serial:
    // the oldest entries are dropped when nobody takes them.
    std::map<std::uint64_t, KeyInfo> keyInfo;

    HWND focus;
    FocusObserver focusObserver = nullptr;
    HWND capture;
    // The widget that holds Qt's mouse grab for the capture: the client area
    // of the capture window's top-level window, which stays visible when the
    // capture window itself hides (an item being dragged).
    QPointer<QWidget> mouseGrabber;
    bool clipping = false;
    RECT clipRect;
    QPoint lastCursor{-1, -1};
    bool haveCursor = false;
    bool cursorSet = false;  // SetCursorPos moved the pointer; its echo is due
    HCURSOR currentCursor = nullptr;
    bool overrideCursor = false;

    bool recording = false;
    std::vector<RecordedMessage> recorded;
    MessageBoxHook messageBoxHook = nullptr;
    const Resources* resources = nullptr;
};

// CreateWindow's CW_USEDEFAULT, also with the sign that 16-bit values give.
inline bool IsDefaultCoordinate(int v) { return v == CW_USEDEFAULT || v == -CW_USEDEFAULT; }
// A window rectangle (device-independent pixels) that would be less than
// half on every screen, moved onto the nearest screen, at its size when
// that fits there.
QRect PlaceOnAScreen(const QRect& rect);

LayerState& State();
WindowObject* Find(HWND hwnd);
const ForeignWindow* FindForeign(HWND hwnd);
// A handle that no window, local or foreign, holds; 0 when none is left.
WORD AllocateHandle();
HWND HandleFor(const QWidget* widget);
// Class names are compared without the case of A to Z.
std::string ClassKey(const char* className);
void Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, unsigned kind);
std::uint64_t NextSerial();
// Milliseconds on a steady clock, as MSG.time gives them.
DWORD MessageTime();
// Moves the layer's focus to hwnd (none allowed), sending WM_KILLFOCUS and
// WM_SETFOCUS; mirrors it to Qt when `mirror` is set.
HWND MoveFocus(HWND hwnd, bool mirror);
// Qt's keyboard focus back where the layer has it (the window with the
// focus, else the client area of `top`): Qt's menu bar takes the keys for
// its own navigation and keeps them until it loses the focus.
void GiveKeysBackToWindow(HWND top);
// The text that the default procedure keeps; also what WM_SETTEXT changes.
LRESULT DefaultText(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Paints a frame's minimised look (WM_PAINT while IsIconic) into its icon.
// The window may be gone afterwards: callers look it up again.
void RenderMinimisedIcon(HWND hwnd);
// The same once the messages of this turn of the loop are handled, so that
// many changes draw the look once.
void RenderMinimisedIconSoon(HWND hwnd);
void AttachMenuBar(WindowObject* w);
// Makes the application's style one that reads the menu bar's extension
// icon when it is first drawn (call once the application exists).
void InstallApplicationStyle();
// Gives the application its icon before its first window or box is made.
void SetProgramIconOnce();

}  // namespace platform::detail
