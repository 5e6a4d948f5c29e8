// Under a right-to-left language (LANG=he_IL.UTF-8) the windows run from
// the right: the layer's layout, the grid's cells, drops onto them, the
// arrow keys and the controls of a dialog are mirrored.
#include <QtTest>

#include <QGuiApplication>
#include <QPushButton>

#include "items/commands/drops.h"
#include "items/commands/item_transfer.h"
#include "items/window/item_window.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/grid.h"
#include "shell/window/start_up.h"
#include "tests/platform/dialog/modal_script.h"
#include "tests/support/test_main.h"

using namespace qorn;
using namespace platform;

namespace {

constexpr const char* kClass = "RightToLeftGroup";

LRESULT GroupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: return OnGridSize(hwnd, wParam, lParam);
    case WM_VSCROLL: return OnVScroll(hwnd, wParam, lParam);
    case WM_COMMAND: {
        const HWND item(LOWORD(static_cast<std::uintptr_t>(lParam)));
        switch (HIWORD(static_cast<std::uintptr_t>(lParam))) {
        case 0:
        case 1: NavigateCommand(hwnd, LOWORD(wParam)); break;
        case ITEMN_FOCUS: OnItemFocus(item); break;
        case ITEMN_DROP: OnItemDrop(item); break;
        default: break;
        }
        return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

QWidget* W(HWND hwnd) { return detail::WidgetOf(hwnd); }

QString Order() {
    QStringList out;
    for (int i = 0; i < g.group.count; ++i)
        out << QString::fromStdString(GetWindowTextString(g.items[i]));
    return out.join(' ');
}

BOOL PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

}  // namespace

class RightToLeftTest : public QObject {
    Q_OBJECT

    HWND group_;

    void Pump() { PumpPendingMessages(); }

    // Five items in a client area 2.5 cells wide and 2 high: two columns,
    // and a strip of half a cell left of the last one.
    void FiveItems() {
        for (int i = 0; i < 5; ++i) {
            auto* record = new ProgramItem{};
            SetItemDesc(record, std::to_string(i));
            HWND item = CreateItemWindow(group_, record);
            QVERIFY(item);
            AppendItem(item);
        }
        QWidget* frame = W(group_);
        RECT rc;
        for (int i = 0; i < 6; ++i) {
            GetClientRect(group_, &rc);
            if (rc.right == g.cellWidth * 5 / 2 && rc.bottom == 2 * g.cellHeight)
                break;
            frame->resize(frame->width() + g.cellWidth * 5 / 2 - rc.right, frame->height() + 2 * g.cellHeight - rc.bottom);
            QCoreApplication::processEvents();
        }
        GetClientRect(group_, &rc);
        QCOMPARE(QSize(rc.right, rc.bottom), QSize(g.cellWidth * 5 / 2, 2 * g.cellHeight));
        RelayoutAndFocus(0, true);
        Pump();
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        DWORD layout = 0;
        QVERIFY(GetProcessDefaultLayout(&layout));
        QCOMPARE(layout & LAYOUT_RTL, LAYOUT_RTL);
        SetResources(&ProgramResources());
        ResetGlobals();
        g.instance = GetInstance();
        SetUpCellMetrics();
        QVERIFY(RegisterItemWindowClass(g.instance));
        WNDCLASS wc;
        wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = GroupProc;
        wc.hInstance = g.instance;
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        wc.lpszClassName = kClass;
        QVERIFY(RegisterClass(&wc));
    }

    void init() {
        g.group.count = 0;
        g.group.selection = -1;
        g.group.topRow = 0;
        g.lastItemId = -1;
        group_ = CreateWindow(kClass, "Grid", WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW | WS_VSCROLL, 30, 30,
                              3 * g.cellWidth, 3 * g.cellHeight, HWND(), nullptr, g.instance, nullptr);
        QVERIFY(group_);
        g.groupWindow = group_;
        ShowWindow(group_, SW_SHOW);
        QVERIFY(QTest::qWaitForWindowExposed(W(group_)));
        FiveItems();
    }

    void cleanup() {
        ReleaseCapture();
        DestroyWindow(group_);
        g.group.count = 0;
        Pump();
    }

    // Slot 0 stands at the right edge; a row fills towards the left.
    void cellsRunFromTheRight() {
        // Left edges in cells from the client area's left, slot 0 first.
        const double left[] = {1.5, 0.5, 1.5, 0.5, 1.5};
        const int row[] = {0, 0, 1, 1, 2};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(W(g.items[i])->geometry(), QRect(static_cast<int>(left[i] * g.cellWidth), row[i] * g.cellHeight,
                                                      g.cellWidth, g.cellHeight));
    }

    void drops_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<double>("x");  // in cells, from the client area's left
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("order");
        QTest::newRow("onto the first cell, at the right") << 3 << 2.0 << 0.5 << "3 0 1 2 4";
        QTest::newRow("onto a later cell, left of it") << 0 << 1.0 << 1.5 << "1 2 3 0 4";
        QTest::newRow("left-hand strip: next row's first cell") << 0 << 0.2 << 0.5 << "1 2 0 3 4";
        QTest::newRow("outside the window, at its right") << 0 << 3.0 << 0.5 << "0 1 2 3 4";
    }

    void drops() {
        QFETCH(int, from);
        QFETCH(double, x);
        QFETCH(double, y);
        const QPoint at(static_cast<int>(x * g.cellWidth), static_cast<int>(y * g.cellHeight));
        QWidget* client = detail::ClientWidgetOf(group_);
        QTest::mousePress(W(g.items[from]), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        Pump();
        QTest::mouseMove(client, at - QPoint(1, 1));
        Pump();
        QTest::mouseMove(client, at);
        Pump();
        QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
        QTEST(Order(), "order");
    }

    // An item dragged over the mirrored grid goes to the cell under the
    // pointer, the strip left of the last column being the next row's
    // first cell; the bar that marks it stands at the cell's right edge,
    // where the item before it is.
    void draggedItemMarksTheMirroredCell_data() {
        QTest::addColumn<double>("x");  // cells from the client's right edge
        QTest::addColumn<double>("y");  // cells from its top
        QTest::addColumn<int>("slot");
        QTest::newRow("rightmost cell") << 0.5 << 0.5 << 0;
        QTest::newRow("second column") << 1.5 << 0.5 << 1;
        QTest::newRow("the strip at the left") << 2.3 << 0.5 << 2;
        QTest::newRow("past the last item") << 1.5 << 2.5 << 5;
    }
    void draggedItemMarksTheMirroredCell() {
        QFETCH(double, x);
        QFETCH(double, y);
        RECT rc;
        GetClientRect(group_, &rc);
        DropObject contents;
        contents.formats = {ItemClipboardFormat()};
        contents.point = POINT{rc.right - static_cast<int>(x * g.cellWidth), static_cast<int>(y * g.cellHeight)};
        HDROP drop = detail::CreateDrop(contents);
        QCOMPARE(OnDragOver(group_, reinterpret_cast<WPARAM>(drop), MAKELONG(0, DROPEFFECT_COPY | DROPEFFECT_MOVE)),
                 LRESULT(DROPEFFECT_MOVE));
        DragFinish(drop);
        QTEST(g.dropSlot, "slot");
        QCOMPARE(DropMarkLeft(), g.cellWidth - kDropMarkWidth);
        OnDragLeave(group_);
        QCOMPARE(g.dropSlot, -1);
    }

    // The arrow keys go the way they point on the screen.
    void arrowKeysFollowTheScreen() {
        SetFocus(g.items[0]);
        Pump();
        NavigateCommand(group_, IDM_LEFT);
        Pump();
        QCOMPARE(GetFocus(), g.items[1]);
        NavigateCommand(group_, IDM_LEFT);
        Pump();
        QCOMPARE(GetFocus(), g.items[1]);  // the row's left end
        NavigateCommand(group_, IDM_RIGHT);
        Pump();
        QCOMPARE(GetFocus(), g.items[0]);
    }

    // The About box's OK stands left of Help in English; here, right of it.
    void dialogControlsAreMirrored() {
        int okX = -1, helpX = -1;
        qorn_test::RunModal([&] { return DialogBoxParam(GetInstance(), DLG_ABOUT, group_, PlainDialogProc, 0); },
                            [&](HWND dialog) {
                                for (HWND c : GetChildWindows(dialog)) {
                                    if (!qobject_cast<QPushButton*>(W(c)))
                                        continue;
                                    (GetDlgCtrlID(c) == IDOK ? okX : helpX) = W(c)->x();
                                }
                                EndDialog(dialog, 0);
                            });
        QVERIFY(okX >= 0 && helpX >= 0);
        QVERIFY2(okX > helpX, qPrintable(QStringLiteral("OK at %1, Help at %2").arg(okX).arg(helpX)));
    }
};

QORN_TEST_MAIN(RightToLeftTest)
#include "right_to_left_test.moc"
