// Device contexts, bitmaps, brushes, BitBlt, DrawIcon, DrawText, DIBs and
// cursors made from AND/XOR planes: what painting and the drag cursor use.
#pragma once

#include "platform/windef.h"

class QFont;
class QPainter;
class QWidget;

namespace platform {

// System colours come from the Qt palette, so dark themes work:
// COLOR_WINDOW from Base, COLOR_WINDOWTEXT from Text, COLOR_ACTIVECAPTION and
// COLOR_HIGHLIGHT from Highlight, COLOR_HIGHLIGHTTEXT from HighlightedText,
// COLOR_BACKGROUND from the desktop's colour (Window, darker).
COLORREF GetSysColor(int index);
// A brush that always paints the current system colour.
HBRUSH GetSysColorBrush(int index);
HGDIOBJ GetStockObject(int index);
HBRUSH CreateSolidBrush(COLORREF color);
BOOL DeleteObject(HGDIOBJ object);

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, void* out);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
int GetDeviceCaps(HDC dc, int index);

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL DrawFocusRect(HDC dc, const RECT* rect);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF SetTextColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format);

// The system cursor size (SM_CXCURSOR) and icon size (SM_CXICON) are 32.
HCURSOR CreateCursor(HINSTANCE instance, int hotX, int hotY, int width, int height,
                     const void* andPlane, const void* xorPlane);
BOOL DestroyCursor(HCURSOR cursor);

// Memory blocks of the global and local heaps are plain allocations.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalHandle(const void* pointer);
HGLOBAL GlobalFree(HGLOBAL block);

namespace detail {
// A DC that draws through a painter (the window layer's paint event).
HDC CreatePainterDC(QPainter* painter, QWidget* widget);
void DeletePainterDC(HDC dc);
// A DC of a window outside painting: it has the device format and makes
// compatible memory DCs.
HDC CreateWindowDC(QWidget* widget);
}  // namespace detail

}  // namespace platform
