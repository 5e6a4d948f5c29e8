// Windows, classes, the message queue and loop, focus, capture, menus,
// accelerators, scroll bars, message boxes and the other instances of the
// program. One thread, one queue: input that Qt delivers becomes posted
// messages, so the program's own loop sees it first.
#pragma once

#include <string>
#include <vector>

#include "platform/windef.h"

namespace platform {

struct Resources;

// Start the layer (the Qt application) once per process, before any other
// call. argv is kept; the layer strips the arguments Qt itself consumes.
void InitPlatform(int& argc, char** argv);
// Ends the layer in order before the process exits (windows, then Qt).
void ShutdownPlatform();
// The instance handle of this process.
HINSTANCE GetInstance();
// Menus, accelerators, dialog templates and icons are found here by number.
void SetResources(const Resources* resources);
const Resources* GetResources();

// Classes are per process: every instance registers its own.
BOOL RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(const char* className, HINSTANCE instance);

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
// Posts msg to the window each time another program changes the file (its
// text, or a new file put in its place); this process's own profile writes
// do not count. One file per window; a null path ends the window's watch.
// FALSE when the system gives no watch (no inotify watches left): the file's
// version is still kept, for TakeWatchedFileChange.
BOOL WatchFile(HWND hwnd, const char* path, UINT msg);
// Whether another program changed the watched file since the window last
// heard of it (by the message or by this call); a message not yet posted for
// it is dropped. A window asks before it writes the file, where a notice not
// come yet (no watch, or one still settling) would let the write go over the
// other program's changes.
BOOL TakeWatchedFileChange(HWND hwnd);
// The same question, leaving the change to be taken later.
BOOL WatchedFileChanged(HWND hwnd);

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
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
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
// Activates the top-level window now and holds it in front of the program
// that was just started as `process` (its id, as ShellExecute returns it):
// where the display shows a program the others' windows (X11), the window
// is activated again when the first window of that process, or of one it
// started, has shown within a bounded time, because the window manager
// focuses a new window when it maps.
void KeepInFrontOfProcess(HWND hwnd, std::intptr_t process);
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

// What a screen reader is told about a window: a role, and a description
// beside its name, which is the window text. An item or a button offers the
// press action, which posts WM_ACCESSIBLEPRESS to the window. No Windows 3.1
// call does this; the layer reaches the desktop's accessibility bridge.
enum class AccessibleRole { kNone, kList, kListItem, kPushButton };
constexpr UINT WM_ACCESSIBLEPRESS = WM_USER - 1;
BOOL SetWindowAccessibility(HWND hwnd, AccessibleRole role, const char* description);
// The text shown in a tooltip while the pointer rests on the window; "" or
// null for none. Windows keeps tooltips in a control of their own; here the
// window's widget shows them.
BOOL SetWindowToolTip(HWND hwnd, const char* text);
// Sent when the pointer rests on the window and a tooltip is wanted, so
// that a tip costly to work out is worked out only then: lParam is a buffer
// of wParam bytes for the tip ("" for none). A procedure that answers
// returns nonzero; DefWindowProc returns 0 and the SetWindowToolTip tip shows.
constexpr UINT WM_GETTOOLTIP = WM_USER - 2;
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);
std::string GetWindowTextString(HWND hwnd);
int GetClassName(HWND hwnd, char* buffer, int size);

BOOL GetClientRect(HWND hwnd, RECT* rect);
// The window rectangle of a top-level window is its frame's top-left corner
// with the size of the window (menu bar and scroll bar included, the window
// manager's decorations not), so a stored rectangle restores exactly.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP batch);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
// Placements kept from one run to the next are in the screen's own pixels,
// which mean the same place and size whatever the scale factor; the layer's
// coordinates are device-independent pixels. GetWindowPlacementRect gives
// a top-level window's rectangle (as GetWindowRect does) in the screen's
// pixels; PlacementToWindowRect turns such a rectangle into the position
// and size for CreateWindow, and a field of CW_USEDEFAULT stays so. A window
// that was not moved meanwhile gives back exactly what it was placed from.
BOOL GetWindowPlacementRect(HWND hwnd, RECT* rect);
void PlacementToWindowRect(int* x, int* y, int* width, int* height);

LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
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

// Enumerates this process's top-level windows, then those of the other
// running instances of the program on the session bus: after a claim that
// found the name held (CLAIM_HELD), those of its holder only. A window of
// another instance answers GetClassName, GetWindowText, ShowWindow and
// SetActiveWindow like a local one.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);

// Whether another instance of the program is running (hPrevInstance).
BOOL IsAnotherInstanceRunning();
// Claims a name for this process on the session bus (atomic across
// processes), and when another process holds it, finds out who, waiting at
// most about 2 s in all.
constexpr int CLAIM_OWNED = 1;             // this process holds it now, or there is no bus
constexpr int CLAIM_HELD = 0;              // an instance holds it and answered with its windows
constexpr int CLAIM_NOT_RESPONDING = -1;   // an instance holds it and did not answer
constexpr int CLAIM_HELD_BY_STRANGER = -2; // a process that is no instance of the program holds it
int ClaimInstanceName(const char* name);

int GetSystemMetrics(int index);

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
