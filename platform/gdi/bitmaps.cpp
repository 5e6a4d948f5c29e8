// Bitmaps in the two formats the layer knows (monochrome and the 32-bit
// device format), their bits as Windows lays them out, and DIB conversion.
#include <cstring>

#include "platform/gdi/gdi_internal.h"
#include "platform/icons/dib.h"

namespace platform {
namespace {

constexpr int kMaxBitmapSide = 16384;
// Both limits apply: 16384 by 4096 comes to exactly this many pixels and passes, while 16384 by
// 4097 fails although each side is allowed.
constexpr qint64 kMaxBitmapPixels = 64LL * 1024 * 1024;

bool SaneSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           static_cast<qint64>(width) * height <= kMaxBitmapPixels;
}

// Device-dependent rows are padded to 16 bits, as GetObject reports them.
LONG WidthBytes(const GdiObject* bitmap) {
    const int w = bitmap->pixels.width();
    // For a width of 17 a monochrome row takes (17 + 15) / 16 * 2 = 4 bytes and a colour row 68;
    // colour rows are whole 32-bit pixels and need no padding.
    return bitmap->mono ? (w + 15) / 16 * 2 : w * 4;
}

// The handle is checked before its kind is read, so the order of the two tests matters.
bool IsBitmap(HGDIOBJ object) {
    return detail::IsGdiObject(object) && object->kind == GdiObject::Kind::Bitmap;
}

// A monochrome DC makes monochrome bitmaps; every other DC the device format.
bool MakesMono(HDC dc) {
    // A null DC, or a memory DC with no bitmap selected, counts as colour.
    return dc && dc->kind == DCObject::Kind::Memory && dc->bitmap && dc->bitmap->mono;
}

// Takes rows in the layout GetBitmapBits writes. No length is passed, so bits must hold WidthBytes
// times the height.
void SetBitsFromDeviceRows(GdiObject* bitmap, const std::uint8_t* bits) {
    const int w = bitmap->pixels.width();
    const std::size_t stride = static_cast<std::size_t>(WidthBytes(bitmap));
    for (int y = 0; y < bitmap->pixels.height(); ++y) {
        const std::uint8_t* row = bits + stride * static_cast<std::size_t>(y);
        if (bitmap->mono) {
            // Only the bytes that hold pixels are copied, since the two sides pad their rows
            // differently: at width 17 that is 3 bytes of a 4-byte source row.
            std::memcpy(bitmap->pixels.scanLine(y), row, static_cast<std::size_t>((w + 7) / 8));
        } else {
            auto* out = reinterpret_cast<QRgb*>(bitmap->pixels.scanLine(y));
            // Source pixels lie as blue, green, red and a fourth byte that is ignored; qRgb makes
            // each pixel opaque.
            for (int x = 0; x < w; ++x) out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
        }
    }
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (!SaneSize(width, height) || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
    if (!detail::AllowCreation()) return nullptr;
    GdiObject* bitmap = detail::NewBitmapObject(width, height, bitsPerPixel == 1);
    // With null bits the bitmap keeps the contents NewBitmapObject gave it.
    if (bitmap && bits) SetBitsFromDeviceRows(bitmap, static_cast<const std::uint8_t*>(bits));
    return bitmap;
}

int GetObject(HGDIOBJ object, int size, void* out) {
    if (!IsBitmap(object)) return 0;
    // A null buffer asks for the size needed; a buffer that is too small gets nothing at all, not
    // a part of the structure.
    if (!out) return static_cast<int>(sizeof(BITMAP));
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP bm;
    bm.bmType = 0;
    bm.bmWidth = object->pixels.width();
    bm.bmHeight = object->pixels.height();
    bm.bmWidthBytes = WidthBytes(object);
    bm.bmPlanes = 1;
    bm.bmBitsPixel = object->mono ? 1 : 32;
    bm.bmBits = nullptr;
    std::memcpy(out, &bm, sizeof bm);
    return static_cast<int>(sizeof(BITMAP));
}

// Builds each row in a scratch buffer and copies as much as still fits, so the last row may be
// cut. A monochrome bitmap 10 pixels wide has 2-byte rows: a size of 5 yields two whole rows and
// one byte of the third.
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits) {
    if (!IsBitmap(bitmap) || !bits || size <= 0) return 0;
    const int w = bitmap->pixels.width();
    const int h = bitmap->pixels.height();
    const LONG stride = WidthBytes(bitmap);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
    auto* out = static_cast<std::uint8_t*>(bits);
    LONG written = 0;
    for (int y = 0; y < h && written < size; ++y) {
        // Clearing leaves zero in what the code below doesn't write: the fourth byte of a colour
        // pixel and the padding byte of a monochrome row.
        std::fill(row.begin(), row.end(), 0);
        if (bitmap->mono) {
            const std::uint8_t* in = bitmap->pixels.constScanLine(y);
            std::memcpy(row.data(), in, static_cast<std::size_t>((w + 7) / 8));
            // Bits past the width are padding and read as 0.
            if (w % 8) row[static_cast<std::size_t>(w / 8)] &= static_cast<std::uint8_t>(0xFF00 >> (w % 8));
        } else {
            const auto* in = reinterpret_cast<const QRgb*>(bitmap->pixels.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                row[4 * x] = static_cast<std::uint8_t>(qBlue(in[x]));
                row[4 * x + 1] = static_cast<std::uint8_t>(qGreen(in[x]));
                row[4 * x + 2] = static_cast<std::uint8_t>(qRed(in[x]));
            }
        }
        const LONG n = std::min(stride, size - written);
        std::memcpy(out + written, row.data(), static_cast<std::size_t>(n));
        written += n;
    }
    return written;
}

// Works in three ways: null bits with a zero bit count fills in the header, null bits with a bit
// count returns the height, and otherwise rows are converted. Rows take the bitmap's own width,
// not biWidth, so the buffer must be sized for that.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
    if (!detail::IsDC(dc) || !IsBitmap(bitmap) || !info || usage != DIB_RGB_COLORS) return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    const QImage& pixels = bitmap->pixels;
    const int w = pixels.width();
    const int h = pixels.height();
    if (!bits && header.biBitCount == 0) {
        // Asked for the format only.
        header.biWidth = w;
        header.biHeight = h;
        header.biPlanes = 1;
        header.biBitCount = bitmap->mono ? 1 : 32;
        header.biCompression = BI_RGB;
        // Uses the bit count set just above, so it has to come after it.
        header.biSizeImage = static_cast<DWORD>(detail::DibRowBytes(w, header.biBitCount) * h);
        return h;
    }
    const int bitCount = header.biBitCount;
    if ((bitCount != 1 && bitCount != 24 && bitCount != 32) || header.biCompression != BI_RGB) return 0;
    if (bitCount == 1) {
        // Monochrome DIBs carry a two-entry table: 0 black, 1 white.
        static constexpr RGBQUAD kTable[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        // The table follows the header at biSize, which may exceed the plain structure; info needs
        // 8 more bytes there, even when bits is null.
        std::memcpy(reinterpret_cast<std::uint8_t*>(info) + header.biSize, kTable, sizeof kTable);
    }
    if (!bits) return h;
    // Also keeps the unsigned subtraction below from wrapping.
    if (start >= static_cast<UINT>(h)) return 0;
    // With a height of 10, start 8 and 5 lines asked for, 2 are copied.
    const UINT count = std::min(lines, static_cast<UINT>(h) - start);
    const bool topDown = header.biHeight < 0;
    const std::size_t stride = detail::DibRowBytes(w, bitCount);
    for (UINT i = 0; i < count; ++i) {
        const int dibRow = static_cast<int>(start + i);
        // Only the sign of biHeight counts. Bottom-up, DIB row 0 of a bitmap 10 high is its row 9.
        const int y = topDown ? dibRow : h - 1 - dibRow;
        // Output is packed from the start of bits, whatever start is.
        std::uint8_t* out = static_cast<std::uint8_t*>(bits) + stride * i;
        // The 1-bit branch only sets white bits, so black pixels rely on this clearing, as do row
        // padding and the fourth byte of 32-bit pixels.
        std::memset(out, 0, stride);
        const uchar* in = pixels.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = bitmap->mono ? pixels.color(detail::MonoBit(in, x) ? 1 : 0)
                                        : reinterpret_cast<const QRgb*>(in)[x] | 0xFF000000u;
            if (bitCount == 1) {
                const bool white = bitmap->mono ? detail::MonoBit(in, x) : detail::IsLight(c);
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                if (white) out[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
            } else {
                const int n = bitCount / 8;
                out[n * x] = static_cast<std::uint8_t>(qBlue(c));
                out[n * x + 1] = static_cast<std::uint8_t>(qGreen(c));
                out[n * x + 2] = static_cast<std::uint8_t>(qRed(c));
            }
        }
    }
    return static_cast<int>(count);
}

// The size comes from header, the layout of the pixels from info, and the two may differ; dc only
// decides between monochrome and colour.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    // INT32_MIN has no positive counterpart, so negating it below would overflow.
    if ((dc && !detail::IsDC(dc)) || !header || header->biHeight == INT32_MIN) return nullptr;
    const int w = header->biWidth;
    const int h = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    if (!SaneSize(w, h)) return nullptr;
    QImage decoded;
    // Without CBM_INIT, the bits, info and usage arguments are not looked at.
    if (init & CBM_INIT) {
        if (!bits || !info || usage != DIB_RGB_COLORS) return nullptr;
        const std::optional<detail::DibFormat> f = detail::DibFormatOf(info->bmiHeader, kMaxBitmapSide);
        if (!f) return nullptr;
        const auto* table = reinterpret_cast<const std::uint8_t*>(info) + info->bmiHeader.biSize;
        decoded = detail::DecodeDib(*f, {table, f->ColorTableBytes()},
                                    {static_cast<const std::uint8_t*>(bits), f->ImageBytes()});
        if (decoded.isNull()) return nullptr;
    }
    // Decoding comes first, so bits that fail to decode leave no bitmap object behind.
    if (!detail::AllowCreation()) return nullptr;
    GdiObject* bitmap = detail::NewBitmapObject(w, h, MakesMono(dc));
    if (!bitmap || decoded.isNull()) return bitmap;
    // Only the overlap is copied: a 20 by 20 image into a 32 by 10 bitmap fills 20 by 10, and the
    // rest stays as created.
    const int cw = std::min(w, decoded.width());
    const int ch = std::min(h, decoded.height());
    for (int y = 0; y < ch; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
        if (bitmap->mono) {
            uchar* out = bitmap->pixels.scanLine(y);
            for (int x = 0; x < cw; ++x) detail::SetMonoBit(out, x, detail::IsLight(in[x]));
        } else {
            auto* out = reinterpret_cast<QRgb*>(bitmap->pixels.scanLine(y));
            for (int x = 0; x < cw; ++x) out[x] = in[x] | 0xFF000000u;
        }
    }
    return bitmap;
}

}  // namespace platform
