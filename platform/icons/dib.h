// Device-independent bitmaps as icon files and CreateDIBitmap carry them:
// a BITMAPINFOHEADER, a colour table and rows padded to 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include <QImage>

#include "platform/windef.h"

namespace platform::detail {

inline std::size_t DibRowBytes(int width, int bitCount) {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
}

struct DibFormat {
    int width = 0;
    int height = 0;  // rows, always positive
    bool topDown = false;
    int bitCount = 0;
    std::size_t headerSize = 0;
    int colorEntries = 0;  // RGBQUADs between the header and the rows
    std::size_t RowBytes() const { return DibRowBytes(width, bitCount); }
    std::size_t ImageBytes() const { return RowBytes() * static_cast<std::size_t>(height); }
    std::size_t ColorTableBytes() const { return static_cast<std::size_t>(colorEntries) * 4; }
};

// Uncompressed DIBs of 1, 4, 8, 16 (5-5-5), 24 and 32 bits per pixel, no
// side longer than maxSide. Anything else is refused.
std::optional<DibFormat> DibFormatOf(const BITMAPINFOHEADER& header, int maxSide);
// The header at the start of bytes (a BITMAPINFOHEADER or one of its longer
// successors).
std::optional<DibFormat> ParseDibHeader(std::span<const std::uint8_t> bytes, int maxSide);

// Decodes the rows into a top-down ARGB32 image. With 32 bits per pixel the
// fourth byte becomes the alpha; otherwise every pixel is opaque. A null
// image when the colour table or the rows are short.
QImage DecodeDib(const DibFormat& format, std::span<const std::uint8_t> colorTable,
                 std::span<const std::uint8_t> rows);

}  // namespace platform::detail
