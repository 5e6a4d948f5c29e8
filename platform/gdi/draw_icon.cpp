// DrawIcon: (dest AND mask) XOR colour, exactly, on memory DCs; on the
// screen the largest image scaled to the icon size with its alpha, and the
// inverting pixels XORed.
#include <algorithm>
#include <cstring>
#include <vector>

#include <QPainter>

#include "platform/gdi/gdi_internal.h"
#include "platform/icons/icons.h"

namespace platform {
namespace {

constexpr int kIconSize = 32;  // SM_CXICON, SM_CYICON
// Screen forms kept for icons drawn again: every item of a group holds its
// own icon, most of them of the same pixels.
constexpr std::size_t kMaxScreenForms = 64;

using detail::MonoBit;
using detail::SetMonoBit;

const QRgb* ColorRow(const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); }
bool Inverting(bool masked, QRgb c) { return masked && qAlpha(c) >= 128 && (c & 0x00FFFFFFu) != 0; }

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
        const int fy = y * h / kIconSize;
        const QRgb* fromColor = ColorRow(from->color, fy);
        const uchar* fromMask = from->mask.constScanLine(fy);
        auto* color = reinterpret_cast<QRgb*>(sized.color.scanLine(y));
        uchar* mask = sized.mask.scanLine(y);
        std::memset(mask, 0, static_cast<std::size_t>(sized.mask.bytesPerLine()));
        for (int x = 0; x < kIconSize; ++x) {
            const int fx = x * w / kIconSize;
            const bool inverting = Inverting(MonoBit(fromMask, fx), fromColor[fx]);
            if (inverting) color[x] = fromColor[fx];
            SetMonoBit(mask, x, inverting || qAlpha(color[x]) < 128);
        }
    }
    return sized;
}

void DrawOnBitmap(GdiObject* bitmap, int x0, int y0, const IconImage& image) {
    const QRect target = QRect(x0, y0, image.color.width(), image.color.height()).intersected(bitmap->pixels.rect());
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const QRgb* color = ColorRow(image.color, y - y0);
        const uchar* mask = image.mask.constScanLine(y - y0);
        uchar* dest = bitmap->pixels.scanLine(y);
        for (int x = target.left(); x <= target.right(); ++x) {
            const int ix = x - x0;
            const bool masked = MonoBit(mask, ix);
            const QRgb c = color[ix];
            // A masked pixel of low alpha is transparent: it XORs nothing.
            const QRgb xorValue = masked && qAlpha(c) < 128 ? 0 : (c & 0x00FFFFFFu);
            if (bitmap->mono) {
                const bool d = masked && MonoBit(dest, x);
                SetMonoBit(dest, x, d != detail::IsLight(xorValue));
            } else {
                QRgb& pixel = reinterpret_cast<QRgb*>(dest)[x];
                const QRgb d = masked ? pixel : 0;
                pixel = ((d ^ xorValue) & 0x00FFFFFFu) | 0xFF000000u;
            }
        }
    }
}

struct ScreenForm {
    qint64 colorKey;
    qint64 maskKey;
    QImage color;
    QImage invert;
};

// Most recently used last. A key names the pixels of one image and changes
// when they change, so a form never outlives what it was made from.
std::vector<ScreenForm>& ScreenForms() {
    static auto& forms = *new std::vector<ScreenForm>;
    return forms;
}

// The pixels drawn with alpha, and the inverting pixels XORed on top.
void MakeScreenForm(const IconImage& image, ScreenForm* form) {
    form->color = image.color;
    form->invert = QImage();
    for (int y = 0; y < image.color.height(); ++y) {
        const QRgb* color = ColorRow(image.color, y);
        const uchar* mask = image.mask.constScanLine(y);
        QRgb* invertRow = nullptr;
        QRgb* colorRow = nullptr;
        for (int x = 0; x < image.color.width(); ++x) {
            if (!Inverting(MonoBit(mask, x), color[x])) continue;
            if (form->invert.isNull()) {
                form->invert = QImage(image.color.size(), QImage::Format_ARGB32);
                form->invert.fill(0);
            }
            if (!invertRow) {
                invertRow = reinterpret_cast<QRgb*>(form->invert.scanLine(y));
                colorRow = reinterpret_cast<QRgb*>(form->color.scanLine(y));
            }
            invertRow[x] = color[x];
            colorRow[x] = 0;
        }
    }
}

void PrepareScreenImages(const IconObject& icon) {
    if (icon.screenReady) return;
    const IconImage& largest = *icon.Largest();
    std::vector<ScreenForm>& forms = ScreenForms();
    const qint64 colorKey = largest.color.cacheKey();
    const qint64 maskKey = largest.mask.cacheKey();
    auto it = std::find_if(forms.begin(), forms.end(), [&](const ScreenForm& f) {
        return f.colorKey == colorKey && f.maskKey == maskKey;
    });
    if (it == forms.end()) {
        ScreenForm form{colorKey, maskKey, {}, {}};
        MakeScreenForm(largest, &form);
        if (forms.size() == kMaxScreenForms) forms.erase(forms.begin());
        forms.push_back(std::move(form));
    } else {
        std::rotate(it, it + 1, forms.end());
    }
    icon.screenColor = forms.back().color;
    icon.screenInvert = forms.back().invert;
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
