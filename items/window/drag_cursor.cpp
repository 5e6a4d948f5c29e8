#include "items/window/drag_cursor.h"
#include "items/window/drag_cursor_test_hooks.h"

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

namespace qorn {

using namespace platform;

namespace {

int overrideWidth = 0;
int overrideHeight = 0;

// Room for a 40-byte BITMAPINFOHEADER and 16 colour entries: enough for the
// colour table of a DIB of at most 4 bits per pixel.
constexpr std::size_t kHeaderBlockBytes = sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD);
static_assert(kHeaderBlockBytes == 104);

constexpr UINT kBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;

struct Work {
    HDC windowDC = nullptr;
    HDC maskDC = nullptr;
    HDC blackDC = nullptr;
    HDC whiteDC = nullptr;
    HBITMAP whiteImage = nullptr;
    HBITMAP blackImage = nullptr;
    HBITMAP maskImage = nullptr;
    HBITMAP converted = nullptr;
    HGDIOBJ oldWhite = nullptr;
    HGDIOBJ oldBlack = nullptr;
    HGDIOBJ oldMask = nullptr;
    HGDIOBJ blackBeforeConverted = nullptr;
    void* andBits = nullptr;
    void* xorBits = nullptr;
    void* colorBits = nullptr;
    void* header = nullptr;
};

// A zeroed block, locked; the work record keeps only the address, and the
// clean-up finds the block again from it.
bool AllocLocked(std::size_t bytes, void** locked) {
    HGLOBAL block = GlobalAlloc(kBlockFlags, bytes);
    if (!block) return false;
    *locked = GlobalLock(block);
    if (!*locked) GlobalFree(block);
    return *locked != nullptr;
}

void FreeLocked(void* locked) {
    if (!locked) return;
    HGLOBAL block = GlobalHandle(locked);
    GlobalUnlock(block);
    GlobalFree(block);
}

// Releases exactly what exists; bitmaps leave their DCs before they are
// deleted, and the DCs before the window DC that they were made from.
void CleanUp(HWND itemWindow, Work& w) {
    if (w.blackBeforeConverted) SelectObject(w.blackDC, w.blackBeforeConverted);
    if (w.oldWhite) SelectObject(w.whiteDC, w.oldWhite);
    if (w.oldBlack) SelectObject(w.blackDC, w.oldBlack);
    if (w.oldMask) SelectObject(w.maskDC, w.oldMask);
    if (w.whiteImage) DeleteObject(w.whiteImage);
    if (w.blackImage) DeleteObject(w.blackImage);
    if (w.maskImage) DeleteObject(w.maskImage);
    if (w.whiteDC) DeleteDC(w.whiteDC);
    if (w.blackDC) DeleteDC(w.blackDC);
    if (w.maskDC) DeleteDC(w.maskDC);
    if (w.converted) DeleteObject(w.converted);
    FreeLocked(w.header);
    FreeLocked(w.colorBits);
    FreeLocked(w.xorBits);
    FreeLocked(w.andBits);
    ReleaseDC(itemWindow, w.windowDC);
}

// None at the first object that cannot be made; the caller cleans up.
HCURSOR Build(HINSTANCE instance, HICON icon, Work& w) {
    if (!(w.maskDC = CreateCompatibleDC(w.windowDC))) return nullptr;
    if (!(w.blackDC = CreateCompatibleDC(w.windowDC))) return nullptr;
    if (!(w.whiteDC = CreateCompatibleDC(w.windowDC))) return nullptr;

    const int width = overrideWidth > 0 ? overrideWidth : GetSystemMetrics(SM_CXCURSOR);
    const int height = overrideHeight > 0 ? overrideHeight : GetSystemMetrics(SM_CYCURSOR);
    RECT rc;
    SetRect(&rc, 0, 0, width, height);
    const UINT planes = static_cast<UINT>(GetDeviceCaps(w.windowDC, PLANES));
    const UINT bitsPixel = static_cast<UINT>(GetDeviceCaps(w.windowDC, BITSPIXEL));

    if (!(w.whiteImage = CreateBitmap(width, height, planes, bitsPixel, nullptr))) return nullptr;
    if (!(w.blackImage = CreateBitmap(width, height, planes, bitsPixel, nullptr))) return nullptr;
    if (!(w.maskImage = CreateBitmap(width, height, 1, 1, nullptr))) return nullptr;

    w.oldWhite = SelectObject(w.whiteDC, w.whiteImage);
    w.oldBlack = SelectObject(w.blackDC, w.blackImage);
    w.oldMask = SelectObject(w.maskDC, w.maskImage);

    const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FillRect(w.whiteDC, &rc, white);
    DrawIcon(w.whiteDC, 0, 0, icon);
    FillRect(w.blackDC, &rc, black);
    DrawIcon(w.blackDC, 0, 0, icon);
    FillRect(w.maskDC, &rc, white);

    BITMAP mask;
    GetObject(w.maskImage, sizeof mask, &mask);
    const auto maskBytes = static_cast<std::size_t>(mask.bmPlanes) * mask.bmHeight * mask.bmWidthBytes;
    if (!AllocLocked(maskBytes, &w.andBits)) return nullptr;
    if (!AllocLocked(maskBytes, &w.xorBits)) return nullptr;

    // Copied to the monochrome mask, the white background becomes 1 and
    // every other colour 0.
    for (HDC dc : {w.whiteDC, w.blackDC}) {
        SetBkColor(dc, RGB(255, 255, 255));
        SetTextColor(dc, RGB(0, 0, 0));
    }

    // AND plane: 1 exactly where one rendering is pure white and the other
    // is not, i.e. where the screen shows through (transparent) or is
    // turned over (inverting).
    BitBlt(w.maskDC, 0, 0, width, height, w.whiteDC, 0, 0, SRCAND);
    BitBlt(w.maskDC, 0, 0, width, height, w.blackDC, 0, 0, SRCINVERT);
    GetBitmapBits(w.maskImage, static_cast<LONG>(maskBytes), w.andBits);

    FillRect(w.maskDC, &rc, black);
    BITMAP color;
    GetObject(w.whiteImage, sizeof color, &color);
    const auto colorBytes = static_cast<std::size_t>(color.bmPlanes) * color.bmHeight * color.bmWidthBytes;
    if (!AllocLocked(colorBytes, &w.colorBits)) return nullptr;
    if (!AllocLocked(kHeaderBlockBytes, &w.header)) return nullptr;

    auto* info = static_cast<BITMAPINFO*>(w.header);
    BITMAPINFOHEADER& h = info->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    // One bit per plane: the colour rendering reduced to black and white.
    h.biBitCount = color.bmPlanes;
    h.biCompression = BI_RGB;
    h.biSizeImage = 0;
    h.biXPelsPerMeter = static_cast<LONG>(static_cast<std::int32_t>(GetDeviceCaps(w.maskDC, LOGPIXELSX)) * 394 / 10);
    h.biYPelsPerMeter = static_cast<LONG>(static_cast<std::int32_t>(GetDeviceCaps(w.maskDC, LOGPIXELSY)) * 394 / 10);
    h.biClrUsed = 0;
    h.biClrImportant = 0;

    // XOR plane: the icon over black, reduced to black and white through a
    // DIB and a bitmap made on the monochrome mask DC.
    GetDIBits(w.maskDC, w.blackImage, 0, static_cast<UINT>(color.bmHeight), w.colorBits, info, DIB_RGB_COLORS);
    if (!(w.converted = CreateDIBitmap(w.maskDC, &h, CBM_INIT, w.colorBits, info, DIB_RGB_COLORS))) return nullptr;
    w.blackBeforeConverted = SelectObject(w.blackDC, w.converted);
    BitBlt(w.maskDC, 0, 0, width, height, w.blackDC, 0, 0, SRCPAINT);
    GetBitmapBits(w.maskImage, static_cast<LONG>(maskBytes), w.xorBits);

    return CreateCursor(instance, width / 2, height / 2, width, height, w.andBits, w.xorBits);
}

}  // namespace

HCURSOR CreateDragCursor(HINSTANCE instance, HWND itemWindow, HICON icon) {
    Work w;
    if (!(w.windowDC = GetDC(itemWindow))) return nullptr;
    HCURSOR cursor = Build(instance, icon, w);
    CleanUp(itemWindow, w);
    return cursor;
}

void OverrideDragCursorSize(int width, int height) {
    overrideWidth = width;
    overrideHeight = height;
}

}  // namespace qorn
