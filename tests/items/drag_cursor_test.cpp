// The drag cursor, bit by bit: which pixels of an icon show the screen,
// invert it, or show black or white; its size and hot spot; and that no
// object outlives the call, however it ends.
#include <QBitmap>
#include <QtTest>

#include "items/window/drag_cursor.h"
#include "items/window/drag_cursor_test_hooks.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_hooks.h"
#include "platform/icons/icons.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "tests/support/test_main.h"

using namespace platform;
using qorn::CreateDragCursor;
using qorn::OverrideDragCursorSize;

namespace {

enum Kind { Transparent, Inverting, White, Black, Light, Dark, kKinds };

// The columns of the test icon hold one kind each, 5 pixels wide; the last
// two columns repeat the last kind.
Kind KindAt(int x) { return Kind(std::min(x / 5, int(kKinds) - 1)); }

HICON PatternIcon() {
    IconImage image{QImage(32, 32, QImage::Format_ARGB32), QImage(32, 32, QImage::Format_Mono)};
    image.mask.setColor(0, qRgb(0, 0, 0));
    image.mask.setColor(1, qRgb(255, 255, 255));
    const QRgb colors[kKinds] = {0u, qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(0, 0, 0),
                                 qRgb(255, 200, 0), qRgb(0, 0, 160)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Kind k = KindAt(x);
            image.mask.setPixel(x, y, k == Transparent || k == Inverting ? 1 : 0);
            image.color.setPixel(x, y, colors[k]);
        }
    return CreateIconFromImages({image});
}

// The AND and XOR bits of a pixel as Windows planes, read back from Qt's
// bitmap (B) and mask (M): AND is !M, XOR is B where M is 0 and !B where M
// is 1.
struct Planes {
    QImage bitmap, mask;
    explicit Planes(HCURSOR cursor)
        : bitmap(cursor->cursor.bitmap().toImage().convertToFormat(QImage::Format_RGB32)),
          mask(cursor->cursor.mask().toImage().convertToFormat(QImage::Format_RGB32)) {}
    bool B(int x, int y) const { return bitmap.pixel(x, y) == qRgb(0, 0, 0); }
    bool M(int x, int y) const { return mask.pixel(x, y) == qRgb(0, 0, 0); }
    int And(int x, int y) const { return M(x, y) ? 0 : 1; }
    int Xor(int x, int y) const { return M(x, y) ? !B(x, y) : B(x, y); }
    QSize size() const { return bitmap.size(); }
};

// The pixel table of the drag cursor.
void Expected(Kind k, int* andBit, int* xorBit) {
    switch (k) {
    case Transparent: *andBit = 1; *xorBit = 0; break;
    case Inverting: *andBit = 1; *xorBit = 1; break;
    case White: *andBit = 0; *xorBit = 1; break;
    case Black: *andBit = 0; *xorBit = 0; break;
    case Light: *andBit = 0; *xorBit = 1; break;  // at half intensity or above
    case Dark: *andBit = 0; *xorBit = 0; break;
    default: break;
    }
}

LRESULT TestWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

class DragCursorTest : public QObject {
    Q_OBJECT

private:
    HWND frame_;
    HWND item_;
    HICON icon_ = nullptr;

private slots:
    void initTestCase() {
        WNDCLASS wc;
        wc.lpfnWndProc = TestWndProc;
        wc.hInstance = GetInstance();
        wc.lpszClassName = "DragCursorTestWindow";
        QVERIFY(RegisterClass(&wc));
        frame_ = CreateWindow("DragCursorTestWindow", "Group", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, HWND(),
                              nullptr, GetInstance(), nullptr);
        item_ = CreateWindow("DragCursorTestWindow", "Item", WS_CHILD | WS_VISIBLE, 0, 0, 80, 60, frame_,
                             ControlId(1), GetInstance(), nullptr);
        QVERIFY(item_);
        icon_ = PatternIcon();
        QVERIFY(icon_);
    }

    void cleanupTestCase() {
        DestroyIcon(icon_);
        DestroyWindow(frame_);
    }

    void cleanup() { OverrideDragCursorSize(0, 0); }

    // Sizes larger than the icon show the screen beyond it; smaller ones
    // cut the icon at the right and bottom. The hot spot is the middle,
    // halves truncated.
    void pixelTable_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QPoint>("hotSpot");
        QTest::newRow("system size") << 0 << 0 << QPoint(16, 16);
        QTest::newRow("larger than the icon") << 48 << 40 << QPoint(24, 20);
        QTest::newRow("smaller than the icon") << 16 << 16 << QPoint(8, 8);
        QTest::newRow("odd size") << 33 << 17 << QPoint(16, 8);
    }

    void pixelTable() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QPoint, hotSpot);
        OverrideDragCursorSize(width, height);
        HCURSOR cursor = CreateDragCursor(GetInstance(), item_, icon_);
        QVERIFY(cursor);
        const Planes planes(cursor);
        const QSize size = width ? QSize(width, height) : QSize(32, 32);
        QCOMPARE(planes.size(), size);
        QCOMPARE(cursor->cursor.hotSpot(), hotSpot);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                int andBit = 1, xorBit = 0;  // beyond the icon: the screen
                if (x < 32 && y < 32) Expected(KindAt(x), &andBit, &xorBit);
                if (planes.And(x, y) != andBit || planes.Xor(x, y) != xorBit)
                    QFAIL(qPrintable(QString("pixel (%1, %2): AND %3 XOR %4, expected %5 %6")
                                         .arg(x).arg(y).arg(planes.And(x, y)).arg(planes.Xor(x, y))
                                         .arg(andBit).arg(xorBit)));
            }
        }
        QVERIFY(DestroyCursor(cursor));
    }

    void nullIconIsFullyTransparent() {
        HCURSOR cursor = CreateDragCursor(GetInstance(), item_, nullptr);
        QVERIFY(cursor);
        const Planes planes(cursor);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                QCOMPARE(planes.And(x, y), 1);
                QCOMPARE(planes.Xor(x, y), 0);
            }
        DestroyCursor(cursor);
    }

    void noWindowNoCursor() {
        const int objects = LiveGdiObjectCount();
        QVERIFY(!CreateDragCursor(GetInstance(), HWND(), icon_));
        QCOMPARE(LiveGdiObjectCount(), objects);
    }

    // The n-th object the call makes fails, for every n until the call
    // succeeds: each time nothing is left behind. It makes 13 objects: the
    // window DC, three memory DCs, three bitmaps, four memory blocks, the
    // converted image and the cursor.
    void failureAtEveryStepLeaksNothing() {
        const int objects = LiveGdiObjectCount();
        const int blocks = LiveGlobalBlockCount();
        const int icons = LiveIconCount();
        int n = 1;
        for (;; ++n) {
            QVERIFY(n < 100);
            FailGdiCreationAfter(n);
            HCURSOR cursor = CreateDragCursor(GetInstance(), item_, icon_);
            FailGdiCreationAfter(0);
            QCOMPARE(LiveGlobalBlockCount(), blocks);
            QCOMPARE(LiveIconCount(), icons);
            if (!cursor) {
                QCOMPARE(LiveGdiObjectCount(), objects);
                continue;
            }
            QCOMPARE(LiveGdiObjectCount(), objects + 1);
            DestroyCursor(cursor);
            QCOMPARE(LiveGdiObjectCount(), objects);
            break;
        }
        QCOMPARE(n, 14);
    }
};

QORN_TEST_MAIN(DragCursorTest)
#include "drag_cursor_test.moc"
