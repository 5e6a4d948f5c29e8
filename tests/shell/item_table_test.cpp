// The ItemTable's own operations, which the grid, the item commands, the
// copy dialogs and the group file's load all go through. Slots hold plain
// handles where no window is needed; clearing destroys real ones.
#include <QtTest>

#include "platform/window/window.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "tests/support/test_main.h"

using namespace qorn;
using namespace platform;

namespace {

// A table of count items named 1, 2, ... in their slots, with the selection.
void FillTable(int count, int selection) {
    // Starting from reset globals keeps handles of an earlier fill out of the slots past count,
    // which some tests look at.
    ResetGlobals();
    // Slot i gets the handle i + 1, so that 0 stays free to mean an empty slot.
    for (int i = 0; i < count; ++i)
        g.items[i] = HWND(static_cast<WORD>(i + 1));
    g.group.count = static_cast<short>(count);
    // The selection is stored unchecked, so a test can also set one that names no item, such as 3
    // in a table of 3.
    g.group.selection = static_cast<short>(selection);
}

constexpr const char* kPlainClass = "QornItemTableTest";

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The table as the names of its items, in slot order.
QList<int> Order() {
    // Only slots below count are read; a handle left behind past count does not show up here and
    // needs a check of its own.
    QList<int> order;
    for (int i = 0; i < g.group.count; ++i)
        order << g.items[i].value;
    return order;
}

}  // namespace

// Qt Test runs the private slots: initTestCase once at the start, cleanup after each test function
// and each data row. A slot ending in _data supplies the rows for its namesake.
class ItemTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        WNDCLASS wc;
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = GetInstance();
        wc.lpszClassName = kPlainClass;
        QVERIFY(RegisterClass(&wc));
    }

    // The table is global, so without this the plain handles would still be in it when the next
    // test starts.
    void cleanup() { ResetGlobals(); }

    void findsOnlyTheSlotsInUse() {
        FillTable(3, 0);
        QCOMPARE(IndexOfItem(HWND(WORD(3))), 2);
        QCOMPARE(IndexOfItem(HWND(WORD(9))), -1);
        // A slot past count still holding a handle holds no item.
        g.items[3] = HWND(WORD(4));
        QCOMPARE(IndexOfItem(HWND(WORD(4))), -1);
    }

    void selectionNamesAnItemOrNone_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selection");
        QTest::addColumn<int>("selected");  // the name of the selected item, 0 for none

        QTest::newRow("none") << 3 << -1 << 0;
        QTest::newRow("the first") << 3 << 0 << 1;
        QTest::newRow("the last") << 3 << 2 << 3;
        // With 3 items the last index is 2, so 3 is the nearest index that must count as no
        // selection.
        QTest::newRow("past the last") << 3 << 3 << 0;
        QTest::newRow("an empty table") << 0 << 0 << 0;
    }
    void selectionNamesAnItemOrNone() {
        QFETCH(int, count);
        QFETCH(int, selection);
        QFETCH(int, selected);
        FillTable(count, selection);
        QCOMPARE(HasSelection(), selected != 0);
        QCOMPARE(int(SelectedItem().value), selected);
    }

    void appendsUpToTheLastSlot() {
        // One slot is left free: the first append fills it and returns its index, the second finds
        // the table full. The names 1 to kMaxItems - 1 are in use, so 101 has to lie above them
        // for the last check to hold.
        FillTable(kMaxItems - 1, 0);
        QCOMPARE(AppendItem(HWND(WORD(100))), kMaxItems - 1);
        QCOMPARE(int(g.group.count), kMaxItems);
        QCOMPARE(AppendItem(HWND(WORD(101))), -1);
        QCOMPARE(int(g.group.count), kMaxItems);
        QCOMPARE(IndexOfItem(HWND(WORD(101))), -1);
    }

    void removesAndTheSelectionFollows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selection");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("selectionAfter");

        // Taking name 2 out of slot 1 moves 3 and 4 down by one; the selection stays at 1, which
        // now holds name 3.
        QTest::newRow("the selected middle: the next takes its index") << 4 << 1 << 1 << QList<int>{1, 3, 4} << 1;
        QTest::newRow("the selected last: the one before") << 4 << 3 << 3 << QList<int>{1, 2, 3} << 2;
        QTest::newRow("another one: the selection keeps its index") << 4 << 0 << 2 << QList<int>{1, 2, 4} << 0;
        QTest::newRow("the only one: nothing selected") << 1 << 0 << 0 << QList<int>{} << -1;
        QTest::newRow("a slot not in use: nothing") << 2 << 0 << 2 << QList<int>{1, 2} << 0;
    }
    void removesAndTheSelectionFollows() {
        QFETCH(int, count);
        QFETCH(int, selection);
        QFETCH(int, removed);
        QFETCH(QList<int>, order);
        QFETCH(int, selectionAfter);
        FillTable(count, selection);
        RemoveItem(removed);
        QCOMPARE(Order(), order);
        QCOMPARE(int(g.group.selection), selectionAfter);
        // Going from 4 items to 3, this looks at slot 3, which held a handle before the others
        // moved down.
        QVERIFY(!g.items[g.group.count]);  // the freed slot holds nothing
    }

    void movesBetweenSlots_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<bool>("moved");

        // The target is the slot in the finished order: name 2 leaves slot 1, 3 and 4 move down,
        // and it lands in slot 3.
        QTest::newRow("forward") << 1 << 3 << QList<int>{1, 3, 4, 2, 5} << true;
        QTest::newRow("back") << 3 << 0 << QList<int>{4, 1, 2, 3, 5} << true;
        QTest::newRow("onto itself") << 2 << 2 << QList<int>{1, 2, 3, 4, 5} << false;
        QTest::newRow("past the last: the last") << 0 << 9 << QList<int>{2, 3, 4, 5, 1} << true;
        QTest::newRow("before the first: the first") << 2 << -1 << QList<int>{3, 1, 2, 4, 5} << true;
        // The target 7 is brought back to 4, the slot the item already has, so the result is false
        // just as for a move onto itself.
        QTest::newRow("the last past the last: nothing") << 4 << 7 << QList<int>{1, 2, 3, 4, 5} << false;
        QTest::newRow("from a slot not in use: nothing") << 5 << 0 << QList<int>{1, 2, 3, 4, 5} << false;
    }
    void movesBetweenSlots() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, order);
        QFETCH(bool, moved);
        FillTable(5, 0);
        QCOMPARE(MoveItem(from, to), moved);
        QCOMPARE(Order(), order);
    }

    void clearingDestroysTheItemWindows() {
        ResetGlobals();
        HWND parent = CreateWindow(kPlainClass, "group", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, HWND(), nullptr,
                                   GetInstance(), nullptr);
        QVERIFY(parent);
        QList<HWND> windows;
        for (int i = 0; i < 3; ++i) {
            windows << CreateWindow(kPlainClass, "item", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr,
                                    GetInstance(), nullptr);
            QVERIFY(windows.back());
            QCOMPARE(AppendItem(windows.back()), i);
        }
        // A selection on a real item makes the -1 below show that clearing resets it.
        g.group.selection = 1;
        ClearItems();
        QCOMPARE(int(g.group.count), 0);
        QCOMPARE(int(g.group.selection), -1);
        // The handles come from the test's own list, because the table's slots are empty by now.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!IsWindow(windows[i]));
            QVERIFY(!g.items[i]);
        }
        DestroyWindow(parent);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output is included after it.
QORN_TEST_MAIN(ItemTableTest)
#include "item_table_test.moc"
