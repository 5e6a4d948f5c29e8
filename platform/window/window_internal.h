// What the other parts of the layer (dialogs, controls, help, painting, and
// the rooms above the windows: instances, accessibility, start-up) need to
// know about windows beyond the public calls. Not for the program's logic.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/cursor_object.h"
#include "platform/window/window.h"

class QApplication;
class QEvent;
class QObject;
class QWidget;

namespace platform {

namespace detail {

// The widget that shows the window: for a top-level window its frame (which
// holds menu bar, client area and scroll bar), for a child the widget itself.
QWidget* WidgetOf(HWND hwnd);
// The widget of the client area; children of the window are its children.
QWidget* ClientWidgetOf(HWND hwnd);
// The window a widget belongs to (walking up to the nearest window widget).
HWND HwndOfWidget(const QWidget* widget);

// A control class brings its own Qt widget. The factory creates it as a child
// of `parent` (the parent window's client widget); the layer places it, keeps
// the window record and calls the class's window procedure as usual.
using WidgetFactory = QWidget* (*)(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent);
BOOL RegisterControlClass(const WNDCLASS& wc, WidgetFactory factory);

// A control whose drawing area is a part of its widget (a list's viewport)
// names that part, so that its client rectangle and coordinates are those
// of the area inside the border and scroll bars.
void SetClientWidget(HWND hwnd, QWidget* client);

// A top-level window whose class was registered with this flag is shown as a
// dialog: fixed size, owned by its parent, no taskbar entry.
void MarkDialogClass(const char* className);

// Runs the one queue (posted messages first, then Qt's events) until done()
// returns true. WM_QUIT ends the loop early and stays in the queue.
void RunModalLoop(const std::function<bool()>& done);

// The end of the session (a signal, the session manager, the bus gone):
// at the next turn of the loop, outside Qt's dispatch, EndSession runs.
void AskToEndSession();
// Every top-level window hears WM_ENDSESSION(TRUE), the pending profile
// writes and the icon cache go to the disk, and the process ends, with
// nothing destroyed: this may run inside Qt's dispatch (the display gone,
// which Qt's X11 plugin answers with exit() from there). From the first
// message on, MessageBox shows nothing (its text goes to stderr) and no
// modal loop waits. `displayGone`: the windows' places are not asked for.
[[noreturn]] void EndSession(bool displayGone);

// Keeps the layer's focus in step when Qt moves the keyboard focus itself
// (Tab in a dialog, a click into an edit): WM_KILLFOCUS and WM_SETFOCUS are
// sent as SetFocus would.
void NoteQtFocus(HWND hwnd);

// The owner of a top-level window (its parent argument at creation).
HWND OwnerOf(HWND hwnd);
// This process's top-level windows in the order they were made, without
// those being destroyed.
std::vector<HWND> TopLevelWindows();

// A window of another process that EnumWindows hands out (another
// instance's): its handle answers IsWindow, GetClassName, GetWindowText,
// GetWindowTextLength, ShowWindow and SetActiveWindow as a local one does.
struct ForeignWindow {
    std::string className;
    std::string title;
    std::function<bool(int showCommand)> show;
    std::function<void()> activate;
};
// A handle for the window, null when none is left; handles of this kind
// last until ClearForeignWindows.
HWND AddForeignWindow(ForeignWindow window);
void ClearForeignWindows();

// What Qt reports of a drag over a window's surface (its QDragEnterEvent,
// QDragMoveEvent, QDragLeaveEvent and QDropEvent) goes to the room that
// lets windows take drops; without one, no drag is taken.
using DropEventHandler = void (*)(HWND hwnd, QEvent* event);
void SetDropEventHandler(DropEventHandler handler);

// Told each time a window has taken the focus and heard WM_SETFOCUS.
using FocusObserver = void (*)(HWND hwnd);
void SetFocusObserver(FocusObserver observer);

// The window whose own surface the object is: a client area that the
// layer's window procedure paints, or such a child window. Null for any
// other object, a control's own widget among them.
HWND SurfaceWindowOf(const QObject* object);
// Whether the object is the frame of a top-level window.
bool IsWindowFrame(const QObject* object);

// The Qt application that shows the windows, with the input filter that
// keeps a disabled top-level window from input; made once.
QApplication* StartApplication(int& argc, char** argv);
// Destroys the windows still open, then the application.
void EndApplication();

}  // namespace detail
}  // namespace platform
