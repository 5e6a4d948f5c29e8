// Windows, classes, the message queue and loop, focus, capture, menus,
// accelerators, scroll bars and message boxes. One thread, one queue: input
// that Qt delivers becomes posted messages, so the program's own loop sees
// it first. The layer starts with InitPlatform (platform/startup).
#pragma once

#include <string>
#include <vector>

#include "platform/windef.h"

namespace platform {

struct Resources;

// The instance handle of this process.
HINSTANCE GetInstance();
// Menus, accelerators, dialog templates and icons are found here by number.
void SetResources(const Resources* resources);
const Resources* GetResources();

// Classes are per process: every instance registers its own.
BOOL RegisterClass(const WNDCLASS* wc);

// menuOrId: the menu of a top-level window (none: the class menu), or the
// control id of a child window (pass it with ControlId()). A top-level
// window without an owner that its rectangle would leave less than half on
// every screen opens on the nearest screen instead, at its size when that
// fits there.
HWND CreateWindow(const char* className, const char* text, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
inline HMENU ControlId(int id) { return reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)); }
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// WM_TIMER to the window every `elapse` milliseconds until KillTimer (or
// the window's end); setting the same id again starts it over. As on
// Windows, a timer whose message still waits adds no second one. Timer
// procedures are not offered: proc must be null. Returns the id, or 0.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The program's message loop: each message meets the accelerator table
// first (its commands go to `window`), else is translated and dispatched.
// Runs until WM_QUIT and returns its exit code.
int RunMessageLoop(HWND window, HACCEL accelerators);
// The same loop over what is waiting now, without waiting for more: tests
// drive the program's own loop this way. A WM_QUIT met stays posted.
void RunWaitingMessages(HWND window, HACCEL accelerators);

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
// Keeps the pointer inside the rectangle (screen coordinates) where the
// display allows it (X11); does nothing where it does not (Wayland).
BOOL ClipCursor(const RECT* rect);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR LoadCursor(HINSTANCE instance, ResourceId id);
short GetKeyState(int virtualKey);

BOOL ShowWindow(HWND hwnd, int command);
BOOL UpdateWindow(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);

BOOL SetWindowText(HWND hwnd, const char* text);

// Sent when the pointer rests on the window and a tooltip is wanted, so
// that a tip costly to work out is worked out only then: lParam is a buffer
// of wParam bytes for the tip ("" for none). A procedure that answers
// returns nonzero; DefWindowProc returns 0 and no tip shows. Windows keeps
// tooltips in a control of their own; here the window's widget shows them.
// WM_USER - 1 is the accessibility's press (platform/accessibility).
constexpr UINT WM_GETTOOLTIP = WM_USER - 2;
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);
std::string GetWindowTextString(HWND hwnd);
int GetClassName(HWND hwnd, char* buffer, int size);

BOOL GetClientRect(HWND hwnd, RECT* rect);
// The window rectangle of a top-level window is its frame's top-left corner
// with the size of the window (menu bar and scroll bar included, the window
// manager's decorations not), so a stored rectangle restores exactly; at a
// fractional scale factor too, where the screen's whole pixels put a window
// that was not moved a pixel off the place it was given.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP batch);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
// Whether the display tells a program where its top-level windows stand.
// A Wayland client is never told: GetWindowRect's corner is then no place
// on any screen, and only the size is the window's.
BOOL IsWindowPositionKnown();

LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
// Pointer-sized values: at an offset of the window's extra bytes (index 0
// and up), or the window's user data (GWL_USERDATA, also a dialog's DWL_USER).
std::intptr_t GetWindowLongPtr(HWND hwnd, int index);
std::intptr_t SetWindowLongPtr(HWND hwnd, int index, std::intptr_t value);

HWND GetParent(HWND hwnd);
// The first child with that id wins.
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_CHILD = 5;
std::vector<HWND> GetChildWindows(HWND parent);

int GetSystemMetrics(int index);
// LAYOUT_RTL when the user's language is written from right to left: then
// menus, dialogs and the item grid run from the right.
BOOL GetProcessDefaultLayout(DWORD* layout);

int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
// Tests answer message boxes without showing them, and see what was asked.
using MessageBoxHook = int (*)(HWND owner, const char* text, const char* caption, UINT type);
void SetMessageBoxHook(MessageBoxHook hook);

// Whether the window's client area takes files dropped from a file manager
// (they arrive as WM_DROPFILES with a drop handle).
void DragAcceptFiles(HWND hwnd, BOOL accept);

HMENU LoadMenu(HINSTANCE instance, ResourceId id);
HMENU GetMenu(HWND hwnd);
HMENU CreatePopupMenu();
BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrPopup, const char* text);
BOOL DestroyMenu(HMENU menu);
DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags);
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

HACCEL LoadAccelerators(HINSTANCE instance, ResourceId id);
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

// The layer can record the messages it delivers, so tests compare a
// sequence with a table.
enum MessageKind : unsigned { kSent = 1, kPosted = 2 };
struct RecordedMessage {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    unsigned kind = 0;
};
void StartMessageRecording();
std::vector<RecordedMessage> StopMessageRecording();

// Runs the loop until the queue is empty and Qt has nothing more to deliver
// (for tests and for modal loops that need to settle).
void PumpPendingMessages();

}  // namespace platform
