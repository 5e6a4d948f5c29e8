/*
 * Turns an uncompressed bitmap's header, colour table and rows into a QImage. ParseDibHeader reads
 * the fields from raw bytes and passes them to DibFormatOf, which does the range checks and yields
 * a DibFormat. DecodeDib takes its sizes from that format and checks only that the two spans are
 * long enough, so the format should come from one of those functions.
 */
#include "platform/icons/dib.h"

#include <cstring>

#include "platform/icons/byte_reader.h"

namespace platform::detail {

std::optional<DibFormat> DibFormatOf(const BITMAPINFOHEADER& h, int maxSide) {
    if (h.biSize < 40 || h.biPlanes != 1 || h.biCompression != BI_RGB) return std::nullopt;
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
    // INT32_MIN has no positive counterpart.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return std::nullopt;
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biWidth > maxSide || height > maxSide) return std::nullopt;

    DibFormat f;
    f.width = h.biWidth;
    f.height = height;
    // The sign of the height gives the row order: -16 means 16 rows, top row first.
    f.topDown = h.biHeight < 0;
    f.bitCount = bits;
    f.headerSize = h.biSize;
    if (bits <= 8) {
        const DWORD full = DWORD{1} << bits;
        if (h.biClrUsed > full) return std::nullopt;
        // Zero stands for a full table, so 4 bits per pixel with biClrUsed 0 gives 16 entries.
        f.colorEntries = static_cast<int>(h.biClrUsed ? h.biClrUsed : full);
    } else {
        // A table may still be there as a hint for palette displays.
        if (h.biClrUsed > 256) return std::nullopt;
        f.colorEntries = static_cast<int>(h.biClrUsed);
    }
    return f;
}

std::optional<DibFormat> ParseDibHeader(std::span<const std::uint8_t> bytes, int maxSide) {
    ByteReader r(bytes);
    if (!r.Has(0, 40)) return std::nullopt;
    BITMAPINFOHEADER h;
    h.biSize = r.U32(0);
    // The declared length must be present too, since headerSize is taken from it.
    if (h.biSize < 40 || !r.Has(0, h.biSize)) return std::nullopt;
    h.biWidth = r.I32(4);
    h.biHeight = r.I32(8);
    h.biPlanes = r.U16(12);
    h.biBitCount = r.U16(14);
    h.biCompression = r.U32(16);
    h.biSizeImage = r.U32(20);
    h.biClrUsed = r.U32(32);
    return DibFormatOf(h, maxSide);
}

QImage DecodeDib(const DibFormat& f, std::span<const std::uint8_t> colorTable,
                 std::span<const std::uint8_t> rows) {
    // The loops below index both spans unchecked and rely on this test.
    if (colorTable.size() < f.ColorTableBytes() || rows.size() < f.ImageBytes()) return {};
    QImage image(f.width, f.height, QImage::Format_ARGB32);
    if (image.isNull()) return {};

    QRgb palette[256];
    // Every index the pixel bits can express gets a colour, so no pixel reads an unset slot: 4
    // bits with 10 entries leaves 10 to 15 black.
    const int entries = f.bitCount <= 8 ? (1 << f.bitCount) : 0;
    for (int i = 0; i < entries; ++i) {
        // Indices past a short table show black, as a palette display would.
        if (i < f.colorEntries) {
            const std::uint8_t* q = colorTable.data() + 4 * i;
            palette[i] = qRgb(q[2], q[1], q[0]);
        } else {
            palette[i] = qRgb(0, 0, 0);
        }
    }

    const std::size_t rowBytes = f.RowBytes();
    for (int y = 0; y < f.height; ++y) {
        // In a bottom-up image of 16 rows, y 0 reads file row 15.
        const int fileRow = f.topDown ? y : f.height - 1 - y;
        const std::uint8_t* row = rows.data() + rowBytes * static_cast<std::size_t>(fileRow);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < f.width; ++x) {
            switch (f.bitCount) {
            case 1:
                // The leftmost pixel is the high bit: x 10 reads bit 5 of byte 1.
                out[x] = palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                out[x] = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
                break;
            case 8:
                out[x] = palette[row[x]];
                break;
            case 16: {
                const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
                // Repeating the top bits below stretches 0..31 over 0..255: 31 gives 255, 16 gives
                // 132.
                const auto expand = [](unsigned c) { return static_cast<int>((c << 3) | (c >> 2)); };
                out[x] = qRgb(expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31));
                break;
            }
            case 24:
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            case 32:
                out[x] = qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
                break;
            }
        }
    }
    return image;
}

}  // namespace platform::detail
