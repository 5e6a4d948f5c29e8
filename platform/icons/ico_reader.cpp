/*
 * Decodes the bytes of an .ico file, or of one icon image, into colour images with masks.
 * ReadIcoFile walks the directory and passes each image's bytes to DecodeIconResource, which picks
 * the PNG or the DIB decoder by the leading signature. A DIB takes its transparency from its alpha
 * channel or, where that is absent or zero throughout, from its AND mask. An image that fails to
 * decode is left out and the rest are still returned.
 */
#include <cstring>

#include "platform/icons/byte_reader.h"
#include "platform/icons/dib.h"
#include "platform/icons/icon_sources.h"

namespace platform::detail {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A directory of more images than this is not an icon someone drew.
constexpr int kMaxIcoImages = 256;
constexpr std::uint32_t kMaxImageBytes = 16 * 1024 * 1024;

std::optional<IconImage> DecodePng(std::span<const std::uint8_t> data) {
    QImage image;
    if (!image.loadFromData(data.data(), static_cast<int>(data.size()), "PNG")) return std::nullopt;
    if (image.width() > kMaxIconSide || image.height() > kMaxIconSide) return std::nullopt;
    return ImageWithAlpha(image);
}

// Colour rows and AND mask: a masked pixel with a black colour is
// transparent, one with another colour inverts the screen.
IconImage CombineMask(const QImage& color, const QImage& andMask) {
    IconImage image;
    image.color = QImage(color.size(), QImage::Format_ARGB32);
    image.mask = QImage(color.size(), QImage::Format_Mono);
    if (image.color.isNull() || image.mask.isNull()) return image;
    image.mask.setColor(0, qRgb(0, 0, 0));
    image.mask.setColor(1, qRgb(255, 255, 255));
    const int width = color.width();
    for (int y = 0; y < color.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(color.constScanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(andMask.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(image.color.scanLine(y));
        uchar* bits = image.mask.scanLine(y);
        std::memset(bits, 0, static_cast<std::size_t>(image.mask.bytesPerLine()));
        for (int x = 0; x < width; ++x) {
            const bool masked = qRed(m[x]) != 0;
            const QRgb rgb = in[x] & 0x00FFFFFFu;
            // Format_Mono keeps the leftmost pixel in the highest bit: x = 10 sets 0x20 in byte 1.
            if (masked) bits[x >> 3] |= static_cast<uchar>(0x80u >> (x & 7));
            out[x] = !masked || rgb != 0 ? rgb | 0xFF000000u : 0;
        }
    }
    return image;
}

// One pixel with non-zero alpha is enough. A 32-bit image whose alpha is zero throughout would
// vanish if that alpha were used, so the caller falls back to the AND mask.
bool HasAlpha(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0) return true;
    }
    return false;
}

std::optional<IconImage> DecodeDibIcon(std::span<const std::uint8_t> data) {
    // The header's height counts the colour rows and the mask rows.
    std::optional<DibFormat> f = ParseDibHeader(data, 2 * kMaxIconSide);
    // The limit above is doubled for the sake of the height, so the width is held to the single
    // one here; a height below 2 would halve to no rows.
    if (!f || f->height < 2 || f->width > kMaxIconSide) return std::nullopt;
    DibFormat colorFormat = *f;
    colorFormat.height = f->height / 2;

    ByteReader r(data);
    const std::size_t tableAt = f->headerSize;
    // A 32x32 image of 256 colours with a 40-byte header has its colour rows at 40 + 1024 = 1064
    // and its mask rows 1024 bytes later, at 2088.
    const std::size_t rowsAt = tableAt + f->ColorTableBytes();
    const std::span<const std::uint8_t> table = r.Slice(tableAt, f->ColorTableBytes());
    const std::span<const std::uint8_t> rows = r.Slice(rowsAt, colorFormat.ImageBytes());
    if (rows.empty()) return std::nullopt;
    const QImage color = DecodeDib(colorFormat, table, rows);
    if (color.isNull()) return std::nullopt;

    // Alpha, where there is any, outranks the AND mask; some writers even
    // leave the mask out then.
    if (f->bitCount == 32 && HasAlpha(color)) return ImageWithAlpha(color);

    DibFormat maskFormat = colorFormat;
    maskFormat.bitCount = 1;
    maskFormat.colorEntries = 2;
    // Blue, green, red and a spare byte for each entry: a set mask bit becomes white, which
    // CombineMask reads back from the red channel.
    static constexpr std::uint8_t kMonoTable[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    const std::span<const std::uint8_t> maskRows =
        r.Slice(rowsAt + colorFormat.ImageBytes(), maskFormat.ImageBytes());
    if (maskRows.empty()) return std::nullopt;
    const QImage andMask = DecodeDib(maskFormat, kMonoTable, maskRows);
    if (andMask.isNull()) return std::nullopt;
    return CombineMask(color, andMask);
}

}  // namespace

std::optional<IconImage> DecodeIconResource(std::span<const std::uint8_t> data) {
    if (data.size() >= sizeof kPngSignature &&
        std::memcmp(data.data(), kPngSignature, sizeof kPngSignature) == 0)
        return DecodePng(data);
    return DecodeDibIcon(data);
}

std::vector<IconImage> ReadIcoFile(std::span<const std::uint8_t> file) {
    ByteReader r(file);
    std::vector<IconImage> images;
    if (!r.Has(0, 6) || r.U16(0) != 0 || r.U16(2) != 1) return images;
    const int count = r.U16(4);
    // The whole directory must be present, so the entry reads in the loop need no check of their
    // own: three images need 48 bytes after the first 6.
    if (count == 0 || count > kMaxIcoImages || !r.Has(6, 16u * count)) return images;
    for (int i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16u * i;
        const std::uint32_t bytes = r.U32(entry + 8);
        const std::uint32_t offset = r.U32(entry + 12);
        // Skipped entries leave no gap in the result, so a position there need not match the
        // directory's.
        if (bytes == 0 || bytes > kMaxImageBytes) continue;
        const std::span<const std::uint8_t> data = r.Slice(offset, bytes);
        if (data.empty()) continue;
        if (std::optional<IconImage> image = DecodeIconResource(data)) images.push_back(std::move(*image));
    }
    return images;
}

}  // namespace platform::detail
