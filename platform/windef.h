// The value types, handles and constants that the program's logic and the
// platform layer share. The names are the Windows 3.1 names the logic is
// written in; the values are ours where the logic does not rely on them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;

// BOOL is a plain int and can hold more than these two values, so test a result against zero: 2
// counts as true but is not equal to TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Taking uintptr_t lets both WPARAM and LPARAM in; a negative LPARAM keeps its low bits, so -1
// gives 0xFFFF.
constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// The words are widened to DWORD before the shift, so a high word of 0x8000 or more does not run
// into the sign bit of an int. Where LPARAM has 64 bits the result is not sign-extended: two words
// of 0xFFFF give 0xFFFFFFFF, not -1.
constexpr LPARAM MAKELONG(WORD lo, WORD hi) {
    return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
// A negative coordinate goes in as its 16-bit pattern: -5 is stored as 0xFFFB, and GET_X_LPARAM
// makes it -5 again. Coordinates outside -32768 to 32767 do not survive the trip.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
// Mouse coordinates travel as signed 16-bit words, so a point left of or
// above a window reads back negative.
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<std::int16_t>(LOWORD(l)); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<std::int16_t>(HIWORD(l)); }

// A window handle is a 16-bit number, as on Windows 3.1, because item
// notifications carry the window in the low word of lParam. The layer hands
// out numbers from a table and does not reuse one while it is alive.
struct HWND {
    WORD value = 0;
    constexpr HWND() = default;
    // Implicit, so nullptr can be passed or compared as it could with a pointer handle. The
    // constructor from WORD is explicit, so a plain number does not silently become a window.
    constexpr HWND(std::nullptr_t) {}
    constexpr explicit HWND(WORD v) : value(v) {}
    // Being explicit, this allows if (hwnd) but keeps a handle from slipping into arithmetic as 0
    // or 1; use value to pack it into an LPARAM.
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(HWND, HWND) = default;
};

// The other handles point at objects of the layer; 0 (nullptr) is none.
struct MenuObject;
struct IconObject;
struct CursorObject;
struct DCObject;
// HBITMAP, HBRUSH, HFONT and HGDIOBJ all point at this one type, so the compiler does not notice a
// brush passed as a font. Icons, cursors and menus have types of their own and cannot be mixed up
// that way.
struct GdiObject;
struct AccelTable;
struct InstanceObject;
struct DeferBatch;
struct DropObject;

using HMENU = MenuObject*;
using HICON = IconObject*;
using HCURSOR = CursorObject*;
using HDC = DCObject*;
using HGDIOBJ = GdiObject*;
using HBITMAP = GdiObject*;
using HBRUSH = GdiObject*;
using HFONT = GdiObject*;
using HACCEL = AccelTable*;
using HINSTANCE = InstanceObject*;
using HDWP = DeferBatch*;
using HDROP = DropObject*;
using HGLOBAL = void*;
using HLOCAL = void*;
using COLORREF = DWORD;

// Red sits in the lowest byte: RGB(0x12, 0x34, 0x56) is 0x00563412. Qt's QRgb has red and blue the
// other way round, so convert through the three getters instead of copying the number.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct POINT {
    int x = 0;
    int y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

// Equality compares the four edges, so two empty rectangles at different places are not equal.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
};

struct MSG {
    HWND hwnd;
    UINT message = 0;
    // Both parameters are as wide as a pointer, so a message can carry an address; LOWORD and
    // HIWORD reach just the lower 32 bits.
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
    // The layer's own number for a posted message, in posting order; it
    // ties a key message to what Qt said about the key.
    std::uint64_t serial = 0;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Resources are found by number, as MAKEINTRESOURCE gave them on Windows.
using ResourceId = int;

// ---- Window messages -------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
// wParam TRUE: the session ends, and the process with it once the message
// returns.
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;  // wParam: the timer's id
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_USER = 0x0400;

// ---- Drag and drop ---------------------------------------------------------
// What a drop does with the data it carries, as OLE names it.
constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;
// Sent, never posted, while a drag moves over a window that accepts drops
// (DragAcceptFiles): wParam an HDROP of what the drag offers (its formats,
// its files where the drag tells them before the drop, the point in client
// coordinates), lParam MAKELONG(key state MK_, the DROPEFFECT bits the
// drag allows). The procedure returns the DROPEFFECT it would take there;
// the drop that follows comes as WM_DROPFILES. DefWindowProc takes files
// as a copy, else as a link, and nothing else. Windows asks an IDropTarget
// object; here the window procedure is asked.
constexpr UINT WM_DRAGOVER = WM_USER - 3;
// Sent when the drag that WM_DRAGOVER told of left the window, was dropped
// or was given up.
constexpr UINT WM_DRAGLEAVE = WM_USER - 4;
// Posted to the owner of a data object when the program that took its data
// reports so (platform/transfer): wParam the DROPEFFECT, lParam the cookie
// the owner gave the data object.
constexpr UINT WM_DATATAKEN = WM_USER - 5;

// Key state in lParam of key messages: bit 29 is set while Alt is held.
constexpr LPARAM KF_ALTDOWN_LPARAM = LPARAM{1} << 29;
// Mouse key state in wParam of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
// These are separate bits, so test with &: the left button with Shift held gives 0x0005, which
// equals neither constant.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

// ---- Virtual keys ----------------------------------------------------------
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_APPS = 0x5D;  // the Menu key
constexpr UINT VK_F1 = 0x70;
// Function keys are numbered in a row from VK_F1, so F5 is VK_F1 + 4, or 0x74.
constexpr UINT VK_F10 = 0x79;

// ---- Window styles ---------------------------------------------------------
constexpr DWORD WS_OVERLAPPED = 0x00000000;
// WS_OVERLAPPED is zero, so no bit test can find it; a window is overlapped when it has neither
// WS_POPUP nor WS_CHILD.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// This is WS_BORDER and WS_DLGFRAME together. A window with just a border makes style & WS_CAPTION
// nonzero, so compare the masked value with WS_CAPTION itself.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. Look at WS_CHILD first: on
// a control the bits are about keyboard movement, on a top-level window about title bar buttons.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Adds up to 0x00CF0000, which also contains the WS_GROUP and WS_TABSTOP bits.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

// As an int this is 32768, one past the largest signed 16-bit coordinate, so no position read from
// an LPARAM equals it.
constexpr int CW_USEDEFAULT = 0x8000;

// GetWindowLong / SetWindowLong indices.
constexpr int GWL_STYLE = -16;
constexpr int GWL_USERDATA = -21;  // DWL_USER of dialogs is the same slot here
// Since the slot is shared, a dialog cannot keep one value under DWL_USER and another under
// GWL_USERDATA.
constexpr int DWL_USER = GWL_USERDATA;
constexpr int GWW_ID = -12;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
// SW_NORMAL repeats SW_SHOWNORMAL, and SW_MAXIMIZE repeats SW_SHOWMAXIMIZED; a switch with both
// names of a pair as cases does not compile.
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// WM_SIZE types.
constexpr WPARAM SIZE_RESTORED = 0;
// These numbers do not match the SW_ commands: 2 means maximized here, while SW_SHOWMINIMIZED is 2
// there.
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
// The NO flags each leave something out, so flags of 0 ask for a new place, size and order at
// once. To change just the size, pass SWP_NOMOVE | SWP_NOZORDER, 0x0006.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
// Equal to a null HWND, so only the argument it is passed in tells the top of the window order
// from no window at all.
inline const HWND HWND_TOP{};

// System commands (WM_SYSCOMMAND).
constexpr WPARAM SC_CLOSE = 0xF060;
// The SC_ values have their low four bits clear, so masking wParam with 0xFFF0 leaves them
// unchanged.
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_RESTORE = 0xF120;

// On Windows, WM_GETMINMAXINFO carries a pointer to this in lParam and the window procedure writes
// its limits into it in place.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// The height comes before the width and y before x, unlike SIZE and POINT, so set the fields by
// name; a positional list in the usual order swaps them. The two texts are bare pointers, so their
// characters must outlive the use of the struct.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
};

// Copying this copies the class name's pointer, not its characters. The menu is given by number,
// where Windows has a name field.
struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    ResourceId menuResource = 0;  // 0: no class menu
    const char* lpszClassName = nullptr;
};

// ---- Scroll bars -----------------------------------------------------------
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
// SB_ covers two separate sets: which bar is meant, as an int, and what the user did, as a WPARAM.
// SB_VERT and SB_LINEDOWN are both 1, so never mix them. The actions serve horizontal bars too,
// where up means left.
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// ---- System metrics --------------------------------------------------------
constexpr int SM_CXSCREEN = 0;
// The SM_ values are indices for asking, not sizes in pixels: SM_CYCAPTION is 4 however tall a
// caption is.
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXICONSPACING = 38;
constexpr int SM_CYICONSPACING = 39;

// GetProcessDefaultLayout: windows are laid out from the right.
constexpr DWORD LAYOUT_RTL = 0x00000001;

// ---- System colours --------------------------------------------------------
constexpr int COLOR_SCROLLBAR = 0;
// COLOR_ values are indices, not COLORREFs, though both are integers and the compiler accepts
// either. COLOR_WINDOW used as a colour would be 0x000005, almost black.
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;

// ---- Menus -----------------------------------------------------------------
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
// MF_ENABLED, MF_UNCHECKED, MF_STRING and MF_BYCOMMAND are zero and stand for a missing bit, so
// testing them with & always fails. An item is enabled when neither MF_GRAYED nor MF_DISABLED is
// set.
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;

// Accelerator entry flags.
constexpr BYTE FVIRTKEY = 0x01;
// The modifiers combine with FVIRTKEY: Ctrl+Shift+F1 needs 0x01 | 0x04 | 0x08, or 0x0D. In a
// Windows accelerator without FVIRTKEY the key is a character code, and 0x70 means the letter p
// instead of F1.
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// ---- Message boxes ---------------------------------------------------------
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
// The icons are numbers in one hex digit, not separate bits: 0x0030 contains both MB_ICONHAND and
// MB_ICONQUESTION. Mask with 0x00F0 and compare.
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// ---- Cursors and icons (stock ids) -----------------------------------------
constexpr ResourceId IDC_ARROW = 32512;
constexpr ResourceId IDC_IBEAM = 32513;
constexpr ResourceId IDC_WAIT = 32514;
// The same number as IDC_ARROW, so a lookup must know whether it wants a cursor or an icon.
constexpr ResourceId IDI_APPLICATION = 32512;

// ---- GDI -------------------------------------------------------------------
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
// A real brush that paints nothing, which is not the same as a null HBRUSH.
constexpr int NULL_BRUSH = 5;
// Stock fonts continue the numbering of the stock brushes without overlap, so one index can name
// either kind.
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;

constexpr int PLANES = 14;
// On Windows the colour depth is PLANES times BITSPIXEL; either one alone can be too low on a
// planar display.
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

constexpr DWORD SRCCOPY = 0x00CC0020;
// Bits 16 to 23 are the truth table of the operation, with 0xCC for the source and 0xAA for the
// destination: or gives 0xEE, and gives 0x88, exclusive or gives 0x66. Drawing a mask with SRCAND
// and then the image with SRCPAINT leaves the background where the mask is white and the image
// black: 0x5A & 0xFF | 0x00 is still 0x5A.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;

constexpr int OPAQUE = 2;
constexpr int TRANSPARENT = 1;

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
// On Windows this takes effect just together with DT_SINGLELINE. DT_TOP and DT_LEFT are zero, so
// they are what remains when no other alignment is given.
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_NOCLIP = 0x0100;
// On Windows this measures the text into the caller's rectangle and draws nothing, so pass a copy
// if the old rectangle is still needed.
constexpr UINT DT_CALCRECT = 0x0400;
// With DT_WORDBREAK: only whole lines are drawn, and the last one that fits
// ends in an ellipsis when text is left over.
constexpr UINT DT_END_ELLIPSIS = 0x8000;

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD CBM_INIT = 4;

// Step from row to row by bmWidthBytes, not by a figure worked out from bmWidth, since rows may
// carry padding.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    BYTE bmPlanes = 0;
    BYTE bmBitsPixel = 0;
    void* bmBits = nullptr;
};

// This is the header as it stands in a bitmap's data, so fields must not be added, widened or
// reordered. In that format a positive biHeight means the bottom row comes first, and rows are
// padded to 4 bytes: 10 pixels of 24 bits take 32 bytes, not 30.
struct BITMAPINFOHEADER {
    DWORD biSize = 0;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
// The fields add up to exactly 40 bytes; any padding would shift the later fields and the colour
// table behind them.
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// Blue comes first, the reverse of COLORREF, so copy colour by colour: pure red is the bytes 00 00
// FF 00 here.
struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

// The single entry only marks where the colour table begins. A 16-colour bitmap needs 40 + 16 * 4
// = 104 bytes, while sizeof gives 44, so size the block from the number of colours.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

// Memory blocks (the local and global heaps of Windows 3.1 are plain
// allocations here).
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
// Code that expects cleared memory depends on the ZEROINIT bit in here; GMEM_MOVEABLE alone
// promises nothing about the contents.
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;

// ---- Dialogs and controls --------------------------------------------------
constexpr UINT DS_MODALFRAME = 0x80;
constexpr UINT DS_SETFONT = 0x40;

// The low 16 bits of a style belong to the kind of control: 0x0001 is ES_CENTER, BS_DEFPUSHBUTTON,
// SS_CENTER or LBS_NOTIFY. The WS_ flags keep to the upper 16 bits, so both fit in one DWORD.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_OEMCONVERT = 0x0400;

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
// Button types are numbers, not flags: 7 contains the bits of BS_AUTOCHECKBOX, so mask the type
// out and compare it whole. SS_ICON overlaps SS_CENTER and SS_RIGHT in the same way.
constexpr DWORD BS_GROUPBOX = 0x0007;

constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;

constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
// On Windows an owner-drawn list without this or LBS_SORT keeps the value given to LB_ADDSTRING as
// item data and stores no text.
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_MULTICOLUMN = 0x0200;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;

constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;

// Control messages.
constexpr UINT EM_SETSEL = WM_USER + 1;  // lParam: MAKELONG(first, end), end 0xFFFF for the end of the text
constexpr UINT EM_GETMODIFY = WM_USER + 8;
constexpr UINT EM_SETMODIFY = WM_USER + 9;
constexpr UINT EM_LIMITTEXT = WM_USER + 21;
// Numbers repeat from one kind of control to another: WM_USER + 1 is EM_SETSEL, BM_SETCHECK,
// STM_GETICON and LB_ADDSTRING. A message means something only together with the window that gets
// it.
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_SETSTYLE = WM_USER + 4;
constexpr UINT STM_SETICON = WM_USER + 0;
constexpr UINT STM_GETICON = WM_USER + 1;
constexpr UINT LB_ADDSTRING = WM_USER + 1;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETSEL = WM_USER + 6;
// On Windows this is for single-selection lists, and LB_SETSEL is for lists with multiple
// selection.
constexpr UINT LB_SETCURSEL = WM_USER + 7;
constexpr UINT LB_GETSEL = WM_USER + 8;
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETTEXT = WM_USER + 10;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_GETSELCOUNT = WM_USER + 17;
constexpr UINT LB_SETCOLUMNWIDTH = WM_USER + 22;
constexpr UINT LB_SELITEMRANGE = WM_USER + 28;
constexpr UINT LB_GETITEMDATA = WM_USER + 26;
constexpr UINT LB_SETITEMDATA = WM_USER + 27;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_ADDSTRING = WM_USER + 3;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_SETCURSEL = WM_USER + 14;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
// Negative, so check for it before turning a result into an unsigned index; on Windows
// LB_GETCURSEL answers with it when nothing is selected.
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT CB_ERR = -1;

// Control notifications (in the high word of lParam of WM_COMMAND).
constexpr WORD BN_CLICKED = 0;
constexpr WORD EN_CHANGE = 0x0300;
// The same value as CBN_SELCHANGE, so find out which control sent the code before acting on it.
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD CBN_SELCHANGE = 1;

// Owner-drawn controls.
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
// Actions and states use different bits for the focus: ODA_FOCUS in itemAction is 0x0004,
// ODS_FOCUS in itemState is 0x0010.
constexpr UINT ODS_FOCUS = 0x0010;

// On Windows the receiver of WM_MEASUREITEM answers by writing itemHeight into this struct.
struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    std::uintptr_t itemData = 0;
};

// On Windows an empty list box that gets the focus sends an itemID of -1, which reads as
// 0xFFFFFFFF in this unsigned field; check it before using it as an index.
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem;
    HDC hDC = nullptr;
    RECT rcItem;
    std::uintptr_t itemData = 0;
};

// ---- Help ------------------------------------------------------------------
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
// The same value as HELP_INDEX, so the two requests cannot be told apart.
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_PARTIALKEY = 0x0105;

// ---- Common dialogs --------------------------------------------------------
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
// These are separate bits and can be joined: with OFN_FILEMUSTEXIST this gives 0x1800.
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// The one limit on path texts. Windows 3.1 cut paths at 79 characters; Linux
// paths are longer, and a cut path names another file.
constexpr int MAX_PATH_TEXT = 4096;

}  // namespace platform
