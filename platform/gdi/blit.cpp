// Filling, framing and BitBlt: on memory DCs pixel by pixel as Windows
// defines the raster operations (a row of pixels at a time), on painter DCs
// through Qt's raster ops.
#include <QPainter>

#include "platform/gdi/gdi_internal.h"

namespace platform {
namespace {

// The part of a rectangle that lies on the bitmap.
QRect OnBitmap(const GdiObject* bitmap, const QRect& r) { return r.intersected(bitmap->pixels.rect()); }

// A RECT excludes its right and bottom edges, while QRect's right() and bottom() are the last
// pixels inside. Left 2 and right 5 give width 3 and right() 4, which is why the loops here run
// with <=.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Needs a DC that IsDC has accepted. A memory DC without a bitmap does not count, so callers may
// use dc->bitmap after this.
bool IsMemory(HDC dc) { return dc->kind == DCObject::Kind::Memory && dc->bitmap; }

// The area is clipped before any row is touched, so the loops need no bounds checks; an area
// wholly outside the bitmap changes nothing.
void FillOnBitmap(GdiObject* bitmap, const QRect& area, QRgb color) {
    const QRect r = OnBitmap(bitmap, area);
    if (r.isEmpty()) return;
    if (bitmap->mono) {
        const bool light = detail::IsLight(color);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            uchar* row = bitmap->pixels.scanLine(y);
            for (int x = r.left(); x <= r.right(); ++x) detail::SetMonoBit(row, x, light);
        }
        return;
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bitmap->pixels.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) row[x] = color | 0xFF000000u;
    }
}

// Success means the brush and the DC were usable, not that pixels changed: an area off the bitmap
// still gives true. A DC that is neither a painter nor a memory DC with a bitmap gives false.
bool Fill(HDC dc, const QRect& area, HBRUSH brush) {
    QRgb color;
    if (!detail::BrushColor(brush, &color)) {
        // The hollow brush paints nothing, successfully.
        return detail::IsGdiObject(brush) && brush->hollow;
    }
    if (IsMemory(dc)) {
        FillOnBitmap(dc->bitmap, area, color);
        return true;
    }
    if (dc->kind == DCObject::Kind::Painter) {
        dc->painter->fillRect(area, QColor(color));
        return true;
    }
    return false;
}

// The painter's counterpart of Apply; the two must agree on every operation. BitBlt lets only four
// codes through, so the default is SRCCOPY, and drawing an opaque image with SourceOver replaces
// what was there.
QPainter::CompositionMode ModeOf(DWORD rop) {
    switch (rop) {
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Works on whole values, either a single bit or a 32-bit colour. The alpha byte is combined too
// (0xFF ^ 0xFF is 0), so the caller has to put it right afterwards.
std::uint32_t Apply(DWORD rop, std::uint32_t dest, std::uint32_t src) {
    switch (rop) {
    case SRCAND: return dest & src;
    case SRCINVERT: return dest ^ src;
    case SRCPAINT: return dest | src;
    default: return src;
    }
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (!detail::IsDC(dc) || !rect) return 0;
    return Fill(dc, ToQRect(*rect), brush) ? 1 : 0;
}

// Draws four bars one pixel thick, inside the rectangle. The corners are filled twice, which does
// no harm with a solid colour.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (!detail::IsDC(dc) || !rect) return 0;
    const QRect r = ToQRect(*rect);
    // An empty rectangle succeeds before the brush is looked at.
    if (r.isEmpty()) return 1;
    const bool ok = Fill(dc, QRect(r.left(), r.top(), r.width(), 1), brush) &&
                    Fill(dc, QRect(r.left(), r.bottom(), r.width(), 1), brush) &&
                    Fill(dc, QRect(r.left(), r.top(), 1, r.height()), brush) &&
                    Fill(dc, QRect(r.right(), r.top(), 1, r.height()), brush);
    return ok ? 1 : 0;
}

// Every other pixel of the outline is inverted, so a second call on the same
// rectangle takes the rectangle away again.
BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    if (!detail::IsDC(dc) || !rect) return FALSE;
    const QRect r = ToQRect(*rect);
    if (r.isEmpty()) return TRUE;
    // Each outline pixel may be listed only once, because inverting it twice would restore it.
    std::vector<QPoint> dots;
    for (int x = r.left(); x <= r.right(); ++x) {
        dots.emplace_back(x, r.top());
        // In a rectangle one pixel high the bottom row is the top row, already listed.
        if (r.bottom() != r.top()) dots.emplace_back(x, r.bottom());
    }
    // The corners came with the horizontal edges, so the sides start one row below the top and
    // stop before the bottom.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dots.emplace_back(r.left(), y);
        if (r.right() != r.left()) dots.emplace_back(r.right(), y);
    }
    if (IsMemory(dc)) {
        QImage& pixels = dc->bitmap->pixels;
        for (const QPoint& p : dots) {
            // The pattern depends on the DC's coordinates, not on the rectangle's corner: (2,4) is
            // inverted and (3,4) is skipped, whichever rectangle they belong to.
            if (((p.x() + p.y()) & 1) || !pixels.rect().contains(p)) continue;
            if (dc->bitmap->mono)
                pixels.setPixel(p, pixels.pixelIndex(p) ^ 1);
            else
                pixels.setPixel(p, pixels.pixel(p) ^ 0x00FFFFFFu);
        }
        return TRUE;
    }
    if (dc->kind != DCObject::Kind::Painter) return FALSE;
    QPainter* p = dc->painter;
    const QPainter::CompositionMode mode = p->compositionMode();
    // XOR with white inverts the colour, so a second call restores it here as well.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const QPoint& d : dots)
        if (!((d.x() + d.y()) & 1)) p->fillRect(QRect(d, QSize(1, 1)), QColor(255, 255, 255));
    // The painter belongs to the DC and outlives this call, so its mode is put back.
    p->setCompositionMode(mode);
    return TRUE;
}

// Clips to the source, then either combines pixel by pixel on a memory DC or builds an image for
// the painter. The source must be a memory DC with a bitmap. A blit that clipping leaves empty
// still succeeds.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
    if (!detail::IsDC(dest) || !detail::IsDC(src) || width < 0 || height < 0) return FALSE;
    if (rop != SRCCOPY && rop != SRCAND && rop != SRCINVERT && rop != SRCPAINT) return FALSE;
    if (!IsMemory(src)) return FALSE;
    const GdiObject* from = src->bitmap;

    // Only the pixels the source has are copied.
    QRect area = QRect(sx, sy, width, height).intersected(from->pixels.rect());
    if (area.isEmpty()) return TRUE;
    // The target moves by as much as the source clip cut off: sx = -3 with x = 10 starts reading
    // at 0 and writing at 13.
    x += area.left() - sx;
    y += area.top() - sy;
    sx = area.left();
    sy = area.top();
    width = area.width();
    height = area.height();

    if (IsMemory(dest)) {
        GdiObject* to = dest->bitmap;
        // If nothing of the target lies on the bitmap, this rectangle is empty and the loops do
        // not run.
        const QRect target = QRect(x, y, width, height).intersected(to->pixels.rect());
        for (int ty = target.top(); ty <= target.bottom(); ++ty) {
            // The destination row first: a blit within one bitmap then reads
            // the pixels it has already written, as a pixel-by-pixel copy does.
            uchar* toRow = to->pixels.scanLine(ty);
            const uchar* fromRow = from->pixels.constScanLine(sy + ty - y);
            const auto* fromColors = reinterpret_cast<const QRgb*>(fromRow);
            auto* toColors = reinterpret_cast<QRgb*>(toRow);
            for (int tx = target.left(); tx <= target.right(); ++tx) {
                // Undoes the offset between target and source. It stays within the source row
                // because the target lies inside the area already clipped to the source.
                const int fx = sx + tx - x;
                if (to->mono) {
                    // Colour to monochrome: the source's background colour
                    // becomes 1 (white), every other colour 0.
                    const std::uint32_t s = from->mono ? (detail::MonoBit(fromRow, fx) ? 1u : 0u)
                                            : detail::FromRgb(fromColors[fx]) == src->bkColor ? 1u : 0u;
                    const std::uint32_t d = detail::MonoBit(toRow, tx) ? 1u : 0u;
                    // Only the lowest bit of the result counts, as both operands are 0 or 1.
                    detail::SetMonoBit(toRow, tx, (Apply(rop, d, s) & 1u) != 0);
                } else {
                    // Monochrome to colour: 0 takes the destination's text
                    // colour, 1 its background colour.
                    const QRgb s = from->mono ? detail::ToRgb(detail::MonoBit(fromRow, fx) ? dest->bkColor : dest->textColor)
                                              : fromColors[fx] | 0xFF000000u;
                    // The operation may have changed the alpha byte, for example to 0 under
                    // SRCINVERT, so it is set to opaque again.
                    toColors[tx] = (Apply(rop, toColors[tx], s) & 0x00FFFFFFu) | 0xFF000000u;
                }
            }
        }
        return TRUE;
    }
    if (dest->kind != DCObject::Kind::Painter) return FALSE;

    // Holds just the clipped part, converted to colour first, so that the painter can apply the
    // raster operation in one draw.
    QImage image(width, height, QImage::Format_RGB32);
    // Same rule as on a memory DC: a 0 bit takes the destination's text colour, a 1 bit its
    // background colour.
    const QRgb zero = detail::ToRgb(dest->textColor);
    const QRgb one = detail::ToRgb(dest->bkColor);
    for (int j = 0; j < height; ++j) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(j));
        const uchar* fromRow = from->pixels.constScanLine(sy + j);
        const auto* fromColors = reinterpret_cast<const QRgb*>(fromRow);
        for (int i = 0; i < width; ++i)
            row[i] = from->mono ? (detail::MonoBit(fromRow, sx + i) ? one : zero) : fromColors[sx + i] | 0xFF000000u;
    }
    QPainter* p = dest->painter;
    const QPainter::CompositionMode mode = p->compositionMode();
    // The mode is set for this one draw and restored after it, so later painting on the DC is not
    // affected.
    p->setCompositionMode(ModeOf(rop));
    p->drawImage(QPoint(x, y), image);
    p->setCompositionMode(mode);
    return TRUE;
}

}  // namespace platform
