// A memory DC with a bitmap of its own, read back through GetBitmapBits.
#pragma once

#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi_test {

using namespace platform;

// Gives a test a filled bitmap, monochrome or 32-bit, selected into a memory DC that it owns. The
// destructor puts the old bitmap back before deleting its own, since a selected bitmap must not be
// deleted, and the DC goes last. Copying is disabled because two owners would free the same
// handles.
class Surface {
public:
    Surface(bool mono, int width, int height, COLORREF fill) : mono_(mono), width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
        old_ = SelectObject(dc_, bitmap_);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT all{0, 0, width, height};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~Surface() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }

    // A colour (RGB()) of a device-format bitmap, or 0/1 of a monochrome one.
    DWORD Pixel(int x, int y) const {
        BITMAP bm;
        GetObject(bitmap_, sizeof bm, &bm);
        std::vector<BYTE> bits(static_cast<std::size_t>(bm.bmWidthBytes * bm.bmHeight));
        GetBitmapBits(bitmap_, static_cast<LONG>(bits.size()), bits.data());
        const BYTE* row = bits.data() + y * bm.bmWidthBytes;
        // The leftmost pixel is the top bit: x = 10 is bit 5 of byte 1.
        if (mono_) return (row[x / 8] >> (7 - x % 8)) & 1;
        // The bytes of a 32-bit pixel lie in the order blue, green, red.
        return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }

    void SetPixel(int x, int y, DWORD value) {
        // In monochrome, any value but 0 sets the bit.
        Surface one(mono_, 1, 1, mono_ ? (value ? RGB(255, 255, 255) : 0) : value);
        BitBlt(dc_, x, y, 1, 1, one.dc(), 0, 0, SRCCOPY);
    }

private:
    bool mono_;
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

}  // namespace gdi_test
