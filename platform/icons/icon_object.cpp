/*
 * Makes, copies, checks and destroys icon handles. The builders turn Qt images into colour and
 * mask pairs and end in NewIcon, which enters each object in one set of live handles. CopyIcon and
 * DestroyIcon look a handle up in that set through IsIcon before they follow it, so an icon has to
 * be made through NewIcon to be accepted. Shared icons stay in the set but are left out of the
 * count.
 */
#include <cstring>
#include <unordered_set>

#include "platform/icons/icon_sources.h"
#include "platform/icons/icons.h"

namespace platform {
namespace {

// Every icon handle this layer gave out and has not destroyed, so that a
// stale or foreign handle is refused instead of followed. Never destroyed:
// records may free their icons while the process ends.
std::unordered_set<const IconObject*>& LiveIcons() {
    static auto& icons = *new std::unordered_set<const IconObject*>;
    return icons;
}

bool Normalise(IconImage& image) {
    if (image.color.isNull() || image.mask.isNull() || image.color.size() != image.mask.size())
        return false;
    if (image.color.format() != QImage::Format_ARGB32)
        image.color = image.color.convertToFormat(QImage::Format_ARGB32);
    // Threshold dithering cuts each pixel to 0 or 1 by itself; Qt's default for mono images
    // diffuses the error and would speckle the mask's edges.
    if (image.mask.format() != QImage::Format_Mono)
        image.mask = image.mask.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // A conversion that runs out of memory yields a null image, hence the second check.
    return !image.color.isNull() && !image.mask.isNull();
}

}  // namespace

const IconImage* IconObject::Largest() const {
    const IconImage* best = nullptr;
    for (const IconImage& image : images) {
        // Compared by area; on a tie the earlier image stays.
        if (!best || image.color.width() * image.color.height() >
                         best->color.width() * best->color.height())
            best = &image;
    }
    return best;
}

const IconImage* IconObject::ImageOfSize(int w, int h) const {
    for (const IconImage& image : images)
        if (image.color.width() == w && image.color.height() == h) return &image;
    return nullptr;
}

namespace detail {

HICON NewIcon(std::vector<IconImage> images, bool shared) {
    if (images.empty()) return nullptr;
    auto* icon = new IconObject;
    icon->images = std::move(images);
    icon->shared = shared;
    LiveIcons().insert(icon);
    return icon;
}

IconImage ImageWithAlpha(const QImage& source) {
    IconImage image;
    image.color = source.convertToFormat(QImage::Format_ARGB32);
    image.mask = QImage(image.color.size(), QImage::Format_Mono);
    // A null source, or a failed allocation, leaves no rows to write; the caller gets the image
    // with a null mask.
    if (image.mask.isNull()) return image;
    image.mask.setColor(0, qRgb(0, 0, 0));
    image.mask.setColor(1, qRgb(255, 255, 255));
    // Whole rows at a time: a start-up converts some hundred images, and
    // setPixel per pixel cost more than decoding them.
    const int width = image.color.width();
    for (int y = 0; y < image.color.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.color.constScanLine(y));
        uchar* bits = image.mask.scanLine(y);
        // QImage leaves new pixels uninitialised, and the loop below only sets bits, never clears
        // them.
        std::memset(bits, 0, static_cast<std::size_t>(image.mask.bytesPerLine()));
        // Mono rows hold the leftmost pixel in the highest bit: x = 10 goes to byte 1, bit 0x20.
        // Alpha 127 is masked, 128 is not.
        for (int x = 0; x < width; ++x)
            if (qAlpha(row[x]) < 128) bits[x >> 3] |= static_cast<uchar>(0x80u >> (x & 7));
    }
    return image;
}

}  // namespace detail

HICON CreateIconFromImage(const QImage& image) {
    if (image.isNull()) return nullptr;
    return detail::NewIcon({detail::ImageWithAlpha(image)});
}

HICON CreateIconFromImages(std::vector<IconImage> images) {
    if (images.empty()) return nullptr;
    for (IconImage& image : images)
        if (!Normalise(image)) return nullptr;
    return detail::NewIcon(std::move(images));
}

HICON CopyIcon(HICON icon) {
    if (!IsIcon(icon)) return nullptr;
    // The copy is not shared even when its source is, so DestroyIcon frees it.
    return detail::NewIcon(icon->images);
}

BOOL DestroyIcon(HICON icon) {
    if (!IsIcon(icon)) return FALSE;
    if (icon->shared) return TRUE;
    LiveIcons().erase(icon);
    delete icon;
    return TRUE;
}

// Compares only the pointer's value, so a handle already freed can be asked about.
bool IsIcon(HICON icon) { return icon && LiveIcons().count(icon) != 0; }

int LiveIconCount() {
    int n = 0;
    for (const IconObject* icon : LiveIcons())
        if (!icon->shared) ++n;
    return n;
}

}  // namespace platform
