// Cursors from AND/XOR planes. Windows shows (screen AND mask) XOR image;
// Qt's bitmap cursor takes a bitmap B and a mask M: B=1 M=1 black, B=0 M=1
// white, B=0 M=0 transparent, B=1 M=0 inverted where the display supports
// it. Windows planes (AND, XOR) map onto those as (0,0) black, (0,1) white,
// (1,0) transparent and (1,1) inverted.
#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include "platform/gdi/cursor_object.h"
#include "platform/gdi/gdi_internal.h"

namespace platform {
namespace {

constexpr int kMaxCursorSide = 256;

// Qt's Wayland plugin shows cursors made from a pixmap only, and none for
// one of bitmap and mask; there the planes become a pixmap. A compositor
// cannot invert what lies below the cursor: those pixels are drawn black.
bool NeedsPixmapCursor() {
    static const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return wayland;
}

}  // namespace

HCURSOR CreateCursor(HINSTANCE, int hotX, int hotY, int width, int height, const void* andPlane,
                     const void* xorPlane) {
    if (!andPlane || !xorPlane || width <= 0 || height <= 0 || width > kMaxCursorSide || height > kMaxCursorSide)
        return nullptr;
    if (!detail::AllowCreation()) return nullptr;
    // The planes come as monochrome bitmap bits: rows padded to 16 bits.
    const int stride = (width + 15) / 16 * 2;
    const int qtStride = (width + 7) / 8;
    const auto* andBits = static_cast<const std::uint8_t*>(andPlane);
    const auto* xorBits = static_cast<const std::uint8_t*>(xorPlane);
    std::vector<uchar> bitmap(static_cast<std::size_t>(qtStride * height), 0);
    std::vector<uchar> mask(bitmap.size(), 0);
    const bool asPixmap = NeedsPixmapCursor();
    QImage image(asPixmap ? width : 0, asPixmap ? height : 0, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * stride + x / 8);
            const int shift = 7 - (x % 8);
            const bool a = (andBits[at] >> shift) & 1;
            const bool o = (xorBits[at] >> shift) & 1;
            if (asPixmap) {
                image.setPixel(x, y, a && !o ? 0x00000000u : !a && o ? 0xFFFFFFFFu : 0xFF000000u);
                continue;
            }
            const bool b = a ? o : !o;
            const bool m = !a;
            const std::size_t to = static_cast<std::size_t>(y * qtStride + x / 8);
            if (b) bitmap[to] |= static_cast<uchar>(1 << shift);
            if (m) mask[to] |= static_cast<uchar>(1 << shift);
        }
    }
    const QSize size(width, height);
    const int hotspotX = std::clamp(hotX, 0, width - 1);
    const int hotspotY = std::clamp(hotY, 0, height - 1);
    auto* cursor = new CursorObject;
    if (asPixmap)
        cursor->cursor = QCursor(QPixmap::fromImage(image), hotspotX, hotspotY);
    else
        cursor->cursor = QCursor(QBitmap::fromData(size, bitmap.data(), QImage::Format_Mono),
                                 QBitmap::fromData(size, mask.data(), QImage::Format_Mono), hotspotX, hotspotY);
    detail::Registry().cursors.insert(cursor);
    return cursor;
}

BOOL DestroyCursor(HCURSOR cursor) {
    // Stock cursors belong to the window layer and are never destroyed.
    if (!cursor || !detail::Registry().cursors.erase(cursor)) return FALSE;
    delete cursor;
    return TRUE;
}

}  // namespace platform
