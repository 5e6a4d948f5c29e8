// DrawIcon: (dest AND mask) XOR colour, exactly, on memory DCs; on the
// screen the largest image scaled to the icon size with its alpha, and the
// inverting pixels XORed.
#include <QPainter>

#include "platform/gdi/gdi_internal.h"
#include "platform/icons/icons.h"

namespace platform {
namespace {

constexpr int kIconSize = 32;  // SM_CXICON, SM_CYICON

bool Masked(const IconImage& image, int x, int y) { return image.mask.pixelIndex(x, y) != 0; }
bool Inverting(const IconImage& image, int x, int y) {
    const QRgb c = image.color.pixel(x, y);
    return Masked(image, x, y) && qAlpha(c) >= 128 && (c & 0x00FFFFFFu) != 0;
}

// The icon at 32x32: its own image of that size, or the nearest larger one
// (else the largest) scaled. Only pixels that inverted before invert after.
IconImage IconSizedImage(const IconObject& icon) {
    if (const IconImage* exact = icon.ImageOfSize(kIconSize, kIconSize)) return *exact;
    const IconImage* from = nullptr;
    for (const IconImage& image : icon.images) {
        const int side = std::min(image.color.width(), image.color.height());
        if (side >= kIconSize && (!from || side < std::min(from->color.width(), from->color.height())))
            from = &image;
    }
    if (!from) from = icon.Largest();
    IconImage sized;
    sized.color = from->color.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32);
    sized.mask = QImage(kIconSize, kIconSize, QImage::Format_Mono);
    sized.mask.setColor(0, qRgb(0, 0, 0));
    sized.mask.setColor(1, qRgb(255, 255, 255));
    const int w = from->color.width();
    const int h = from->color.height();
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const int fx = x * w / kIconSize;
            const int fy = y * h / kIconSize;
            const bool inverting = Inverting(*from, fx, fy);
            if (inverting) sized.color.setPixel(x, y, from->color.pixel(fx, fy));
            sized.mask.setPixel(x, y, inverting || qAlpha(sized.color.pixel(x, y)) < 128 ? 1 : 0);
        }
    }
    return sized;
}

void DrawOnBitmap(GdiObject* bitmap, int x0, int y0, const IconImage& image) {
    const QRect target = QRect(x0, y0, image.color.width(), image.color.height()).intersected(bitmap->pixels.rect());
    for (int y = target.top(); y <= target.bottom(); ++y) {
        for (int x = target.left(); x <= target.right(); ++x) {
            const int ix = x - x0;
            const int iy = y - y0;
            const bool masked = Masked(image, ix, iy);
            const QRgb c = image.color.pixel(ix, iy);
            // A masked pixel of low alpha is transparent: it XORs nothing.
            const QRgb xorValue = masked && qAlpha(c) < 128 ? 0 : (c & 0x00FFFFFFu);
            if (bitmap->mono) {
                const int d = masked ? bitmap->pixels.pixelIndex(x, y) : 0;
                bitmap->pixels.setPixel(x, y, d ^ (detail::IsLight(xorValue) ? 1 : 0));
            } else {
                const QRgb d = masked ? bitmap->pixels.pixel(x, y) : 0;
                bitmap->pixels.setPixel(x, y, ((d ^ xorValue) & 0x00FFFFFFu) | 0xFF000000u);
            }
        }
    }
}

void PrepareScreenImages(const IconObject& icon) {
    if (icon.screenReady) return;
    const IconImage& largest = *icon.Largest();
    icon.screenColor = largest.color;
    icon.screenInvert = QImage();
    for (int y = 0; y < largest.color.height(); ++y) {
        for (int x = 0; x < largest.color.width(); ++x) {
            if (!Inverting(largest, x, y)) continue;
            if (icon.screenInvert.isNull()) {
                icon.screenInvert = QImage(largest.color.size(), QImage::Format_ARGB32);
                icon.screenInvert.fill(0);
            }
            icon.screenInvert.setPixel(x, y, largest.color.pixel(x, y));
            icon.screenColor.setPixel(x, y, 0);
        }
    }
    icon.screenReady = true;
}

}  // namespace

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    if (!detail::IsDC(dc) || !IsIcon(icon) || icon->images.empty()) return FALSE;
    if (dc->kind == DCObject::Kind::Memory && dc->bitmap) {
        DrawOnBitmap(dc->bitmap, x, y, IconSizedImage(*icon));
        return TRUE;
    }
    if (dc->kind != DCObject::Kind::Painter) return FALSE;
    PrepareScreenImages(*icon);
    QPainter* p = dc->painter;
    p->save();
    const QRect target(x, y, kIconSize, kIconSize);
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->drawImage(target, icon->screenColor);
    if (!icon->screenInvert.isNull()) {
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p->drawImage(target, icon->screenInvert);
    }
    p->restore();
    return TRUE;
}

}  // namespace platform
