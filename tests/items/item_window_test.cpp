// The item window through the real window layer: mouse and key input from
// Qt, the notifications it posts to its group window as recorded tables,
// the drag gesture's state, the popup menu, painting and default captions.
#include <QtTest>

#include <QMenu>
#include <QTimer>
#include <QToolTip>

#include "items/window/item_window.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_hooks.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/resource_ids.h"
#include "shell/state/group_state.h"
#include "shell/window/start_up.h"
#include "tests/support/message_sequence.h"
#include "tests/support/test_main.h"

using namespace qorn;
using namespace platform;

namespace {

// Drives item windows with synthetic mouse and key input and checks what they post to their group
// window. Each test gets a fresh group window with two items, first_ and second_. Run plays a
// script of input steps while the window layer records messages, and Posted compares the record
// with a list of short names through Notified. A popup menu is answered by a PopupAnswer timer,
// which has to be armed before the input that opens the menu. The remaining tests read the item's
// record, its painting and its tooltip directly.
constexpr const char* kGroupTestClass = "ItemTestGroup";

// The group window here only receives: the layer records what reaches it.
LRESULT GroupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Nothing here acts on a notification: a posted DELETE or OPEN is recorded and has no further
    // effect, so the item is still there to be inspected afterwards.
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int CodeOfName(const QString& name) {
    static const QHash<QString, int> kCodes{{"OPEN", ITEMN_OPEN},   {"PROPERTIES", ITEMN_PROPERTIES},
                                            {"FOCUS", ITEMN_FOCUS}, {"DROP", ITEMN_DROP},
                                            {"DELETE", ITEMN_DELETE}, {"DRAGOUT", ITEMN_DRAGOUT}};
    // An unknown name gives -1, which Notified narrows to the code 0xFFFF. A misspelt name in a
    // table therefore becomes an expected row of its own and is not skipped.
    return kCodes.value(name, -1);
}

// The group window's own commands that the item passes on, as its menu
// would send them.
int CommandOfName(const QString& name) {
    // Looked up before the notification names. The -1 for a name that is not here tells Notified
    // to treat it as a notification.
    static const QHash<QString, int> kCommands{{"CUT", IDM_CUT}, {"COPY", IDM_COPY}, {"PASTE", IDM_PASTE}};
    return kCommands.value(name, -1);
}

// Whether the notifications that reached the group window, in delivery
// order, are those named ("FOCUS OPEN"), each posted by `item` with its own
// window and id; a command's name stands for that command.
bool Notified(HWND group, HWND item, const std::vector<RecordedMessage>& seen, const QString& names) {
    std::vector<qorn_test::ExpectedMessage> rows;
    // Empty parts are skipped, so "" yields no rows at all. The tables use that for gestures that
    // must post nothing.
    for (const QString& name : names.split(' ', Qt::SkipEmptyParts)) {
        // The two kinds of row differ in their parameters. A command has its own id in wParam and
        // 0 in lParam, as from a menu. A notification has the item's control id in wParam, and in
        // lParam the item's window in the low word and the code in the high word.
        if (CommandOfName(name) > 0)
            rows.push_back({group, WM_COMMAND, WPARAM(CommandOfName(name)), 0, kPosted});
        else
            rows.push_back({group, WM_COMMAND, WPARAM(GetDlgCtrlID(item)),
                            MAKELONG(item.value, static_cast<WORD>(CodeOfName(name))), kPosted});
    }
    return qorn_test::ExpectSequence(seen, {group, {WM_COMMAND}}, rows);
}

QWidget* W(HWND hwnd) { return detail::WidgetOf(hwnd); }

HITEM NewRecord(const char* desc, const char* filespec = nullptr) {
    // The caller owns the record until CreateItemWindow succeeds with it. If that fails, the
    // caller still has to free it with FreeProgramItem, as the orphan in
    // creationGivesIdsAndOwnsTheRecord shows.
    auto* item = new ProgramItem{};
    SetItemDesc(item, desc ? desc : "");
    if (filespec)
        item->szFilespec = MakeItemString(filespec);
    return item;
}

// Answers the next popup menu while it lives: remembers its entries and
// picks one by its text (none: dismisses it), as the mouse or Escape would.
struct PopupAnswer {
    // Compared with the entry's full text, mnemonic sign included: Cut is chosen with "Cu&t", not
    // "Cut".
    QString choose;
    QStringList entries;
    bool shown = false;
    QPoint at;  // where the menu opened, on the screen
    QTimer poll;

    void Arm() {
        poll.setInterval(5);
        // The handler captures this, and the timer is a member, so the connection ends together
        // with the object. The object has to stay in scope while the input runs.
        QObject::connect(&poll, &QTimer::timeout, &poll, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // One armed object answers one menu. Stopping here keeps a further tick from appending
            // the entries a second time.
            poll.stop();
            shown = true;
            at = menu->pos();
            QAction* pick = nullptr;
            for (QAction* a : menu->actions()) {
                entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
                // Separators are excluded from the match, so an empty choice picks nothing and
                // leads to the Escape below.
                if (!a->isSeparator() && a->text() == choose)
                    pick = a;
            }
            if (pick)
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(pick).center());
            // Reached with the menu still open when nothing was picked. Without the Escape the
            // popup would stay up and the test could not go on.
            if (menu->isVisible())
                QTest::keyClick(menu, Qt::Key_Escape);
        });
        poll.start();
    }
};

}  // namespace

// Fixture with one group window and two neighbouring items. Gestures are aimed at first_; second_
// is there to take the focus or the capture away from it. Only the window classes and cell metrics
// are shared between tests, set up once in initTestCase.
class ItemWindowTest : public QObject {
    Q_OBJECT

    HWND group_;
    // Both are children of group_, which is the only window cleanup destroys.
    HWND first_, second_;

    void Pump() { PumpPendingMessages(); }

    // What a gesture posted, input given by a script of steps:
    // P press, R release, M move, D the double-click's second press,
    // K right press, k right release, E Alt+Enter, X Alt+X, F Shift+F10, A the Menu key, C another
    // window takes the capture, c the capture is released from outside.
    std::vector<RecordedMessage> Run(const QString& steps) {
        QWidget* item = W(first_);
        // Moves and releases go to the group's client area, because the item hides itself on the
        // first move of a drag. They reach the item through the capture it took on the press.
        QWidget* client = detail::ClientWidgetOf(group_);
        const QPoint inside(12, 12);
        // Spaces the moves of one script: the third M lands 9 right and 6 down of the press point.
        // The count starts again with each call, so Run("M") called twice sends the same point
        // twice.
        int moves = 0;
        // Each call records only its own steps. A FOCUS posted by Run("P") is therefore not in the
        // list that a later Run("R") returns.
        StartMessageRecording();
        for (QChar step : steps) {
            switch (step.toLatin1()) {
            case 'P': QTest::mousePress(item, Qt::LeftButton, Qt::NoModifier, inside); break;
            case 'R': QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, item->geometry().topLeft() + inside); break;
            case 'M':
                ++moves;
                QTest::mouseMove(client, item->geometry().topLeft() + inside + QPoint(3 * moves, 2 * moves));
                break;
            case 'D': {
                // Sent as a single event because the script supplies the other presses and
                // releases itself. QTest::mouseDClick would add presses of its own and upset the
                // expected sequence.
                QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(inside), QPointF(item->mapToGlobal(inside)),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(item, &dbl);
                break;
            }
            case 'K': QTest::mousePress(item, Qt::RightButton, Qt::NoModifier, inside); break;
            case 'k': QTest::mouseRelease(item, Qt::RightButton, Qt::NoModifier, inside); break;
            case 'E': QTest::keyClick(item, Qt::Key_Return, Qt::AltModifier); break;
            case 'X': QTest::keyClick(item, Qt::Key_X, Qt::AltModifier); break;
            case 'F': QTest::keyClick(item, Qt::Key_F10, Qt::ShiftModifier); break;
            case 'A': QTest::keyClick(item, Qt::Key_Menu); break;
            case 'C': SetCapture(second_); break;
            case 'c': ReleaseCapture(); break;
            }
            // Posted messages are handled after every step, so the next input meets the state the
            // last one left. A button pressed and not released stays down for the following call,
            // which the drag tests rely on.
            Pump();
        }
        return StopMessageRecording();
    }

    bool Posted(const std::vector<RecordedMessage>& seen, const QString& names) {
        return Notified(group_, first_, seen, names);
    }

private slots:
    void initTestCase() {
        ResetGlobals();
        g.instance = GetInstance();
        // Needed before init, which sizes the group window and places the items by the cell width
        // and height.
        SetUpCellMetrics();
        QVERIFY(RegisterItemWindowClass(g.instance));
        QVERIFY(!RegisterItemWindowClass(g.instance));  // once per process
        WNDCLASS wc;
        wc.lpfnWndProc = GroupProc;
        wc.hInstance = g.instance;
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        wc.lpszClassName = kGroupTestClass;
        QVERIFY(RegisterClass(&wc));
    }

    void init() {
        // The next id is one more than this, so first_ gets 0 and second_ gets 1 in every test.
        g.lastItemId = -1;
        // The items take the first two cells of the top row. The row below stays free for the
        // extra item of the tooltip test.
        group_ = CreateWindow(kGroupTestClass, "Items", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                              4 * g.cellWidth, 2 * g.cellHeight, HWND(), nullptr, g.instance, nullptr);
        QVERIFY(group_);
        g.groupWindow = group_;
        // Only first_ has a program file; second_ is created from a description alone.
        first_ = CreateItemWindow(group_, NewRecord("Notes", "/usr/bin/true"));
        second_ = CreateItemWindow(group_, NewRecord("Second"));
        QVERIFY(first_ && second_);
        MoveWindow(first_, 0, 0, g.cellWidth, g.cellHeight, TRUE);
        MoveWindow(second_, g.cellWidth, 0, g.cellWidth, g.cellHeight, TRUE);
        ShowWindow(group_, SW_SHOW);
        QVERIFY(QTest::qWaitForWindowExposed(W(group_)));
        // Tests start with no focus, so that a press on first_ posts FOCUS. Those that need a
        // focused item set it themselves.
        SetFocus(HWND());
        Pump();
    }

    void cleanup() {
        // A test can end, or fail, with the button down and the capture held. Both the capture and
        // any limit on the cursor are dropped before the windows go, so that nothing carries over
        // to the next test.
        ReleaseCapture();
        ClipCursor(nullptr);
        DestroyWindow(group_);
        Pump();
    }

    void creationGivesIdsAndOwnsTheRecord() {
        QCOMPARE(GetDlgCtrlID(first_), 0);
        QCOMPARE(GetDlgCtrlID(second_), 1);
        QCOMPARE(g.lastItemId, 1);
        HITEM item = ItemOfWindow(first_);
        QVERIFY(item);
        QVERIFY(item->hIcon || !item->szFilespec);
        QVERIFY(IsWindowVisible(first_));
        // After a group whose highest id is 7, the next item is 8.
        g.lastItemId = 7;
        HWND next = CreateItemWindow(group_, NewRecord("Next"));
        QCOMPARE(GetDlgCtrlID(next), 8);
        QCOMPARE(g.lastItemId, 8);
        // A failed creation leaves the id and the record with the caller.
        HITEM orphan = NewRecord("Orphan");
        // A null parent makes the creation fail.
        QCOMPARE(CreateItemWindow(HWND(), orphan), HWND());
        QCOMPARE(g.lastItemId, 8);
        QCOMPARE(QString::fromUtf8(orphan->szDesc), QStringLiteral("Orphan"));
        FreeProgramItem(orphan);
    }

    // Without a description the caption comes from the file name: the directory and the last
    // extension go, and the first letter is raised. D:\WINDOWS\NOTEPAD.EXE gives NOTEPAD, shown as
    // Notepad. Backslash, slash and a bare drive colon all end the directory part.
    void defaultCaption_data() {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("filespec");
        QTest::addColumn<QString>("caption");
        QTest::newRow("dos upper case") << "" << "D:\\WINDOWS\\NOTEPAD.EXE" << "Notepad";
        QTest::newRow("dos lower case") << "" << "d:\\tools\\myeditor.exe" << "Myeditor";
        QTest::newRow("no extension") << "" << "D:\\DATA\\README" << "Readme";
        QTest::newRow("drive, no directory") << "" << "C:notes.TXT" << "Notes";
        QTest::newRow("linux path") << "" << "/usr/bin/gnome-text-editor" << "Gnome-text-editor";
        QTest::newRow("last extension only") << "" << "/home/ann/backup.tar.gz" << "Backup.tar";
        QTest::newRow("hidden file keeps its dot") << "" << "/home/ann/.profile" << ".profile";
        QTest::newRow("bare name") << "" << "xterm" << "Xterm";
        QTest::newRow("non-ascii first letter") << "" << "/home/ann/été.sh" << "été";
        // The name has 34 characters, the alphabet and eight more, so the last four are lost and
        // the caption ends in "abcd".
        QTest::newRow("cut to 30 characters") << "" << "/opt/abcdefghijklmnopqrstuvwxyzabcdefgh" << "Abcdefghijklmnopqrstuvwxyzabcd";
        // Each é takes two bytes in UTF-8. Thirty of them are 60 bytes, so a limit counted in
        // bytes would leave a shorter caption and fail this row.
        QTest::newRow("cut counts characters") << "" << "/opt/" + QString(40, QChar(0xE9)) << QString(30, QChar(0xE9));
        QTest::newRow("description wins") << "My notes" << "D:\\DOCS\\NOTES.TXT" << "My notes";
        QTest::newRow("nothing to derive from") << "" << "" << "";
    }

    void defaultCaption() {
        QFETCH(QString, desc);
        QFETCH(QString, filespec);
        QFETCH(QString, caption);
        QByteArray file = filespec.toUtf8();
        // An empty column is passed as null, so the record has no program file at all rather than
        // an empty one.
        HITEM record = NewRecord(desc.toUtf8().constData(), file.isEmpty() ? nullptr : file.constData());
        HWND hwnd = CreateItemWindow(group_, record);
        QVERIFY(hwnd);
        QCOMPARE(QString::fromStdString(GetWindowTextString(hwnd)), caption);
        // The derived caption is also written back to the record, not just set as the window's
        // text.
        QCOMPARE(QString::fromUtf8(ItemOfWindow(hwnd)->szDesc), caption);
    }

    void notificationSequences_data() {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("posted");
        QTest::newRow("press and release") << false << "PR" << QString("FOCUS");
        QTest::newRow("press on the focused item") << true << "PR" << QString("");
        // The first press posts FOCUS, its release nothing, and the double-click OPEN. On an item
        // that already has the focus only OPEN remains.
        QTest::newRow("double-click an unfocused item") << false << "PRDR" << QString("FOCUS OPEN");
        QTest::newRow("double-click the focused item") << true << "PRDR" << QString("OPEN");
        QTest::newRow("press, move, release: a drop") << false << "PMR" << QString("FOCUS DROP");
        QTest::newRow("many moves, one drop") << true << "PMMMR" << QString("DROP");
        QTest::newRow("Alt+Enter") << true << "E" << QString("PROPERTIES");
        QTest::newRow("Alt with another key") << true << "X" << QString("");
        // While the left button is down the right one is ignored: no menu opens, and the gesture
        // goes on to its normal end.
        QTest::newRow("right click with the left button held") << false << "PKkR" << QString("FOCUS");
        QTest::newRow("right click while dragging") << true << "PMKkR" << QString("DROP");
        QTest::newRow("capture lost while pressed") << false << "PCR" << QString("FOCUS");
        // Losing the capture cancels the drag for good. The move and release after it find the
        // item idle, so no DROP is posted.
        QTest::newRow("capture lost while dragging") << true << "PMCMR" << QString("");
        QTest::newRow("capture released while dragging") << true << "PMcMR" << QString("");
    }

    void notificationSequences() {
        QFETCH(bool, focused);
        QFETCH(QString, steps);
        QFETCH(QString, posted);
        if (focused) {
            SetFocus(first_);
            Pump();
        }
        // No popup may open here; one that did is closed and reported.
        PopupAnswer watchdog;
        watchdog.Arm();
        QVERIFY(Posted(Run(steps), posted));
        QVERIFY(!watchdog.shown);
        // Every gesture ends Idle, with the item shown and nothing held.
        HITEM item = ItemOfWindow(first_);
        QCOMPARE(item->uDragState, 0u);
        QCOMPARE(item->hDragCursor, nullptr);
        QVERIFY(IsWindowVisible(first_));
        // Compared with first_ and not with null, since a script containing C hands the capture to
        // second_.
        QVERIFY(GetCapture() != first_);
    }

    void dragStartsOnTheFirstMove() {
        HITEM item = ItemOfWindow(first_);
        Run("P");
        // A press alone only arms the gesture. The item takes the capture and the focus but stays
        // visible until the pointer moves.
        QCOMPARE(item->uDragState, ITEMDRAG_BUTTONDOWN);
        QCOMPARE(GetCapture(), first_);
        QCOMPARE(GetFocus(), first_);
        QVERIFY(IsWindowVisible(first_));

        Run("M");
        QCOMPARE(item->uDragState, ITEMDRAG_BUTTONDOWN | ITEMDRAG_MOVING);
        QVERIFY(!IsWindowVisible(first_));
        // While the item is dragged no window has the focus.
        QCOMPARE(GetFocus(), HWND());
        QCOMPARE(GetCapture(), first_);
        HCURSOR cursor = item->hDragCursor;
        QVERIFY(cursor);
        // Made once per drag: later moves only show it.
        Run("M");
        QCOMPARE(item->hDragCursor, cursor);

        QVERIFY(Posted(Run("R"), "DROP"));
        QCOMPARE(item->uDragState, 0u);
        QCOMPARE(item->hDragCursor, nullptr);
        QVERIFY(IsWindowVisible(first_));
        QCOMPARE(GetCapture(), HWND());
    }

    void failedDragCursorIsTriedAgain() {
        HITEM item = ItemOfWindow(first_);
        Run("P");
        // Makes the creation of the drag cursor fail during the next move; the call with 0 after
        // it ends the failure. The drag has to go on without a cursor, and the following move
        // makes one.
        FailGdiCreationAfter(1);
        Run("M");
        FailGdiCreationAfter(0);
        QCOMPARE(item->uDragState, ITEMDRAG_BUTTONDOWN | ITEMDRAG_MOVING);
        QCOMPARE(item->hDragCursor, nullptr);
        Run("M");
        QVERIFY(item->hDragCursor);
        QVERIFY(Posted(Run("R"), "DROP"));
    }

    // The pointer is not held inside the group window while the button is:
    // it may leave the window, and the gesture then goes on as the
    // desktop's drag, which the group window starts. The item stays hidden
    // meanwhile, and the release that ends that drag is no drop here.
    void leavingTheWindowHandsTheDragOver() {
        QWidget* client = detail::ClientWidgetOf(group_);
        RECT rc;
        GetClientRect(group_, &rc);
        // Finds the last move the item received and converts it from the item's coordinates
        // through the screen to the group's, so it can be compared with the point sent. It returns
        // -1,-1 if there was no move.
        auto lastMoveInGroup = [&](const std::vector<RecordedMessage>& seen) {
            POINT p{-1, -1};
            for (const RecordedMessage& m : seen)
                if (m.message == WM_MOUSEMOVE && m.hwnd == first_) {
                    p = POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
                    ClientToScreen(first_, &p);
                    ScreenToClient(group_, &p);
                }
            return p;
        };
        QTest::mousePress(W(first_), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        Pump();
        // Started after the press, so the FOCUS it posts is left out and DRAGOUT is the only
        // notification expected.
        StartMessageRecording();
        // The first move stays inside the window and starts an ordinary drag. Only the second
        // leaves it, 300 beyond the right and bottom edges.
        QTest::mouseMove(client, QPoint(rc.right / 2, rc.bottom / 2));
        Pump();
        QTest::mouseMove(client, QPoint(rc.right + 300, rc.bottom + 300));
        Pump();
        QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, QPoint(rc.right + 300, rc.bottom + 300));
        Pump();
        const std::vector<RecordedMessage> seen = StopMessageRecording();
        POINT held = lastMoveInGroup(seen);
        // The item must see the true position outside the window. A pointer held at the edge would
        // report a value no larger than rc.right.
        QCOMPARE(held.x, rc.right + 300);
        QCOMPARE(held.y, rc.bottom + 300);
        QVERIFY(Posted(seen, "DRAGOUT"));
        HITEM item = ItemOfWindow(first_);
        QCOMPARE(item->uDragState, 0u);
        QCOMPARE(item->hDragCursor, nullptr);
        // Differs from a drop, after which the item is shown again.
        QVERIFY(!IsWindowVisible(first_));
    }

    void popupCommands_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("posted");
        // FOCUS comes first in every row because the right press focuses the item before the menu
        // opens.
        QTest::newRow("Open") << "Open" << QString("FOCUS OPEN");
        QTest::newRow("Property...") << "Property..." << QString("FOCUS PROPERTIES");
        QTest::newRow("Delete") << "Delete" << QString("FOCUS DELETE");
        QTest::newRow("Cut") << "Cu&t" << QString("FOCUS CUT");
        QTest::newRow("Copy") << "&Copy" << QString("FOCUS COPY");
        QTest::newRow("Paste") << "&Paste" << QString("FOCUS PASTE");
        QTest::newRow("dismissed") << "" << QString("FOCUS");
    }

    void popupCommands() {
        QFETCH(QString, choice);
        QFETCH(QString, posted);
        PopupAnswer answer;
        answer.choose = choice;
        // The menu opens while Run is still handling the input, so the timer has to be running
        // beforehand to answer it.
        answer.Arm();
        QVERIFY(Posted(Run("Kk"), posted));
        QVERIFY(answer.shown);
        QCOMPARE(answer.entries, (QStringList{"Open", "Property...", "-", "Cu&t", "&Copy", "&Paste", "-", "Delete"}));
        QCOMPARE(GetFocus(), first_);
    }

    // The keys of every Linux program open the popup menu of the item with
    // the focus, at the item, and what is chosen there acts on it.
    void keysOpenThePopupAtTheItem_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("posted");
        // No FOCUS is expected in these rows: the test gives the item the focus before the key is
        // sent.
        QTest::newRow("Shift+F10, Open") << "F" << "Open" << QString("OPEN");
        QTest::newRow("Menu key, Delete") << "A" << "Delete" << QString("DELETE");
        QTest::newRow("Menu key, dismissed") << "A" << "" << QString("");
    }
    void keysOpenThePopupAtTheItem() {
        QFETCH(QString, keys);
        QFETCH(QString, choice);
        QFETCH(QString, posted);
        SetFocus(first_);
        Pump();
        PopupAnswer answer;
        answer.choose = choice;
        answer.Arm();
        QVERIFY(Posted(Run(keys), posted));
        QVERIFY(answer.shown);
        QCOMPARE(answer.entries, (QStringList{"Open", "Property...", "-", "Cu&t", "&Copy", "&Paste", "-", "Delete"}));
        // In screen coordinates, like the menu position that PopupAnswer keeps. The menu's top
        // left corner has to lie within the item.
        const QRect item(W(first_)->mapToGlobal(QPoint(0, 0)), W(first_)->size());
        QVERIFY2(item.contains(answer.at), qPrintable(QStringLiteral("the menu opened at %1,%2")
                                                          .arg(answer.at.x()).arg(answer.at.y())));
        QCOMPARE(GetFocus(), first_);
    }

    // F10 without Shift opens no popup.
    void plainF10OpensNoPopup() {
        SetFocus(first_);
        Pump();
        PopupAnswer watchdog;
        watchdog.Arm();
        QTest::keyClick(W(first_), Qt::Key_F10);
        Pump();
        QVERIFY(!watchdog.shown);
    }

    void popupCommandIdsOnly() {
        StartMessageRecording();
        // Posted straight to the item, as its menu would. OPEN and DELETE are menu entries and are
        // passed on. FOCUS and DROP are notifications that only a gesture may cause, and 999 is
        // unknown, so all three are dropped.
        for (WPARAM id : {WPARAM(ITEMN_OPEN), WPARAM(ITEMN_FOCUS), WPARAM(ITEMN_DROP), WPARAM(999), WPARAM(ITEMN_DELETE)})
            PostMessage(first_, WM_COMMAND, id, 0);
        Pump();
        QVERIFY(Posted(StopMessageRecording(), "OPEN DELETE"));
    }

    // Gaining and losing the focus repaint the caption only.
    void focusRepaintsTheCaption() {
        struct PaintSpy : QObject {
            QRegion painted;
            bool eventFilter(QObject*, QEvent* e) override {
                // Adds up the regions of all paint events, so a repaint split into several events
                // is still measured whole. Returning false lets the item paint as usual.
                if (e->type() == QEvent::Paint)
                    painted += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } spy;
        QWidget* item = W(first_);
        const RECT& c = g.captionRect;
        const QRect caption(c.left, c.top, c.right - c.left, c.bottom - c.top);
        QTRY_VERIFY(item->isVisible());
        // Paints still pending from the window's first showing are done before the spy is
        // installed; otherwise they would count as focus repaints.
        QCoreApplication::processEvents();
        item->installEventFilter(&spy);
        // First the item gains the focus, then it loses it to no window. The region is cleared in
        // between, so each change is judged alone.
        for (HWND focus : {first_, HWND()}) {
            spy.painted = QRegion();
            SetFocus(focus);
            QTRY_VERIFY(!spy.painted.isEmpty());
            Pump();
            QCOMPARE(spy.painted.boundingRect(), caption);
        }
        item->removeEventFilter(&spy);
    }

    void focusedCaptionIsHighlighted() {
        QWidget* item = W(first_);
        const RECT& c = g.captionRect;
        // A RECT's right and bottom lie just outside it, so the differences are the size. QRect's
        // right() and bottom() are the last pixels inside, which is why the loops below include
        // them.
        const QRect caption(c.left, c.top, c.right - c.left, c.bottom - c.top);
        const QRgb highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight).rgb();
        const QRgb base = QApplication::palette().color(QPalette::Active, QPalette::Base).rgb();
        // Counts only pixels of exactly this colour, with the top byte masked off. Blended pixels
        // at the edges of the letters match neither colour, so the checks ask for more than 20 and
        // not for a full area.
        auto count = [&](QRgb colour) {
            QImage shot = item->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int n = 0;
            for (int y = caption.top(); y <= caption.bottom(); ++y)
                for (int x = caption.left(); x <= caption.right(); ++x)
                    n += (shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
            return n;
        };
        SetFocus(first_);
        QVERIFY(count(highlight) > 20);
        SetFocus(second_);
        QCOMPARE(count(highlight), 0);
        QVERIFY(count(base) > 20);
    }

    // A caption cut short with "…" shows whole in a tooltip when the pointer
    // rests on the item; a caption that fits has none.
    void cutCaptionShowsWholeInATooltip_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("cut");
        QTest::newRow("fits") << "Notes" << false;
        // This caption and the next have exactly 30 characters, the length to which captions made
        // from file names are cut, and are too wide for one cell.
        QTest::newRow("many words") << "one two three four five six se" << true;
        QTest::newRow("one long word") << QString::fromUtf8("Überschriftmitdreißigzeichenxx") << true;
    }
    void cutCaptionShowsWholeInATooltip() {
        QFETCH(QString, caption);
        QFETCH(bool, cut);
        HWND item = CreateItemWindow(group_, NewRecord(caption.toUtf8().constData()));
        QVERIFY(item);
        MoveWindow(item, 0, g.cellHeight, g.cellWidth, g.cellHeight, TRUE);
        QWidget* widget = detail::ClientWidgetOf(item);
        widget->repaint();
        // The caption is measured when the tip is asked for, so a renamed
        // item's tip follows its new caption.
        for (const QString& shown : {caption, QStringLiteral("Notes")}) {
            SetWindowText(item, shown.toUtf8().constData());
            // The second pass renames the item to "Notes", which fits, so a tip that was there for
            // the long caption has to go.
            const bool expectTip = cut && shown == caption;
            const QPoint at(g.cellWidth / 2, g.cellHeight / 2);
            // The tooltip event is sent directly, which avoids waiting for the pointer to rest.
            QHelpEvent hover(QEvent::ToolTip, at, widget->mapToGlobal(at));
            QCoreApplication::sendEvent(widget, &hover);
            // Qt shows and hides tooltips with some delay, hence the retrying checks.
            if (expectTip)
                QTRY_COMPARE(QToolTip::text(), shown);
            else
                QTRY_VERIFY(!QToolTip::isVisible());
        }
        // The tooltip belongs to the whole application, so one left open would still be there in
        // the next row.
        QToolTip::hideText();
        DestroyWindow(item);
    }
};

QORN_TEST_MAIN(ItemWindowTest)
#include "item_window_test.moc"
