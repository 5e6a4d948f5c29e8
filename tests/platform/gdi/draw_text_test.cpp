// DrawText as the item caption uses it: centred, broken at word
// boundaries, clipped, with an opaque background behind each line; on an
// offscreen image through a painter DC.
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_hooks.h"
#include "tests/platform/gdi/gdi_test_support.h"

using namespace platform;

namespace {

constexpr QRgb kPaper = qRgb(255, 255, 255);
constexpr UINT kCaption = DT_WORDBREAK | DT_CENTER;

struct Canvas {
    QImage image{240, 120, QImage::Format_RGB32};
    QPainter painter;
    HDC dc = nullptr;
    Canvas() {
        image.fill(kPaper);
        painter.begin(&image);
        dc = detail::CreatePainterDC(&painter, nullptr);
        SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    }
    ~Canvas() { Done(); }
    const QImage& Done() {
        if (dc) detail::DeletePainterDC(dc);
        dc = nullptr;
        if (painter.isActive()) painter.end();
        return image;
    }
};

// The rows (or columns) of the rectangle that hold anything but paper,
// grouped into runs.
QList<QPair<int, int>> InkBands(const QImage& image, const QRect& r, bool rows) {
    QList<QPair<int, int>> bands;
    const int n = rows ? r.height() : r.width();
    for (int i = 0; i < n; ++i) {
        bool ink = false;
        const int m = rows ? r.width() : r.height();
        for (int j = 0; j < m && !ink; ++j) {
            const int x = rows ? r.left() + j : r.left() + i;
            const int y = rows ? r.top() + i : r.top() + j;
            ink = image.pixel(x, y) != kPaper;
        }
        if (!ink) continue;
        if (!bands.isEmpty() && bands.last().second == i - 1)
            bands.last().second = i;
        else
            bands.append({i, i});
    }
    return bands;
}

int LineHeight() { return QFontMetrics(QApplication::font()).height(); }
int TextWidth(const QString& s) { return QFontMetrics(QApplication::font()).horizontalAdvance(s); }

}  // namespace

class DrawTextTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(LiveGdiObjectCount(), 0); }

    void breaking_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("one short word") << "Notepad" << 200 << 1;
        QTest::newRow("two long words") << "Calculator Spreadsheet" << TextWidth("Spreadsheet") + 4 << 2;
        QTest::newRow("three words, two fit") << "Tea for two" << TextWidth("Tea for") + 2 << 2;
        // A word wider than the rectangle breaks inside it: nothing is lost.
        QTest::newRow("one word too wide") << "Supercalifragilistic" << TextWidth("Supercal") << 3;
        QTest::newRow("line break") << "First\nSecond" << 200 << 2;
    }

    void breaking() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, lines);
        Canvas c;
        RECT calc{10, 10, 10 + width, 110};
        const QByteArray utf8 = text.toUtf8();
        const int height = DrawText(c.dc, utf8, -1, &calc, kCaption | DT_CALCRECT);
        QCOMPARE(height, lines * LineHeight());
        QCOMPARE(calc.bottom, 10 + height);
        QVERIFY(calc.right - calc.left <= width);
        SetBkMode(c.dc, TRANSPARENT);
        RECT rect{10, 10, 10 + width, 110};
        QCOMPARE(DrawText(c.dc, utf8, -1, &rect, kCaption), height);
        // Ink in each line's band, none below the last.
        const QImage& image = c.Done();
        for (int k = 0; k <= lines; ++k) {
            const QRect band(10, 10 + k * LineHeight(), width, LineHeight());
            QCOMPARE(InkBands(image, band, true).isEmpty(), k == lines);
        }
    }

    void centred() {
        Canvas c;
        SetBkMode(c.dc, TRANSPARENT);
        RECT rect{20, 10, 220, 60};
        DrawText(c.dc, "Hi", -1, &rect, kCaption);
        const auto columns = InkBands(c.Done(), QRect(20, 10, 200, 50), false);
        QVERIFY(!columns.isEmpty());
        const int left = columns.first().first;
        const int right = 199 - columns.last().second;
        QVERIFY2(qAbs(left - right) <= 3, qPrintable(QString("%1 %2").arg(left).arg(right)));
    }

    // Clipped to the rectangle, even for text that does not fit it.
    void clipped() {
        Canvas c;
        SetBkColor(c.dc, RGB(0, 200, 0));
        RECT rect{60, 30, 120, 50};
        DrawText(c.dc, "Windows Write Accessories Calculator Terminal", -1, &rect, kCaption);
        const QImage& image = c.Done();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!QRect(60, 30, 60, 20).contains(x, y)) QCOMPARE(image.pixel(x, y), kPaper);
        QVERIFY(!InkBands(image, QRect(60, 30, 60, 20), true).isEmpty());
    }

    // With DT_END_ELLIPSIS a caption of three lines in a box of two and a
    // half shows two whole lines and nothing of the third; without it the
    // third shows cut at the box's edge.
    void wholeLinesWithEllipsis_data() {
        QTest::addColumn<bool>("ellipsis");
        QTest::addColumn<int>("bands");
        QTest::newRow("end ellipsis") << true << 2;
        QTest::newRow("clipped") << false << 3;
    }

    void wholeLinesWithEllipsis() {
        QFETCH(bool, ellipsis);
        QFETCH(int, bands);
        Canvas c;
        SetBkMode(c.dc, TRANSPARENT);
        const int h = LineHeight() * 5 / 2;
        RECT rect{20, 10, 20 + TextWidth("Terminal") + 4, 10 + h};
        DrawText(c.dc, "Terminal emulator program", -1, &rect, kCaption | (ellipsis ? DT_END_ELLIPSIS : 0));
        const QImage& image = c.Done();
        const auto rows = InkBands(image, QRect(rect.left, rect.top, rect.right - rect.left, h), true);
        QCOMPARE(rows.size(), bands);
        if (ellipsis)
            QVERIFY(rows.last().second < 2 * LineHeight());
    }

    // Opaque mode fills the background colour behind each line, just as
    // wide as the line; transparent mode leaves the paper.
    void background_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("opaque") << OPAQUE;
        QTest::newRow("transparent") << TRANSPARENT;
    }

    void background() {
        QFETCH(int, mode);
        Canvas c;
        const QRgb green = qRgb(0, 200, 0);
        SetBkColor(c.dc, RGB(0, 200, 0));
        SetTextColor(c.dc, RGB(0, 0, 0));
        SetBkMode(c.dc, mode);
        RECT rect{0, 0, 240, 100};
        DrawText(c.dc, "Mail", -1, &rect, kCaption);
        const QImage& image = c.Done();
        const int mid = LineHeight() / 2;
        // The top row of the line holds no ink, only the background.
        QCOMPARE(image.pixel(120, 0) == green, mode == OPAQUE);
        QCOMPARE(image.pixel(5, mid), kPaper);  // outside the line
        QCOMPARE(image.pixel(120, LineHeight() + 4), kPaper);  // below it
    }

    // The default text colour is the palette's, so that dark themes work.
    void defaultTextColourFollowsThePalette() {
        const QPalette saved = QGuiApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::Text, QColor(0, 0, 255));
        QGuiApplication::setPalette(palette);
        Canvas c;
        SetBkMode(c.dc, TRANSPARENT);
        RECT rect{0, 0, 240, 100};
        DrawText(c.dc, "MMMM", -1, &rect, kCaption);
        const QImage& image = c.Done();
        QGuiApplication::setPalette(saved);
        int blue = 0, other = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 240; ++x) {
                const QRgb p = image.pixel(x, y);
                if (p == kPaper) continue;
                (qBlue(p) > qRed(p) + 40 ? blue : other)++;
            }
        QVERIFY(blue > 0);
        QVERIFY(blue > other);
    }

    // A byte count that ends inside a character leaves it out whole.
    void lengthNeverSplitsACharacter() {
        Canvas c;
        const char* text = "Caf\xC3\xA9";
        RECT cut{0, 0, 240, 100};
        RECT whole{0, 0, 240, 100};
        DrawText(c.dc, text, 4, &cut, DT_CALCRECT);
        DrawText(c.dc, "Caf", -1, &whole, DT_CALCRECT);
        QCOMPARE(cut.right, whole.right);
    }

    void monochromeMemoryDC() {
        gdi_test::Surface s(true, 64, 32, RGB(255, 255, 255));
        RECT rect{0, 0, 64, 32};
        QVERIFY(DrawText(s.dc(), "Ink", -1, &rect, kCaption) > 0);
        int black = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) black += s.Pixel(x, y) == 0;
        QVERIFY(black > 10);
    }
};

QTEST_MAIN(DrawTextTest)
#include "draw_text_test.moc"
