// The icon grid through a group window of the real layer whose procedure
// hands the grid its messages, as the group window does: the metrics over
// the edge cases, scrolling by the bar, the wheel and the thumb, keyboard
// navigation, the focus report, reordering by real drags, the capacity
// check, the minimum size and one repaint per layout.
#include <QtTest>

#include <QScrollBar>
#include <QStyleHints>
#include <QtTest/qtestmouse.h>

#include "items/window/item_window.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/window/grid.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"
#include "tests/support/test_main.h"

using namespace qorn;
using namespace platform;

namespace {

constexpr const char* kGridTestClass = "GridTestGroup";

LRESULT GroupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: return OnGridSize(hwnd, wParam, lParam);
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo(hwnd, lParam);
    case WM_VSCROLL: return OnVScroll(hwnd, wParam, lParam);
    case WM_COMMAND: {
        const auto l = static_cast<std::uintptr_t>(lParam);
        const HWND item(LOWORD(l));
        switch (HIWORD(l)) {
        case 0:
        case 1: NavigateCommand(hwnd, LOWORD(wParam)); break;
        case ITEMN_FOCUS: OnItemFocus(item); break;
        case ITEMN_DROP: OnItemDrop(item); break;
        // The desktop's drag that follows is given up at once: the item
        // shows again at its place (the drag itself is the end-to-end
        // tests').
        case ITEMN_DRAGOUT:
            ShowWindow(item, SW_SHOW);
            SetFocus(item);
            break;
        default: break;
        }
        return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

QWidget* W(HWND hwnd) { return detail::WidgetOf(hwnd); }
// Items are placed in the coordinates of this widget, while W() gives the whole frame. Sizes are
// therefore set on W(group_), but drag points are sent to Client(group_).
QWidget* Client(HWND hwnd) { return detail::ClientWidgetOf(hwnd); }

// The captions of the ItemTable's slots, in display order.
QString Order() {
    // AddItems captions each item with its slot at creation, so "3 0 1 2 4" means that the item
    // made fourth now stands first.
    QStringList out;
    for (int i = 0; i < g.group.count; ++i)
        out << QString::fromStdString(GetWindowTextString(g.items[i]));
    return out.join(' ');
}

int ScrollMax(HWND hwnd) {
    int mn = 0, mx = 0;
    GetScrollRange(hwnd, SB_VERT, &mn, &mx);
    return mx;
}

// Where the slots must stand, slot 0 first: "column,row" in cells from the
// client area's top left, a negative row scrolled out above. Written out
// rather than computed, so that a wrong layout cannot agree with itself.
// Five items in two columns, by the row at the top of the view.
const char* const kFiveInTwo[] = {
    "0,0  1,0  0,1  1,1  0,2",
    "0,-1 1,-1 0,0  1,0  0,1",
};
// Ten items in two columns, by the row at the top of the view.
const char* const kTenInTwo[] = {
    "0,0  1,0  0,1  1,1  0,2  1,2  0,3  1,3  0,4  1,4",
    "0,-1 1,-1 0,0  1,0  0,1  1,1  0,2  1,2  0,3  1,3",
    "0,-2 1,-2 0,-1 1,-1 0,0  1,0  0,1  1,1  0,2  1,2",
    "0,-3 1,-3 0,-2 1,-2 0,-1 1,-1 0,0  1,0  0,1  1,1",
    "0,-4 1,-4 0,-3 1,-3 0,-2 1,-2 0,-1 1,-1 0,0  1,0",
};
// 64 items in five columns, the view scrolled to row 10.
const char* const kSixtyFourInFiveFromRow10 =
    "0,-10 1,-10 2,-10 3,-10 4,-10 "
    "0,-9  1,-9  2,-9  3,-9  4,-9  "
    "0,-8  1,-8  2,-8  3,-8  4,-8  "
    "0,-7  1,-7  2,-7  3,-7  4,-7  "
    "0,-6  1,-6  2,-6  3,-6  4,-6  "
    "0,-5  1,-5  2,-5  3,-5  4,-5  "
    "0,-4  1,-4  2,-4  3,-4  4,-4  "
    "0,-3  1,-3  2,-3  3,-3  4,-3  "
    "0,-2  1,-2  2,-2  3,-2  4,-2  "
    "0,-1  1,-1  2,-1  3,-1  4,-1  "
    "0,0   1,0   2,0   3,0   4,0   "
    "0,1   1,1   2,1   3,1   4,1   "
    "0,2   1,2   2,2   3,2";

// Left-button input as the window system gives it, through Qt's own
// handling (which also decides its double-clicks), with a time stamp of its
// own. A move is one with the button held.
void SystemMouse(QWidget* widget, QPoint global, QEvent::Type type, quint64 time) {
    // The widget only picks the top-level window; the global point says where the event happens.
    // An item that has scrolled away from that point is therefore not hit just because it was
    // passed in.
    QWindow* window = widget->window()->windowHandle();
    // Qt wants the buttons held after the event, so a release reports none. A move reports the
    // left button as held but names no button as its cause.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(window, window->mapFromGlobal(global), global, held, button, type, Qt::NoModifier,
                        static_cast<int>(time));
    // Items post their notifications, so the queue is emptied here and callers can check the
    // selection and the top row straight after the call.
    PumpPendingMessages();
}

// The notifications of `code` that items posted to the group window.
int Posted(const std::vector<RecordedMessage>& seen, HWND group, int code) {
    // Only posted messages count; the same notification delivered by a direct send would be left
    // out.
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const RecordedMessage& m) {
        return m.hwnd == group && m.message == WM_COMMAND && m.kind == kPosted &&
               HIWORD(static_cast<std::uintptr_t>(m.lParam)) == code;
    }));
}

int g_boxes = 0;
std::string g_boxText;
// Takes the place of the real message box, which would wait for a user. It joins caption, text and
// type with bars so that one comparison in capacity() covers all three.
int BoxHook(HWND, const char* text, const char* caption, UINT type) {
    ++g_boxes;
    g_boxText = std::string(caption) + "|" + text + "|" + std::to_string(type);
    return IDOK;
}

}  // namespace

class GridTest : public QObject {
    Q_OBJECT

    HWND group_;

    void Pump() { PumpPendingMessages(); }

    void AddItems(int n) {
        for (int i = 0; i < n; ++i) {
            auto* record = new ProgramItem{};
            // The description is the slot number and is set before the window is made, since
            // Order() later reads it back as the window's caption.
            SetItemDesc(record, std::to_string(g.group.count));
            HWND item = CreateItemWindow(group_, record);
            QVERIFY(item);
            const int index = AppendItem(item);
            QCOMPARE(index, g.group.count - 1);
        }
    }

    // Sizes the frame so that the client area is width x height, whatever
    // the scroll bar that the layout shows or hides meanwhile.
    void SetClientSize(int width, int height) {
        QWidget* frame = W(group_);
        // Lifts the frame's minimum size, without which the cases smaller than one cell could not
        // be reached.
        frame->setMinimumSize(0, 0);
        RECT rc;
        for (int i = 0; i < 6; ++i) {
            GetClientRect(group_, &rc);
            if (rc.right == width && rc.bottom == height)
                break;
            // Corrects the frame by the difference that is still missing. One pass may not do: the
            // resize runs a layout, which can show or hide the scroll bar and so change the client
            // width again. The check after the loop catches a size that never settles.
            frame->resize(frame->width() + width - rc.right, frame->height() + height - rc.bottom);
            QCoreApplication::processEvents();
        }
        GetClientRect(group_, &rc);
        QCOMPARE(QSize(rc.right, rc.bottom), QSize(width, height));
    }

    // count items laid out in a client area of the given size in cells, the
    // selection at `selection` and the view scrolled to `top`.
    void Grid(int count, double columns, double rows, int selection = 0, int top = 0) {
        // The items go in before the sizing, so that the layouts it causes already count them when
        // deciding on the scroll bar.
        AddItems(count);
        g.group.selection = static_cast<short>(selection);
        SetClientSize(static_cast<int>(columns * g.cellWidth), static_cast<int>(rows * g.cellHeight));
        // The sizes on the way may have scrolled; the case starts at the top.
        SendMessage(group_, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(0, 0));
        RelayoutAndFocus(selection, false);
        // A `top` of 0 does not force the first row; it keeps the row that the relayout chose.
        // With 10 items in 2 x 2 cells and selection 9, for example, the view stays at row 3.
        if (top) {
            SendMessage(group_, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(top, 0));
            QCOMPARE(int(g.group.topRow), top);
        }
    }

    // Every slot stands in its cell of `cells` (see kFiveInTwo) and shows.
    void VerifyPositions(const QString& cells) {
        const QStringList expected = cells.split(' ', Qt::SkipEmptyParts);
        QCOMPARE(expected.size(), int(g.group.count));
        for (int i = 0; i < g.group.count; ++i) {
            const QStringList cell = expected[i].split(',');
            QCOMPARE(cell.size(), 2);
            const QRect at(cell[0].toInt() * g.cellWidth, cell[1].toInt() * g.cellHeight, g.cellWidth, g.cellHeight);
            QVERIFY2(W(g.items[i])->geometry() == at,
                     qPrintable(QStringLiteral("slot %1 is not in cell %2").arg(i).arg(expected[i])));
            QVERIFY(IsWindowVisible(g.items[i]));
        }
    }

    // Presses on slot `from`, drags and releases at `at` in the group
    // window's client area, with the real mouse events of the layer.
    void Drag(int from, QPoint at) {
        QWidget* item = W(g.items[from]);
        QTest::mousePress(item, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        Pump();
        // The drag starts inside the window, then goes where it is dropped.
        QTest::mouseMove(Client(group_), Client(group_)->rect().center());
        Pump();
        QVERIFY(!item->isVisible());
        QTest::mouseMove(Client(group_), at);
        Pump();
        QTest::mouseRelease(Client(group_), Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }

private slots:
    void initTestCase() {
        SetResources(&ProgramResources());
        // Must come before the assignments to `g` below, which it would otherwise wipe out.
        ResetGlobals();
        g.instance = GetInstance();
        // The tests give sizes as multiples of the cell, so the cell metrics have to be known
        // before any window is created.
        SetUpCellMetrics();
        QVERIFY(RegisterItemWindowClass(g.instance));
        WNDCLASS wc;
        wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = GroupProc;
        wc.hInstance = g.instance;
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        // Gives the window a menu bar, whose height minimumTrackingSize() expects in the smallest
        // size.
        wc.menuResource = IDR_MAINMENU;
        wc.lpszClassName = kGridTestClass;
        QVERIFY(RegisterClass(&wc));
    }

    void init() {
        // The reset comes before CreateWindow, because creating and showing the window can already
        // bring a WM_SIZE, and its layout would use the counts of the previous case.
        g.group.count = 0;
        g.group.selection = -1;
        g.group.topRow = 0;
        g.group.rows = g.group.columns = g.group.visibleRows = 0;
        g.lastItemId = -1;
        group_ = CreateWindow(kGridTestClass, "Grid", WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW | WS_VSCROLL, 30, 30,
                              5 * g.cellWidth, 4 * g.cellHeight, HWND(), nullptr, g.instance, nullptr);
        QVERIFY(group_);
        g.groupWindow = group_;
        ShowWindow(group_, SW_SHOW);
        // Mouse and paint events need a window that is really on screen, so the case waits for
        // that before it starts.
        QVERIFY(QTest::qWaitForWindowExposed(W(group_)));
        Pump();
    }

    void cleanup() {
        // This also runs after a failed case, which may have stopped in the middle of a drag with
        // the mouse captured and the cursor confined.
        ReleaseCapture();
        ClipCursor(nullptr);
        DestroyWindow(group_);
        // The table is emptied before the last pump, so that messages still queued find no slots
        // with handles of destroyed items.
        g.group.count = 0;
        Pump();
    }

    void metrics_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");  // in cells
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("selection");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("scrollMax");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("cells");
        QTest::newRow("5 items in 2.5 x 2 cells") << 5 << 2.5 << 2.0 << 0 << 2 << 3 << 2 << 2 << 0
                                                  << QString(kFiveInTwo[0]);
        QTest::newRow("narrower than a cell") << 3 << 0.5 << 4.0 << 0 << 1 << 3 << 4 << 0 << 0
                                              << QString("0,0 0,1 0,2");
        QTest::newRow("exact fit keeps the bar") << 4 << 2.0 << 2.0 << 0 << 2 << 2 << 2 << 1 << 0
                                                 << QString("0,0 1,0 0,1 1,1");
        QTest::newRow("room to spare removes the bar") << 4 << 2.0 << 2.1 << 3 << 2 << 2 << 2 << 0 << 0
                                                       << QString("0,0 1,0 0,1 1,1");
        QTest::newRow("selection below brought into view") << 10 << 2.0 << 2.0 << 9 << 2 << 5 << 2 << 4 << 3
                                                           << QString(kTenInTwo[3]);
        QTest::newRow("selection in the partly shown row") << 10 << 2.0 << 2.5 << 5 << 2 << 5 << 2 << 4 << 1
                                                           << QString(kTenInTwo[1]);
        QTest::newRow("shorter than a cell") << 4 << 3.0 << 0.5 << 3 << 3 << 2 << 0 << 1 << 1
                                             << QString("0,-1 1,-1 2,-1 0,0");
        QTest::newRow("all 64 items") << 64 << 5.0 << 3.0 << 63 << 5 << 13 << 3 << 12 << 10
                                      << QString(kSixtyFourInFiveFromRow10);
    }

    void metrics() {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, selection);
        Grid(count, width, height, selection);
        QTEST(int(g.group.columns), "columns");
        QTEST(int(g.group.rows), "rows");
        QTEST(int(g.group.visibleRows), "visible");
        QTEST(ScrollMax(group_), "scrollMax");
        QTEST(int(g.group.topRow), "top");
        QCOMPARE(GetScrollPos(group_, SB_VERT), int(g.group.topRow));
        QCOMPARE(W(group_)->findChild<QScrollBar*>()->isVisible(), ScrollMax(group_) > 0);
        QFETCH(QString, cells);
        VerifyPositions(cells);
    }

    // Without a selection the view stays where it was scrolled to.
    void noSelectionKeepsTheTopRow() {
        Grid(10, 2, 2, 9);
        QCOMPARE(int(g.group.topRow), 3);
        g.group.selection = -1;
        RelayoutAndFocus(-1, false);
        QCOMPARE(int(g.group.topRow), 3);
        QCOMPARE(GetScrollPos(group_, SB_VERT), 3);
    }

    // The cases run on 10 items in 2 columns, which is 5 rows with 2 in view. The top row may go
    // up to 4, where the last row stands alone at the top. `thumb` matters only for the thumb
    // codes; 9 is cut to 4.
    void scrolling_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("thumb");
        QTest::addColumn<int>("top");
        QTest::newRow("line down") << 0 << int(SB_LINEDOWN) << 0 << 1;
        QTest::newRow("line up at the top") << 0 << int(SB_LINEUP) << 0 << 0;
        QTest::newRow("line up") << 2 << int(SB_LINEUP) << 0 << 1;
        QTest::newRow("page down moves one row") << 1 << int(SB_PAGEDOWN) << 0 << 2;
        QTest::newRow("page up moves one row") << 3 << int(SB_PAGEUP) << 0 << 2;
        QTest::newRow("down to rows - 1") << 3 << int(SB_LINEDOWN) << 0 << 4;
        QTest::newRow("no further than rows - 1") << 4 << int(SB_PAGEDOWN) << 0 << 4;
        QTest::newRow("thumb released") << 0 << int(SB_THUMBPOSITION) << 3 << 3;
        QTest::newRow("thumb past the end") << 0 << int(SB_THUMBPOSITION) << 9 << 4;
        QTest::newRow("thumb tracking ignored") << 1 << int(SB_THUMBTRACK) << 3 << 1;
        QTest::newRow("top ignored") << 2 << int(SB_TOP) << 0 << 2;
        QTest::newRow("bottom ignored") << 2 << int(SB_BOTTOM) << 0 << 2;
        QTest::newRow("end of scroll ignored") << 2 << int(SB_ENDSCROLL) << 0 << 2;
    }

    void scrolling() {
        QFETCH(int, start);
        QFETCH(int, code);
        QFETCH(int, thumb);
        Grid(10, 2, 2, 0, start);
        SendMessage(group_, WM_VSCROLL, static_cast<WPARAM>(code), MAKELPARAM(thumb, 0));
        QFETCH(int, top);
        QCOMPARE(int(g.group.topRow), top);
        QCOMPARE(GetScrollPos(group_, SB_VERT), top);
        VerifyPositions(kTenInTwo[top]);
    }

    // The bar itself: its arrows and pages reach the window, and a dragged
    // thumb moves the items only when it is released.
    void scrollBarDrivesTheGrid() {
        Grid(10, 2, 2);
        auto* bar = W(group_)->findChild<QScrollBar*>();
        QVERIFY(bar && bar->isVisible());
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(int(g.group.topRow), 1);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(int(g.group.topRow), 2);
        QCOMPARE(bar->value(), 2);
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(int(g.group.topRow), 2);
        QCOMPARE(bar->value(), 2);

        const QRect before = W(g.items[0])->geometry();
        bar->setSliderDown(true);
        bar->setSliderPosition(4);
        QCoreApplication::processEvents();
        QCOMPARE(int(g.group.topRow), 2);
        QCOMPARE(W(g.items[0])->geometry(), before);
        bar->setSliderDown(false);
        QCOMPARE(int(g.group.topRow), 4);
        QCOMPARE(bar->value(), 4);
        VerifyPositions(kTenInTwo[4]);
    }

    // One notch is a delta of 120, negative for down, and moves one row. In the last case the 5
    // rows fit in 6 cells, so there is no range to scroll through.
    void wheel_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("overBar");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("top");
        QTest::newRow("down over an item") << 2.0 << false << -120 << 1;
        QTest::newRow("two notches") << 2.0 << false << -240 << 2;
        QTest::newRow("up at the top") << 2.0 << false << 120 << 0;
        QTest::newRow("down over the bar") << 2.0 << true << -120 << 1;
        QTest::newRow("nothing to scroll") << 6.0 << false << -120 << 0;
    }

    void wheel() {
        QFETCH(double, height);
        QFETCH(bool, overBar);
        QFETCH(int, delta);
        Grid(10, 2, height);
        QWidget* target = overBar ? static_cast<QWidget*>(W(group_)->findChild<QScrollBar*>()) : W(g.items[0]);
        const QPointF at(5, 5);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        Pump();
        QFETCH(int, top);
        QCOMPARE(int(g.group.topRow), top);
        VerifyPositions(kTenInTwo[top]);
    }

    void keyboard_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("topAfter");
        // 5 items, 2 columns, 2 rows in view: 0 1 / 2 3 / 4
        QTest::newRow("left") << 3 << 0 << IDM_LEFT << 2 << 0;
        QTest::newRow("left on the first column") << 2 << 0 << IDM_LEFT << 2 << 0;
        QTest::newRow("right") << 2 << 0 << IDM_RIGHT << 3 << 0;
        QTest::newRow("right on the last column") << 1 << 0 << IDM_RIGHT << 1 << 0;
        // Slot 4 is alone in its row; the cell to its right would be slot 5, which does not exist,
        // so nothing moves.
        QTest::newRow("right from the last item") << 4 << 1 << IDM_RIGHT << 4 << 1;
        QTest::newRow("down") << 1 << 0 << IDM_DOWN << 3 << 0;
        // Slot 4 is in row 2, below the two rows in view, so the top row has to become 1.
        QTest::newRow("down into the hidden row scrolls") << 2 << 0 << IDM_DOWN << 4 << 1;
        QTest::newRow("down with no item below") << 3 << 1 << IDM_DOWN << 3 << 1;
        QTest::newRow("up") << 3 << 0 << IDM_UP << 1 << 0;
        QTest::newRow("up above the view scrolls") << 2 << 1 << IDM_UP << 0 << 0;
        QTest::newRow("up on the first row") << 1 << 0 << IDM_UP << 1 << 0;
    }

    void keyboard() {
        QFETCH(int, from);
        QFETCH(int, top);
        QFETCH(int, command);
        Grid(5, 2, 2, from, top);
        SetFocus(g.items[from]);
        Pump();
        QCOMPARE(int(g.group.selection), from);
        QCOMPARE(int(g.group.topRow), top);
        // As the accelerator table sends it.
        SendMessage(group_, WM_COMMAND, static_cast<WPARAM>(command), MAKELONG(0, 1));
        Pump();
        QFETCH(int, to);
        QCOMPARE(GetFocus(), g.items[to]);
        QCOMPARE(int(g.group.selection), to);
        QFETCH(int, topAfter);
        QCOMPARE(int(g.group.topRow), topAfter);
        VerifyPositions(kFiveInTwo[topAfter]);
    }

    // A click on an item in the partly shown bottom row scrolls one row and
    // the pointer moves up with the item; a focused item above the view
    // scrolls nothing.
    void focusReportScrollsAndMovesThePointer() {
        Grid(5, 2, 2.5);
        QCOMPARE(int(g.group.visibleRows), 2);
        QWidget* item = W(g.items[4]);
        // With 2.5 rows in view, slot 4 in row 2 starts at two cell heights and only its upper
        // half shows. After the scroll it stands at one cell height, and the pointer must have
        // risen by exactly one cell to stay on the same point of the item.
        QCOMPARE(item->y(), 2 * g.cellHeight);
        const QPoint press(10, 10);
        const QPoint global = item->mapToGlobal(press);
        QTest::mousePress(item, Qt::LeftButton, Qt::NoModifier, press);
        Pump();
        QCOMPARE(int(g.group.selection), 4);
        QCOMPARE(int(g.group.topRow), 1);
        QCOMPARE(item->y(), g.cellHeight);
        POINT cursor;
        GetCursorPos(&cursor);
        QCOMPARE(QPoint(cursor.x, cursor.y), global - QPoint(0, g.cellHeight));
        QCOMPARE(item->mapFromGlobal(QPoint(cursor.x, cursor.y)), press);
        QTest::mouseRelease(item, Qt::LeftButton, Qt::NoModifier, press);
        Pump();

        // Slot 0 is in row 0, above the top row 1. The selection follows the focus but the view
        // stays, unlike IDM_UP in keyboard(), which does scroll up.
        SetFocus(g.items[0]);
        Pump();
        QCOMPARE(int(g.group.selection), 0);
        QCOMPARE(int(g.group.topRow), 1);
    }

    // The first press on the partly shown bottom row scrolls the item up
    // and the pointer with it (X11 reports that as a move, which starts no
    // drag); a second press that lands on the same item there in time is
    // the double-click that opens it.
    void doubleClickOnThePartlyShownRow_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("followItem");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("opens");
        // The limit is read from the system, so the gaps fall on either side of it whatever it is
        // set to. They run from the first press to the second.
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QTest::newRow("on the item in its new place") << 4 << true << interval / 2 << 1;
        QTest::newRow("where the item stood") << 4 << false << interval / 2 << 0;
        QTest::newRow("too late") << 4 << true << interval + 1 << 0;
        QTest::newRow("in a whole row") << 0 << true << interval / 2 << 1;
    }

    void doubleClickOnThePartlyShownRow() {
        QFETCH(int, slot);
        QFETCH(bool, followItem);
        QFETCH(int, gap);
        Grid(5, 2, 2.5);
        QWidget* item = W(g.items[slot]);
        const QPoint first = item->mapToGlobal(QPoint(10, 10));
        // Time stamps after every one that QTest has used.
        quint64 time = static_cast<quint64>(QTest::lastMouseTimestamp) + 10000;
        StartMessageRecording();
        SystemMouse(item, first, QEvent::MouseButtonPress, time);
        QCOMPARE(int(g.group.topRow), slot == 4 ? 1 : 0);
        POINT cursor;
        GetCursorPos(&cursor);
        const QPoint pointer(cursor.x, cursor.y);
        QCOMPARE(item->mapFromGlobal(pointer), QPoint(10, 10));
        SystemMouse(item, pointer, QEvent::MouseMove, time + 10);
        // A drag hides its item, as Drag() checks, so a visible item shows that the move started
        // none.
        QVERIFY(item->isVisible());
        SystemMouse(item, pointer, QEvent::MouseButtonRelease, time + 20);
        const QPoint second = followItem ? pointer : first;
        SystemMouse(item, second, QEvent::MouseButtonPress, time + gap);
        SystemMouse(item, second, QEvent::MouseButtonRelease, time + gap + 20);
        // Moves QTest's own clock past these hand-made time stamps, so that its later events do
        // not seem older than the ones sent here.
        QTest::lastMouseTimestamp = static_cast<int>(time + gap + 1000);
        const std::vector<RecordedMessage> seen = StopMessageRecording();
        QTEST(Posted(seen, group_, ITEMN_OPEN), "opens");
        QCOMPARE(int(g.group.topRow), slot == 4 ? 1 : 0);
        QCOMPARE(int(g.group.selection), slot);
    }

    void focusFromAStrangerIsIgnored() {
        Grid(3, 3, 2, 1);
        auto* record = new ProgramItem{};
        // This window never goes through AppendItem, so it has a valid handle but no slot in the
        // table. Both notifications must then leave the selection and the order as they are.
        HWND stranger = CreateItemWindow(group_, record);
        PostMessage(group_, WM_COMMAND, 0, MAKELONG(stranger.value, ITEMN_FOCUS));
        PostMessage(group_, WM_COMMAND, 0, MAKELONG(stranger.value, ITEMN_DROP));
        Pump();
        QCOMPARE(int(g.group.selection), 1);
        QCOMPARE(Order(), QStringLiteral("0 1 2"));
    }

    // The slot is (top + row) * columns + column of the cell under the pointer, and the items
    // between the old and new place shift by one. From slot 0 to (1.5, 1.5) with top 0 gives 1 * 2
    // + 1 = 3, hence "1 2 3 0 4".
    void drops_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("from");
        QTest::addColumn<double>("x");  // in cells, in the client area
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("at");
        // 5 items, 2 columns in a client area 2.5 cells wide, 2 rows in view.
        QTest::newRow("onto an earlier cell") << 0 << 3 << 0.5 << 0.5 << "3 0 1 2 4" << 0;
        QTest::newRow("onto a later cell") << 0 << 0 << 1.5 << 1.5 << "1 2 3 0 4" << 3;
        QTest::newRow("onto its own cell") << 0 << 2 << 0.5 << 1.5 << "0 1 2 3 4" << 2;
        // The strip right of the last column counts as column 2, so row 0 gives slot 0 * 2 + 2 =
        // 2, the first cell of the next row.
        QTest::newRow("right-hand strip: next row's first cell") << 0 << 0 << 2.2 << 0.5 << "1 2 0 3 4" << 2;
        QTest::newRow("right-hand strip, earlier row") << 0 << 3 << 2.2 << 0.5 << "0 1 3 2 4" << 2;
        // Row 1 of the view is row 2 of the grid, so the cell would be slot 2 * 2 + 1 = 5. That is
        // past the end, and the item takes the last slot, 4.
        QTest::newRow("below the last item: last place") << 1 << 1 << 1.5 << 1.5 << "0 2 3 4 1" << 4;
        QTest::newRow("scrolled view") << 1 << 4 << 1.5 << 0.5 << "0 1 2 4 3" << 3;
        // Out of the window the drag is the desktop's; given up, it leaves
        // the item where it was.
        QTest::newRow("left of the window") << 0 << 3 << -0.5 << 0.5 << "0 1 2 3 4" << 3;
        // The client area is only 2.5 cells wide, so 3.0 is outside it, whereas 2.2 above still
        // falls in the strip.
        QTest::newRow("right of the window") << 0 << 0 << 3.0 << 0.5 << "0 1 2 3 4" << 0;
        QTest::newRow("below the window") << 0 << 0 << 0.5 << 2.5 << "0 1 2 3 4" << 0;
        QTest::newRow("above the grid") << 0 << 3 << 0.5 << -0.3 << "0 1 2 3 4" << 3;
    }

    void drops() {
        QFETCH(int, top);
        QFETCH(int, from);
        QFETCH(double, x);
        QFETCH(double, y);
        Grid(5, 2.5, 2, from, top);
        HWND dragged = g.items[from];
        g.itemsChangedUnsaved = false;
        Drag(from, QPoint(static_cast<int>(x * g.cellWidth), static_cast<int>(y * g.cellHeight)));
        QTEST(Order(), "order");
        QFETCH(int, at);
        QCOMPARE(g.items[at], dragged);
        // A move leaves `modified` alone, but a reload must not lose it.
        QCOMPARE(g.itemsChangedUnsaved, at != from);
        QVERIFY(IsWindowVisible(dragged));
        QCOMPARE(GetFocus(), dragged);
        QCOMPARE(int(g.group.selection), at);
        QCOMPARE(int(g.group.topRow), top);
        VerifyPositions(kFiveInTwo[top]);
    }

    // A request is refused once count + n reaches 64. 63 + 0 and 62 + 1 pass, while 64 + 0, 63 + 1
    // and 60 + 4 do not.
    void capacity_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("refused");
        QTest::newRow("63 items, one more") << 63 << 0 << false;
        QTest::newRow("64 items, one more") << 64 << 0 << true;
        QTest::newRow("63 items, a dropped file") << 63 << 1 << true;
        QTest::newRow("62 items, a dropped file") << 62 << 1 << false;
        QTest::newRow("60 items, four dropped files") << 60 << 4 << true;
        QTest::newRow("empty group, n 0") << 0 << 0 << false;
        QTest::newRow("empty group, n 1") << 0 << 1 << false;
    }

    void capacity() {
        QFETCH(int, count);
        QFETCH(int, n);
        QFETCH(bool, refused);
        // Only the number is set, and no item windows stand behind it. It must be back at 0 before
        // messages run again, since a layout would otherwise use slots that hold no live items.
        g.group.count = static_cast<short>(count);
        g_boxes = 0;
        SetMessageBoxHook(BoxHook);
        QCOMPARE(CheckCapacity(group_, n), refused);
        SetMessageBoxHook(nullptr);
        QCOMPARE(g_boxes, refused ? 1 : 0);
        if (refused)
            QCOMPARE(QString::fromStdString(g_boxText),
                     QStringLiteral("Quorlane|Too many items|%1").arg(MB_ICONEXCLAMATION));
        g.group.count = 0;
    }

    // A full table takes no more, whatever a caller forgot to check.
    void fullTableTakesNoMore() {
        AddItems(kMaxItems);
        QCOMPARE(int(g.group.count), kMaxItems);
        auto* record = new ProgramItem{};
        HWND extra = CreateItemWindow(group_, record);
        // CheckCapacity is left out on purpose: AppendItem has to refuse by itself, with -1 and an
        // unchanged count.
        QCOMPARE(AppendItem(extra), -1);
        QCOMPARE(int(g.group.count), kMaxItems);
    }

    // The window is never smaller than one cell with its menu bar and bar.
    void minimumTrackingSize() {
        MINMAXINFO mmi;
        // Arbitrary values that must come back unchanged, showing that the handler fills in only
        // the minimum tracking size.
        mmi.ptMaxSize = POINT{11, 12};
        mmi.ptMaxTrackSize = POINT{13, 14};
        SendMessage(group_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        QCOMPARE(mmi.ptMinTrackSize.x, g.cellWidth + GetSystemMetrics(SM_CXVSCROLL));
        QCOMPARE(mmi.ptMinTrackSize.y, g.cellHeight + GetSystemMetrics(SM_CYMENU));
        QCOMPARE(mmi.ptMaxSize, (POINT{11, 12}));
        QCOMPARE(mmi.ptMaxTrackSize, (POINT{13, 14}));

        AddItems(3);
        RelayoutAndFocus(0, false);
        // Asks for a size far below the minimum, to see that the limit holds for a real resize and
        // not only in the message's answer.
        W(group_)->resize(1, 1);
        QCoreApplication::processEvents();
        RECT rc;
        GetClientRect(group_, &rc);
        QVERIFY2(rc.right >= g.cellWidth && rc.bottom >= g.cellHeight,
                 qPrintable(QStringLiteral("client %1 x %2").arg(rc.right).arg(rc.bottom)));
        QCOMPARE(int(g.group.columns), 1);
        QVERIFY(IsWindowVisible(g.items[0]));
    }

    // A layout moves every item in one batch, so the grid repaints once:
    // each item in view is painted exactly once.
    void oneRepaintPerLayout() {
        struct PaintCounter : QObject {
            std::map<QObject*, int> paints;
            bool eventFilter(QObject* watched, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    ++paints[watched];
                return false;
            }
        } counter;
        Grid(12, 3, 3);
        QCOMPARE(ScrollMax(group_), 3);
        Pump();
        for (int i = 0; i < g.group.count; ++i)
            W(g.items[i])->installEventFilter(&counter);
        const QRect client = Client(group_)->rect();
        auto inView = [&](int i) { return W(g.items[i])->geometry().intersects(client); };
        auto allPainted = [&] {
            for (int i = 0; i < g.group.count; ++i)
                if (inView(i) && !counter.paints.count(W(g.items[i])))
                    return false;
            return true;
        };
        // A line down; then a relayout on the first item, which brings it
        // back into view; then one on the last.
        const struct {
            void (*layout)(HWND);
            const char* cells;
        } layouts[] = {
            {[](HWND w) { SendMessage(w, WM_VSCROLL, SB_LINEDOWN, 0); },
             "0,-1 1,-1 2,-1 0,0 1,0 2,0 0,1 1,1 2,1 0,2 1,2 2,2"},
            {[](HWND) { RelayoutAndFocus(0, false); }, "0,0 1,0 2,0 0,1 1,1 2,1 0,2 1,2 2,2 0,3 1,3 2,3"},
            // A relayout on the last item (files dropped at the end) scrolls
            // its row into view.
            {[](HWND) { RelayoutAndFocus(11, false); }, "0,-1 1,-1 2,-1 0,0 1,0 2,0 0,1 1,1 2,1 0,2 1,2 2,2"},
        };
        for (const auto& step : layouts) {
            counter.paints.clear();
            step.layout(group_);
            QTRY_VERIFY(allPainted());
            Pump();
            for (int i = 0; i < g.group.count; ++i)
                QCOMPARE(counter.paints[W(g.items[i])], inView(i) ? 1 : 0);
            VerifyPositions(step.cells);
        }
    }
};

QORN_TEST_MAIN(GridTest)
#include "grid_test.moc"
