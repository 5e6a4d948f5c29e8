// DrawIcon on memory DCs (exact AND/XOR) and on the screen (alpha, XOR for
// inverting pixels, HiDPI from the largest image); FrameRect and
// DrawFocusRect.
#include <QPainter>
#include <QtTest>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_hooks.h"
#include "platform/icons/icons.h"
#include "tests/platform/gdi/gdi_test_support.h"

using namespace platform;
using gdi_test::Surface;

namespace {

// The order is that of the stripes, and the values 0 to 5 also index the colour table in
// StripedIcon and the expected table in memoryDC, so all three must change together.
enum Kind { Transparent, Inverting, White, Black, Light, Dark };
// The two colours lie on either side of half brightness because a monochrome target has to turn
// kLight into 1 and kDark into 0.
constexpr QRgb kLight = qRgb(255, 200, 0);  // brightness above half
constexpr QRgb kDark = qRgb(0, 0, 160);

// A 32x32 icon whose columns 0-4, 5-9, ... hold one kind of pixel each.
HICON StripedIcon() {
    IconImage image{QImage(32, 32, QImage::Format_ARGB32), QImage(32, 32, QImage::Format_Mono)};
    // On a Format_Mono image setPixel takes a colour table index, so the 1 written in the loop
    // means a masked pixel.
    image.mask.setColor(0, qRgb(0, 0, 0));
    image.mask.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Columns 30 and 31 would give 6, so the minimum folds them into Dark, which is
            // therefore seven columns wide (25-31) while the others have five.
            const int kind = std::min(x / 5, 5);
            const bool masked = kind == Transparent || kind == Inverting;
            // Inverting and White share the same opaque white and differ only in the mask bit, so
            // a drawing routine that ignored the mask would fail on one of them.
            const QRgb colors[] = {0u, qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(0, 0, 0), kLight, kDark};
            image.mask.setPixel(x, y, masked ? 1 : 0);
            image.color.setPixel(x, y, colors[kind]);
        }
    return CreateIconFromImages({image});
}

// The value is written as it stands, alpha included, so Solid(0, 64) is fully transparent while a
// qRgb colour is opaque.
QImage Solid(QRgb color, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Destroys the icon however the test ends.
struct Owned {
    // A failing QCOMPARE or QVERIFY returns from the test at once, and the destructor still runs
    // then. A test that uses this must not destroy the same handle itself.
    HICON icon;
    ~Owned() { DestroyIcon(icon); }
};

// QRgb keeps red in the high colour byte and COLORREF keeps it in the low one, so the channels are
// taken apart and rebuilt: kLight, 0xFFFFC800, becomes 0x0000C8FF.
COLORREF Ref(QRgb c) { return RGB(BYTE(qRed(c)), BYTE(qGreen(c)), BYTE(qBlue(c))); }

}  // namespace

class DrawIconTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, when the locals are already
    // destroyed, so a handle left over is reported against the row that leaked it.
    void cleanup() {
        QCOMPARE(LiveGdiObjectCount(), 0);
        QCOMPARE(LiveIconCount(), 0);
    }

    void memoryDC_data() {
        QTest::addColumn<bool>("mono");
        QTest::addColumn<uint>("background");
        // The third colour has three different channels, so swapped red and blue would show. Row
        // names print the COLORREF, blue first: this one reads 204080.
        for (uint bg : {uint(RGB(255, 255, 255)), uint(RGB(0, 0, 0)), uint(RGB(0x80, 0x40, 0x20))})
            QTest::addRow("colour over %06x", bg) << false << bg;
        QTest::newRow("mono over white") << true << uint(RGB(255, 255, 255));
        QTest::newRow("mono over black") << true << 0u;
    }

    // (dest AND mask) XOR colour, pixel by pixel.
    void memoryDC() {
        QFETCH(bool, mono);
        QFETCH(uint, background);
        HICON icon = StripedIcon();
        Owned owned{icon};
        Surface s(mono, 40, 32, background);
        QVERIFY(DrawIcon(s.dc(), 0, 0, icon));
        // A monochrome surface reads back as 0 or 1 rather than as a colour, so the expected
        // values are reduced to those bits as well.
        const DWORD bg = mono ? (background ? 1 : 0) : background;
        const DWORD white = mono ? 1 : RGB(255, 255, 255);
        const DWORD expected[] = {
            bg, mono ? bg ^ 1 : bg ^ 0xFFFFFF, white, 0, mono ? 1 : Ref(kLight), mono ? 0 : Ref(kDark),
        };
        // Samples the middle column of each stripe: 2, 7, 12, 17, 22 and 27.
        for (int kind = 0; kind < 6; ++kind) QCOMPARE(s.Pixel(kind * 5 + 2, 10), expected[kind]);
        QCOMPARE(s.Pixel(36, 10), bg);  // beyond the icon
    }

    // Without a 32x32 image the nearest larger image is scaled down; an
    // icon drawn off the edge is cut.
    void memoryDCScalesAndClips() {
        // A 16-pixel green image and a 64-pixel one, red on its left half.
        QImage half = Solid(0, 64);
        // The temporary painter is destroyed at the end of the statement, so painting has finished
        // before the image goes into an icon. The right half stays transparent.
        QPainter(&half).fillRect(0, 0, 32, 64, QColor(255, 0, 0));
        IconImage small{Solid(qRgb(0, 255, 0), 16), QImage(16, 16, QImage::Format_Mono)};
        small.mask.fill(0);
        HICON large = CreateIconFromImage(half);
        // The icon holds sizes 16 and 64 but not 32. The 64-pixel image is copied into the list
        // here, so its source icon can be destroyed next.
        HICON icon = CreateIconFromImages({small, large->images.front()});
        DestroyIcon(large);
        Owned owned{icon};
        Surface s(false, 48, 32, RGB(255, 255, 255));
        DrawIcon(s.dc(), 0, 0, icon);
        // Column 8 of the 32-pixel result comes from about column 16 of the 64-pixel image, in its
        // red half; green would mean that the small image was enlarged. Column 24 maps to 48,
        // which is transparent.
        QCOMPARE(s.Pixel(8, 16), RGB(255, 0, 0));
        QCOMPARE(s.Pixel(24, 16), RGB(255, 255, 255));
        QCOMPARE(s.Pixel(40, 16), RGB(255, 255, 255));
        Surface cut(false, 32, 32, RGB(255, 255, 255));
        // Shifted by -8, surface column 4 shows icon column 12, which is red, and surface column
        // 12 shows icon column 20, past the red half.
        DrawIcon(cut.dc(), -8, 0, icon);
        QCOMPARE(cut.Pixel(4, 4), RGB(255, 0, 0));
        QCOMPARE(cut.Pixel(12, 4), RGB(255, 255, 255));
    }

    void screen_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QRgb>("expected");
        const QRgb screen = qRgb(0x20, 0x40, 0x80);
        QTest::newRow("transparent") << 2 << screen;
        // Each channel of the screen colour is XORed with 0xFF: 0x20 gives 0xDF, 0x40 gives 0xBF
        // and 0x80 gives 0x7F.
        QTest::newRow("inverting") << 7 << qRgb(0xDF, 0xBF, 0x7F);
        QTest::newRow("white") << 12 << qRgb(255, 255, 255);
        QTest::newRow("black") << 17 << qRgb(0, 0, 0);
        QTest::newRow("colour") << 22 << kLight;
    }

    void screen() {
        QFETCH(int, column);
        QFETCH(QRgb, expected);
        HICON icon = StripedIcon();
        Owned owned{icon};
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(qRgb(0x20, 0x40, 0x80));
        {
            // The DC draws through the painter, so it is deleted first; the end of the block then
            // finishes the painter before the pixels are read.
            QPainter painter(&image);
            HDC dc = detail::CreatePainterDC(&painter, nullptr);
            QVERIFY(DrawIcon(dc, 4, 4, icon));
            detail::DeletePainterDC(dc);
        }
        QCOMPARE(image.pixel(4 + column, 20), expected);
    }

    void screenBlendsAlpha() {
        HICON icon = CreateIconFromImage(Solid(qRgba(255, 0, 0, 128), 32));
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(qRgb(255, 255, 255));
        {
            QPainter painter(&image);
            HDC dc = detail::CreatePainterDC(&painter, nullptr);
            DrawIcon(dc, 0, 0, icon);
            detail::DeletePainterDC(dc);
        }
        const QRgb c = image.pixel(16, 16);
        QCOMPARE(qRed(c), 255);
        // Alpha 128 leaves 127/255 of the white paper, so green falls from 255 to about 127 while
        // red stays 255. The tolerance allows for rounding in the blend.
        QVERIFY(qAbs(qGreen(c) - 127) <= 2);
        DestroyIcon(icon);
    }

    // At 2x the icon covers 64 device pixels drawn from the 64-pixel image
    // (a one-pixel checker survives), never from the 32-pixel one.
    void hiDpiUsesTheLargestImage() {
        QImage checker(64, 64, QImage::Format_ARGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) checker.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 255) : qRgb(0, 255, 0));
        HICON big = CreateIconFromImage(checker);
        HICON small = CreateIconFromImage(Solid(qRgb(255, 0, 0), 32));
        // The red 32-pixel image comes first, so taking the first image, or the one matching the
        // logical size, would show red.
        std::vector<IconImage> images = small->images;
        images.push_back(big->images.front());
        DestroyIcon(big);
        DestroyIcon(small);
        HICON icon = CreateIconFromImages(images);
        QImage image(64, 64, QImage::Format_RGB32);
        // The ratio has to be set before the painter is opened. The 64 device pixels then make 32
        // logical units, exactly the icon's size.
        image.setDevicePixelRatio(2);
        image.fill(0);
        {
            QPainter painter(&image);
            HDC dc = detail::CreatePainterDC(&painter, nullptr);
            DrawIcon(dc, 0, 0, icon);
            detail::DeletePainterDC(dc);
        }
        QCOMPARE(image.pixel(10, 10), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(11, 10), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(63, 63), qRgb(0, 255, 0));
        DestroyIcon(icon);
    }

    // What the screen shows is made once for icons of the same pixels: a
    // copy still draws after the original is gone, and an icon of the same
    // colours under another mask draws its own mask.
    void iconsOfSharedPixelsDrawAlone() {
        const auto draw = [](HICON icon) {
            QImage image(40, 40, QImage::Format_RGB32);
            image.fill(qRgb(0x20, 0x40, 0x80));
            QPainter painter(&image);
            HDC dc = detail::CreatePainterDC(&painter, nullptr);
            DrawIcon(dc, 4, 4, icon);
            detail::DeletePainterDC(dc);
            return image;
        };
        HICON icon = StripedIcon();
        HICON copy = CopyIcon(icon);
        const QImage drawn = draw(icon);
        QCOMPARE(drawn.pixel(4 + 7, 20), qRgb(0xDF, 0xBF, 0x7F));
        QCOMPARE(draw(copy), drawn);
        QCOMPARE(DestroyIcon(icon), TRUE);
        // The copy counts as a live icon of its own, so one is left after the original is
        // destroyed.
        QCOMPARE(LiveIconCount(), 1);
        QCOMPARE(draw(copy), drawn);

        // The same colour image with no pixel masked: nothing inverts.
        IconImage opaque = copy->images.front();
        opaque.mask.fill(0);
        HICON unmasked = CreateIconFromImages({opaque});
        // Equal cache keys show that both icons share one colour image, so whatever is kept for
        // drawing must depend on the mask too. Filling the mask detached only that image and left
        // the copy's mask alone.
        QCOMPARE(unmasked->images.front().color.cacheKey(), copy->images.front().color.cacheKey());
        const QImage plain = draw(unmasked);
        QCOMPARE(plain.pixel(4 + 7, 20), qRgb(255, 255, 255));
        QCOMPARE(draw(copy), drawn);
        DestroyIcon(unmasked);
        DestroyIcon(copy);
    }

    void refusesWhatIsNoIcon() {
        Surface s(false, 4, 4, 0);
        QCOMPARE(DrawIcon(s.dc(), 0, 0, nullptr), FALSE);
        HICON icon = CreateIconFromImage(Solid(qRgb(1, 2, 3), 32));
        DestroyIcon(icon);
        QCOMPARE(DrawIcon(s.dc(), 0, 0, icon), FALSE);
        // The surface starts at 0 and the icon's colour is (1, 2, 3), so even a refused call that
        // painted something would be noticed.
        QCOMPARE(s.Pixel(0, 0), COLORREF{0});
    }

    void frameRect() {
        Surface s(false, 8, 8, RGB(255, 255, 255));
        // Right and bottom are exclusive, so the one-pixel frame lies on rows and columns 1 and 6,
        // and pixels 0 and 7 stay untouched.
        RECT r{1, 1, 7, 7};
        QCOMPARE(FrameRect(s.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
        for (int i = 1; i < 7; ++i) {
            QCOMPARE(s.Pixel(i, 1), COLORREF{0});
            QCOMPARE(s.Pixel(i, 6), COLORREF{0});
            QCOMPARE(s.Pixel(1, i), COLORREF{0});
            QCOMPARE(s.Pixel(6, i), COLORREF{0});
        }
        QCOMPARE(s.Pixel(3, 3), RGB(255, 255, 255));
        QCOMPARE(s.Pixel(0, 0), RGB(255, 255, 255));
        QCOMPARE(s.Pixel(7, 7), RGB(255, 255, 255));
    }

    // Drawn by inversion: the second call takes it away again, on both
    // kinds of DC.
    void focusRectToggles() {
        Surface s(false, 8, 8, RGB(10, 20, 30));
        RECT r{1, 1, 7, 7};
        QVERIFY(DrawFocusRect(s.dc(), &r));
        // Inversion turns 10, 20, 30 into 245, 235, 225. The outline is dotted: (1, 1) is
        // inverted, its neighbour (2, 1) is not.
        QCOMPARE(s.Pixel(1, 1), RGB(245, 235, 225));
        QCOMPARE(s.Pixel(2, 1), RGB(10, 20, 30));
        QCOMPARE(s.Pixel(3, 3), RGB(10, 20, 30));
        QVERIFY(DrawFocusRect(s.dc(), &r));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) QCOMPARE(s.Pixel(x, y), RGB(10, 20, 30));

        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(qRgb(10, 20, 30));
        // The copy shares its pixels with the image until painting detaches the image, so it keeps
        // the state from before the first call.
        const QImage before = image;
        QPainter painter(&image);
        HDC dc = detail::CreatePainterDC(&painter, nullptr);
        DrawFocusRect(dc, &r);
        painter.end();
        QCOMPARE(image.pixel(1, 1), qRgb(245, 235, 225));
        QCOMPARE(image.pixel(6, 6), qRgb(245, 235, 225));
        QCOMPARE(image.pixel(2, 1), qRgb(10, 20, 30));
        // The DC was made from this painter's address, so the same painter object is started again
        // and one DC serves both passes.
        painter.begin(&image);
        DrawFocusRect(dc, &r);
        painter.end();
        detail::DeletePainterDC(dc);
        QCOMPARE(image, before);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc must be included after
// it; otherwise its meta-object code would be missing at link time.
QTEST_MAIN(DrawIconTest)
#include "draw_icon_test.moc"
