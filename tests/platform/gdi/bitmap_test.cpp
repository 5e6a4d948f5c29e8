// Bitmaps, BitBlt's raster operations and format rules, DIBs, objects and
// their bookkeeping, global blocks and cursors made from planes.
#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QtTest>

#include "platform/gdi/cursor_object.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_hooks.h"
#include "tests/platform/gdi/gdi_test_support.h"

using namespace platform;
using gdi_test::Surface;

namespace {

// Checks the platform layer's GDI calls by their visible results: the tests draw into tiny
// surfaces or a QImage, or create objects and memory blocks, then compare single pixels, raw
// bytes, return values and live counts. Where a slot has a partner ending in _data, Qt Test runs
// it once per row of that partner's table, and the slot reads its row with QFETCH. After each run
// cleanup() requires that no GDI object or global block is left, so a test must delete the handles
// it makes, while a Surface gives up its own when it leaves scope.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Fills a 1x1 surface with a value: a colour, or 0/1 for monochrome.
COLORREF FillOf(bool mono, DWORD value) { return mono ? (value ? kWhite : 0) : value; }

}  // namespace

// Qt Test finds the tests through the private slots, so a new slot here is run as a test without
// being registered. The _data suffix and the name cleanup are special to it and are not run as
// tests.
class BitmapTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each data row as well as after each plain test. A failing check returns from its
    // test at once, so handles still held at that point can cause a second failure here; look at
    // the first one.
    void cleanup() {
        QCOMPARE(LiveGdiObjectCount(), 0);
        QCOMPARE(LiveGlobalBlockCount(), 0);
    }

    // For a monochrome side, dest, src and expected hold 0 or 1; for a colour side they hold a
    // COLORREF. The values in a row must follow the order and exact type of the columns, which is
    // why the constants are cast to uint.
    void rasterOps_data() {
        QTest::addColumn<bool>("destMono");
        QTest::addColumn<bool>("srcMono");
        QTest::addColumn<uint>("rop");
        QTest::addColumn<uint>("dest");
        QTest::addColumn<uint>("src");
        QTest::addColumn<uint>("srcBk");
        QTest::addColumn<uint>("expected");
        const uint d = RGB(0x12, 0x34, 0x56);
        const uint s = RGB(0xAB, 0xCD, 0xEF);
        QTest::newRow("colour SRCCOPY") << false << false << uint(SRCCOPY) << d << s << kWhite << s;
        // The operation works on each channel: 0x12 & 0xAB is 0x02, 0x34 & 0xCD is 0x04 and 0x56 &
        // 0xEF is 0x46.
        QTest::newRow("colour SRCAND") << false << false << uint(SRCAND) << d << s << kWhite << (d & s);
        QTest::newRow("colour SRCINVERT") << false << false << uint(SRCINVERT) << d << s << kWhite << (d ^ s);
        QTest::newRow("colour SRCPAINT") << false << false << uint(SRCPAINT) << d << s << kWhite << (d | s);
        // Colour to monochrome: the source's background colour is 1, every
        // other colour 0, however light.
        QTest::newRow("to mono: background") << true << false << uint(SRCCOPY) << 0u << kWhite << kWhite << 1u;
        // The destination starts as the opposite of the expected bit, so a blit that changes
        // nothing cannot pass.
        QTest::newRow("to mono: other colour") << true << false << uint(SRCCOPY) << 1u << kRed << kWhite << 0u;
        QTest::newRow("to mono: nearly white") << true << false << uint(SRCCOPY) << 1u << uint(RGB(255, 255, 254))
                                               << kWhite << 0u;
        // Red gives 1 here but 0 two rows earlier: only equality with the source's background
        // colour counts, not lightness.
        QTest::newRow("to mono: red background") << true << false << uint(SRCCOPY) << 0u << kRed << kRed << 1u;
        QTest::newRow("to mono SRCAND") << true << false << uint(SRCAND) << 1u << 0u << kWhite << 0u;
        // The source is reduced to a bit before the operation: white equals the background and
        // becomes 1, then 1 ^ 1 is 0.
        QTest::newRow("to mono SRCINVERT") << true << false << uint(SRCINVERT) << 1u << kWhite << kWhite << 0u;
        QTest::newRow("to mono SRCPAINT") << true << false << uint(SRCPAINT) << 0u << kWhite << kWhite << 1u;
        // Monochrome to colour: 0 takes the destination's text colour (red
        // here), 1 its background colour (green).
        QTest::newRow("from mono 0") << false << true << uint(SRCCOPY) << d << 0u << kWhite << kRed;
        QTest::newRow("from mono 1") << false << true << uint(SRCCOPY) << d << 1u << kWhite << kGreen;
        // The source bit becomes a colour first and is combined afterwards: 1 turns into green,
        // and white ^ green leaves red and blue at 255 and green at 0.
        QTest::newRow("from mono SRCINVERT") << false << true << uint(SRCINVERT) << kWhite << 1u << kWhite
                                             << (kWhite ^ kGreen);
        // Between two monochrome bitmaps the bits combine directly, and the red and green set on
        // the destination play no part.
        QTest::newRow("mono SRCCOPY") << true << true << uint(SRCCOPY) << 0u << 1u << kWhite << 1u;
        QTest::newRow("mono SRCAND") << true << true << uint(SRCAND) << 1u << 0u << kWhite << 0u;
        QTest::newRow("mono SRCINVERT") << true << true << uint(SRCINVERT) << 1u << 1u << kWhite << 0u;
        QTest::newRow("mono SRCPAINT") << true << true << uint(SRCPAINT) << 0u << 1u << kWhite << 1u;
    }

    void rasterOps() {
        QFETCH(bool, destMono);
        QFETCH(bool, srcMono);
        QFETCH(uint, rop);
        QFETCH(uint, dest);
        QFETCH(uint, src);
        QFETCH(uint, srcBk);
        QFETCH(uint, expected);
        Surface to(destMono, 1, 1, FillOf(destMono, dest));
        Surface from(srcMono, 1, 1, FillOf(srcMono, src));
        // The two conversions take their colours from different DCs: colour to monochrome uses
        // this background colour of the source, monochrome to colour uses the text and background
        // colours of the destination. Both are set for each row, so a mix-up of the two DCs shows.
        SetBkColor(from.dc(), srcBk);
        SetTextColor(to.dc(), kRed);
        SetBkColor(to.dc(), kGreen);
        QVERIFY(BitBlt(to.dc(), 0, 0, 1, 1, from.dc(), 0, 0, rop));
        QCOMPARE(uint(to.Pixel(0, 0)), expected);
    }

    // The same operations on a DC that draws through a QPainter. The expected values are QRgb,
    // whose channel order differs from COLORREF, so a swap of red and blue would show in the
    // SRCCOPY row.
    void rasterOpsOnThePainter_data() {
        QTest::addColumn<bool>("srcMono");
        QTest::addColumn<uint>("rop");
        QTest::addColumn<uint>("src");
        QTest::addColumn<QRgb>("expected");
        // The screen starts at (0x12, 0x34, 0x56).
        QTest::newRow("SRCCOPY") << false << uint(SRCCOPY) << uint(RGB(1, 2, 3)) << qRgb(1, 2, 3);
        QTest::newRow("SRCAND") << false << uint(SRCAND) << uint(RGB(0xF0, 0xF0, 0xF0)) << qRgb(0x10, 0x30, 0x50);
        // XOR with white inverts each channel: 0xFF ^ 0x12 is 0xED, 0xFF ^ 0x34 is 0xCB and 0xFF ^
        // 0x56 is 0xA9.
        QTest::newRow("SRCINVERT") << false << uint(SRCINVERT) << kWhite << qRgb(0xED, 0xCB, 0xA9);
        QTest::newRow("SRCPAINT") << false << uint(SRCPAINT) << uint(RGB(1, 1, 1)) << qRgb(0x13, 0x35, 0x57);
        QTest::newRow("mono 0 is the text colour") << true << uint(SRCCOPY) << 0u << qRgb(255, 0, 0);
        QTest::newRow("mono 1 is the background") << true << uint(SRCCOPY) << 1u << qRgb(0, 255, 0);
    }

    void rasterOpsOnThePainter() {
        QFETCH(bool, srcMono);
        QFETCH(uint, rop);
        QFETCH(uint, src);
        QFETCH(QRgb, expected);
        QImage screen(4, 4, QImage::Format_RGB32);
        screen.fill(qRgb(0x12, 0x34, 0x56));
        QPainter painter(&screen);
        HDC dc = detail::CreatePainterDC(&painter, nullptr);
        SetTextColor(dc, kRed);
        SetBkColor(dc, kGreen);
        {
            Surface from(srcMono, 2, 2, FillOf(srcMono, src));
            // The 2x2 block lands on (1,1) to (2,2) of the 4x4 screen. Two of its corners are
            // checked below for the new colour, and (0,0) and (3,3) for being untouched.
            QVERIFY(BitBlt(dc, 1, 1, 2, 2, from.dc(), 0, 0, rop));
        }
        // The DC draws through the painter, so it is deleted while the painter still exists, and
        // the painter is ended before the image is read.
        detail::DeletePainterDC(dc);
        painter.end();
        QCOMPARE(screen.pixel(1, 1), expected);
        QCOMPARE(screen.pixel(2, 2), expected);
        QCOMPARE(screen.pixel(0, 0), qRgb(0x12, 0x34, 0x56));
        QCOMPARE(screen.pixel(3, 3), qRgb(0x12, 0x34, 0x56));
    }

    // Only pixels that both bitmaps have are touched.
    void bitBltClips() {
        Surface to(false, 4, 4, 0);
        Surface from(false, 2, 2, kWhite);
        // Source pixel (x, y) goes to (3 + x, y - 1), so only source (0,1) falls inside the
        // destination, at (3,0). Destination (3,1) would need source row 2, which the 2x2 source
        // does not have, and so stays 0.
        QVERIFY(BitBlt(to.dc(), 3, -1, 4, 4, from.dc(), 0, 0, SRCCOPY));
        QCOMPARE(to.Pixel(3, 0), kWhite);
        QCOMPARE(to.Pixel(2, 0), COLORREF{0});
        QCOMPARE(to.Pixel(3, 1), COLORREF{0});
        QVERIFY(!BitBlt(to.dc(), 0, 0, 1, 1, from.dc(), 0, 0, 0x00BB0226));  // no other raster operation
    }

    // Monochrome rows are rounded up to whole 16-bit words: 17 pixels need two words, 4 bytes, and
    // 33 need three, 6 bytes. Colour rows take 4 bytes a pixel, so 3 pixels need 12.
    void widthBytes_data() {
        QTest::addColumn<bool>("mono");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("widthBytes");
        QTest::newRow("mono 1") << true << 1 << 2;
        QTest::newRow("mono 16") << true << 16 << 2;
        QTest::newRow("mono 17") << true << 17 << 4;
        QTest::newRow("mono 32") << true << 32 << 4;
        QTest::newRow("mono 33") << true << 33 << 6;
        QTest::newRow("colour 1") << false << 1 << 4;
        QTest::newRow("colour 3") << false << 3 << 12;
    }

    void widthBytes() {
        QFETCH(bool, mono);
        QFETCH(int, width);
        QFETCH(int, widthBytes);
        HBITMAP bitmap = CreateBitmap(width, 3, 1, mono ? 1 : 32, nullptr);
        BITMAP bm;
        QCOMPARE(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
        QCOMPARE(bm.bmWidth, width);
        QCOMPARE(bm.bmHeight, 3);
        QCOMPARE(bm.bmWidthBytes, widthBytes);
        QCOMPARE(int(bm.bmPlanes), 1);
        QCOMPARE(int(bm.bmBitsPixel), mono ? 1 : 32);
        DeleteObject(bitmap);
    }

    // Rows top-down, padded as GetObject says, padding bits 0; bits given
    // to CreateBitmap read back unchanged.
    void bitmapBits() {
        // Each row of 17 pixels takes 4 bytes. Pixel 16 is the top bit of a row's third byte and
        // the bits after it are padding, so the 0xC0 in the second row reads back as 0x80.
        const BYTE mono[] = {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0xC0, 0x00};
        HBITMAP m = CreateBitmap(17, 2, 1, 1, mono);
        BYTE bits[8];
        QCOMPARE(GetBitmapBits(m, sizeof bits, bits), LONG{8});
        const BYTE expected[] = {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00};
        QCOMPARE(QByteArray(reinterpret_cast<char*>(bits), 8), QByteArray(reinterpret_cast<const char*>(expected), 8));
        // A buffer shorter than the bitmap gets only the bytes that fit, and the return value is
        // the number copied.
        QCOMPARE(GetBitmapBits(m, 3, bits), LONG{3});
        DeleteObject(m);

        // Bytes within a pixel run blue, green, red, unused: this is a red pixel followed by a
        // blue one.
        const BYTE colour[] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00};
        HBITMAP c = CreateBitmap(2, 1, 1, 32, colour);
        QCOMPARE(GetBitmapBits(c, sizeof bits, bits), LONG{8});
        QCOMPARE(QByteArray(reinterpret_cast<char*>(bits), 8), QByteArray(reinterpret_cast<const char*>(colour), 8));
        DeleteObject(c);
        // Creation gives null for a depth of 8 bits, for a zero width, and for a size of 100000 *
        // 100000 * 4 = 40,000,000,000 bytes, which does not fit in 32 bits and must not wrap to a
        // small allocation.
        QVERIFY(!CreateBitmap(2, 2, 1, 8, nullptr));
        QVERIFY(!CreateBitmap(0, 2, 1, 1, nullptr));
        QVERIFY(!CreateBitmap(100000, 100000, 1, 32, nullptr));
    }

    // A monochrome DIB of a colour bitmap: half intensity and above is
    // white; a two-entry table (black, white); rows bottom-up, padded to 32
    // bits.
    void dibThreshold_data() {
        QTest::addColumn<uint>("color");
        QTest::addColumn<int>("bit");
        QTest::newRow("black") << uint(RGB(0, 0, 0)) << 0;
        QTest::newRow("grey 127") << uint(RGB(127, 127, 127)) << 0;
        QTest::newRow("grey 128") << uint(RGB(128, 128, 128)) << 1;
        QTest::newRow("red") << uint(kRed) << 0;
        // Intensity is weighted, not a plain average: green averages 255 / 3 = 85, below half, yet
        // must give 1, while red and blue with the same average must give 0.
        QTest::newRow("green") << uint(kGreen) << 1;
        QTest::newRow("blue") << uint(RGB(0, 0, 255)) << 0;
        QTest::newRow("yellow") << uint(RGB(255, 255, 0)) << 1;
        QTest::newRow("white") << uint(kWhite) << 1;
    }

    void dibThreshold() {
        QFETCH(uint, color);
        QFETCH(int, bit);
        Surface s(false, 3, 2, 0);
        s.SetPixel(1, 0, color);  // top row, middle
        // The filler 0xAA here and 0x55 in rows make sure that the zeros expected later, in the
        // colour table and in the padding, were written by GetDIBits and were not there before.
        std::vector<BYTE> block(104, 0xAA);
        auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
        info->bmiHeader = BITMAPINFOHEADER{};
        info->bmiHeader.biSize = 40;
        info->bmiHeader.biWidth = 3;
        info->bmiHeader.biHeight = 2;
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = 1;
        BYTE rows[8];
        std::memset(rows, 0x55, sizeof rows);
        QCOMPARE(GetDIBits(s.dc(), s.bitmap(), 0, 2, rows, info, DIB_RGB_COLORS), 2);
        // The two table entries follow the 40-byte header directly, each as blue, green, red and a
        // reserved zero.
        const BYTE table[8] = {0, 0, 0, 0, 255, 255, 255, 0};
        QCOMPARE(QByteArray(reinterpret_cast<char*>(block.data() + 40), 8), QByteArray(reinterpret_cast<const char*>(table), 8));
        // Row 0 of the DIB is the bitmap's bottom row.
        QCOMPARE(QByteArray(reinterpret_cast<char*>(rows), 4), QByteArray(4, '\0'));
        // The top row comes second, at byte 4, because a row of 3 bits is padded to 4 bytes. The
        // middle pixel is the second bit from the top, 0x40.
        QCOMPARE(int(rows[4]), bit ? 0x40 : 0x00);
        QCOMPARE(int(rows[5]) | rows[6] | rows[7], 0);
    }

    // CreateDIBitmap makes a bitmap of the DC's format: monochrome on a DC
    // that holds a monochrome bitmap (a fresh memory DC does), the device
    // format otherwise.
    void createDIBitmap_data() {
        QTest::addColumn<bool>("colourDC");
        QTest::addColumn<int>("bitCount");
        QTest::newRow("mono DC, 1-bit DIB") << false << 1;
        QTest::newRow("mono DC, 24-bit DIB") << false << 24;
        QTest::newRow("colour DC, 1-bit DIB") << true << 1;
        QTest::newRow("colour DC, 32-bit DIB") << true << 32;
    }

    void createDIBitmap() {
        QFETCH(bool, colourDC);
        QFETCH(int, bitCount);
        // Two pixels in one row: white, then dark red.
        std::vector<BYTE> block(104, 0);
        auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
        info->bmiHeader.biSize = 40;
        info->bmiHeader.biWidth = 2;
        info->bmiHeader.biHeight = 1;
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = WORD(bitCount);
        BYTE rows[8] = {};
        if (bitCount == 1) {
            // Entries are stored blue first, so the 0x80 in the third byte is red. The row byte
            // 0x80 set below then picks entry 1 for the first pixel and entry 0 for the second.
            const BYTE table[8] = {0x00, 0x00, 0x80, 0, 255, 255, 255, 0};  // 0 dark red, 1 white
            std::memcpy(block.data() + 40, table, 8);
            rows[0] = 0x80;
        } else {
            // With n bytes a pixel, the red byte of the second pixel is at n + 2: 5 for 24 bits
            // and 6 for 32 bits.
            const int n = bitCount / 8;
            rows[0] = rows[1] = rows[2] = 0xFF;
            rows[n + 2] = 0x80;
        }
        Surface holder(false, 1, 1, 0);
        // The DC alone decides the format of the result. The holder's DC goes away with the
        // holder, so only the one created here is deleted at the end.
        HDC dc = colourDC ? holder.dc() : CreateCompatibleDC(nullptr);
        HBITMAP made = CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, rows, info, DIB_RGB_COLORS);
        QVERIFY(made);
        BITMAP bm;
        GetObject(made, sizeof bm, &bm);
        QCOMPARE(int(bm.bmBitsPixel), colourDC ? 32 : 1);
        BYTE bits[8] = {};
        GetBitmapBits(made, sizeof bits, bits);
        if (colourDC) {
            QCOMPARE(RGB(bits[2], bits[1], bits[0]), kWhite);
            QCOMPARE(RGB(bits[6], bits[5], bits[4]), RGB(0x80, 0, 0));
        } else {
            QCOMPARE(int(bits[0]), 0x80);  // white 1, dark red 0
        }
        DeleteObject(made);
        if (!colourDC) DeleteDC(dc);
    }

    void deviceCaps() {
        HDC dc = CreateCompatibleDC(nullptr);
        QCOMPARE(GetDeviceCaps(dc, PLANES), 1);
        // The depth reported is that of the device, 32, although a fresh memory DC holds a
        // monochrome bitmap.
        QCOMPARE(GetDeviceCaps(dc, BITSPIXEL), 32);
        QCOMPARE(GetDeviceCaps(dc, LOGPIXELSX), 96);
        QCOMPARE(GetDeviceCaps(dc, LOGPIXELSY), 96);
        DeleteDC(dc);
    }

    void selectionRules() {
        HDC a = CreateCompatibleDC(nullptr);
        HDC b = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
        // The bitmap selected before is kept because putting it back is what releases the new one;
        // until then DeleteObject refuses it.
        HGDIOBJ old = SelectObject(a, bitmap);
        QVERIFY(old);
        QVERIFY(!SelectObject(b, bitmap));  // one DC at a time
        QCOMPARE(DeleteObject(bitmap), FALSE);  // still selected
        QCOMPARE(SelectObject(a, old), bitmap);
        QCOMPARE(DeleteObject(bitmap), TRUE);
        // A stale handle must be reported with FALSE, so DeleteObject has to recognise a live
        // handle before using it. DeleteDC is held to the same rule below.
        QCOMPARE(DeleteObject(bitmap), FALSE);  // gone
        QCOMPARE(DeleteObject(GetStockObject(WHITE_BRUSH)), TRUE);  // stock objects stay
        QVERIFY(GetStockObject(WHITE_BRUSH));
        QCOMPARE(DeleteDC(a), TRUE);
        QCOMPARE(DeleteDC(a), FALSE);
        DeleteDC(b);
    }

    void failureInjection() {
        const int start = LiveGdiObjectCount();
        // The argument counts creations: with 2 the first succeeds, the second fails, and later
        // ones work again. Global blocks count as creations too, as the last check shows with 1.
        FailGdiCreationAfter(2);
        HDC first = CreateCompatibleDC(nullptr);
        HBITMAP second = CreateBitmap(2, 2, 1, 1, nullptr);
        HGLOBAL third = GlobalAlloc(GHND, 8);
        QVERIFY(first);
        QVERIFY(!second);
        QVERIFY(third);  // one failure only
        // The DC adds exactly one to the count: its initial bitmap is not counted apart, and the
        // failed bitmap leaves nothing behind.
        QCOMPARE(LiveGdiObjectCount(), start + 1);
        QCOMPARE(LiveGlobalBlockCount(), 1);
        DeleteDC(first);
        GlobalFree(third);
        FailGdiCreationAfter(1);
        QVERIFY(!GlobalAlloc(GHND, 8));
    }

    void globalBlocks() {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
        QVERIFY(block);
        auto* p = static_cast<BYTE*>(GlobalLock(block));
        QVERIFY(p);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(p), 16), QByteArray(16, '\0'));
        // Locks are counted and a second one gives the same address, so two unlocks are needed
        // below.
        QCOMPARE(GlobalLock(block), static_cast<void*>(p));
        QCOMPARE(GlobalHandle(p), block);
        // Only the start address of a block leads back to its handle.
        QVERIFY(!GlobalHandle(p + 1));
        QCOMPARE(GlobalUnlock(block), TRUE);  // still locked once
        // FALSE here means that the lock count has reached zero, not that the call failed.
        QCOMPARE(GlobalUnlock(block), FALSE);
        // GlobalFree returns null on success and the handle itself on failure, hence the negated
        // check here and the comparison on the next line.
        QVERIFY(!GlobalFree(block));
        QCOMPARE(GlobalFree(block), block);  // not a block any more
        QVERIFY(!GlobalAlloc(GHND, std::size_t{1} << 40));
    }

    // System colours follow the palette, and their brushes follow it at each
    // use; small numbers are system colours + 1, as classes give them.
    void systemColours() {
        // The palette belongs to the whole application, so it is saved here and put back at the
        // end for the tests that follow.
        const QPalette saved = QGuiApplication::palette();
        QPalette dark = saved;
        dark.setColor(QPalette::Base, QColor(20, 30, 40));
        dark.setColor(QPalette::Text, QColor(220, 230, 240));
        QGuiApplication::setPalette(dark);
        QCOMPARE(GetSysColor(COLOR_WINDOW), RGB(20, 30, 40));
        QCOMPARE(GetSysColor(COLOR_WINDOWTEXT), RGB(220, 230, 240));
        {
            Surface s(false, 2, 1, kWhite);
            RECT left{0, 0, 1, 1};
            RECT right{1, 0, 2, 1};
            FillRect(s.dc(), &left, GetSysColorBrush(COLOR_WINDOW));
            // This handle is just a small number and points to no object, so FillRect has to
            // recognise it before treating it as a brush. The rectangles exclude their right and
            // bottom edges, so each fills one pixel.
            FillRect(s.dc(), &right, reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_WINDOWTEXT + 1}));
            QCOMPARE(s.Pixel(0, 0), RGB(20, 30, 40));
            QCOMPARE(s.Pixel(1, 0), RGB(220, 230, 240));
        }
        QGuiApplication::setPalette(saved);
        // A second change shows that the colour is looked up again and not kept from the dark
        // palette. It is rebuilt with RGB because QColor's packed value orders the channels
        // differently.
        QCOMPARE(GetSysColor(COLOR_WINDOW), COLORREF(RGB(saved.color(QPalette::Base).red(),
                                                         saved.color(QPalette::Base).green(),
                                                         saved.color(QPalette::Base).blue())));
    }

    // AND/XOR planes to Qt's bitmap and mask: (0,0) black, (0,1) white,
    // (1,0) transparent, (1,1) inverted.
    void cursorPlanes() {
        // One row of four pixels, padded to 16 bits.
        const BYTE andPlane[2] = {0x30, 0x00};  // pixels 2 and 3
        const BYTE xorPlane[2] = {0x50, 0x00};  // pixels 1 and 3
        // The hot spot (2, 0) comes before the size, 4 by 1.
        HCURSOR cursor = CreateCursor(nullptr, 2, 0, 4, 1, andPlane, xorPlane);
        QVERIFY(cursor);
        const QImage bitmap = cursor->cursor.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage mask = cursor->cursor.mask().toImage().convertToFormat(QImage::Format_RGB32);
        // A set bit of a QBitmap is drawn black, so black after the conversion means 1.
        auto set = [](const QImage& image, int x) { return image.pixel(x, 0) == qRgb(0, 0, 0); };
        // Qt's mask is the inverse of the AND plane, and its bitmap is 1 where the two planes
        // agree. Pixel 3 has AND 1 and XOR 1, which gives bitmap 1 and mask 0, Qt's code for
        // inverting the screen.
        const bool expectB[4] = {true, false, false, true};
        const bool expectM[4] = {true, true, false, false};
        for (int x = 0; x < 4; ++x) {
            QCOMPARE(set(bitmap, x), expectB[x]);
            QCOMPARE(set(mask, x), expectM[x]);
        }
        QCOMPARE(cursor->cursor.hotSpot(), QPoint(2, 0));
        QCOMPARE(LiveGdiObjectCount(), 1);
        QCOMPARE(DestroyCursor(cursor), TRUE);
        QCOMPARE(DestroyCursor(cursor), FALSE);
        // This cursor lives on the stack, so DestroyCursor must refuse it without trying to free
        // it.
        CursorObject stock{QCursor(Qt::ArrowCursor), true};
        QCOMPARE(DestroyCursor(&stock), FALSE);
    }
};

// Creates the application object before the tests run, which the palette and the cursor bitmaps
// need. The moc output is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(BitmapTest)
#include "bitmap_test.moc"
