// The window layer through its own calls: messages through the real queue,
// focus, destruction order, menus and accelerators, scroll bars, mouse input.
#include <QtTest>

#include <QMenuBar>
#include <QScrollBar>

#include "platform/resources.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "tests/support/message_sequence.h"
#include "tests/support/test_main.h"

using namespace platform;
using qorn_test::ExpectedMessage;
using qorn_test::ExpectSequence;
using qorn_test::Watched;

namespace {

// What the test procedure saw, in the layer's recording shape.
std::vector<RecordedMessage> g_seen;
// While this is null, TestProc answers WM_DESTROY itself; once set, the message goes on to
// DefWindowProc. Only null or not null counts, the handle is never used as a window. init() clears
// it again before each test.
HWND g_closeChild;

// Limits what TestProc puts into g_seen, so that paints, sizes and mouse moves do not get between
// the expected messages. WM_VSCROLL and WM_CHAR are not in the list: the tests that need them use
// StartMessageRecording instead. Adding a message here can change the sequences other tests
// compare.
bool Interesting(UINT msg) {
    switch (msg) {
    case WM_CREATE: case WM_DESTROY: case WM_NCDESTROY: case WM_SETFOCUS: case WM_KILLFOCUS:
    case WM_COMMAND: case WM_USER: case WM_USER + 1: case WM_LBUTTONDOWN: case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: case WM_INITMENU: case WM_CLOSE: case WM_TIMER:
        return true;
    default:
        return false;
    }
}

// Records a message before acting on it, so whatever it sends from inside lands in g_seen behind
// its cause. The last field is 0 throughout, so these records do not tell sent messages from
// posted ones.
LRESULT TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (Interesting(msg))
        g_seen.push_back({hwnd, msg, wParam, lParam, 0});
    if (msg == WM_INITMENU) {
        // Command 12 is greyed, as a group window greys Open with no items.
        EnableMenuItem(reinterpret_cast<HMENU>(wParam), 12, MF_BYCOMMAND | MF_GRAYED);
        return 0;
    }
    // Posts first and sends second on purpose: the sent message (wParam 1) must still overtake the
    // posted one (wParam 2). The 7 lets the test see that the procedure's result comes back
    // through SendMessage.
    if (msg == WM_USER) {
        PostMessage(hwnd, WM_USER + 1, 2, 0);
        SendMessage(hwnd, WM_USER + 1, 1, 0);
        return 7;
    }
    if (msg == WM_DESTROY && !g_closeChild)
        return 0;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Destroys its window from inside the message the test names (a paint only
// while the window is iconic, a size only as it is minimised), once armed.
UINT g_destroyOn = 0;
// Works once per arming. A test that finds it false again knows that the named message did arrive
// and destroyed the window.
bool g_destroyArmed = false;

LRESULT SelfDestroyingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const bool now = g_destroyArmed && msg == g_destroyOn && (msg != WM_PAINT || IsIconic(hwnd)) &&
                     (msg != WM_SIZE || wParam == SIZE_MINIMIZED);
    if (now) {
        // Disarmed before the call, because messages that reach this procedure during the
        // destruction must not start a second one. After DestroyWindow the handle is not used
        // again.
        g_destroyArmed = false;
        DestroyWindow(hwnd);
        return 0;
    }
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Both popups of kBar use these entries, so each command stands in the menu twice. The text behind
// the tab only shows a key; the key itself is bound in kKeys.
constexpr MenuEntry kPopup[] = {{MF_STRING, 11, "&Open\tEnter"}, {MF_STRING, 12, "&Greyed\tDel"}};
constexpr MenuEntry kBar[] = {{MF_POPUP, 0, "&File", kPopup}, {MF_POPUP | MF_HELP, 0, "&Help", kPopup}};
constexpr MenuResource kMenus[] = {{1, kBar}};
// Return stands here twice and FALT tells the two apart: alone it gives 11, with Alt 13. Command
// 13 has no menu item, while Delete leads to 12, which TestProc greys.
constexpr AccelEntry kKeys[] = {{VK_RETURN, 11, FVIRTKEY}, {VK_DELETE, 12, FVIRTKEY}, {VK_RETURN, 13, FVIRTKEY | FALT}};
constexpr AccelResource kAccels[] = {{1, kKeys}};
const Resources kResources{kMenus, kAccels, {}, {}};

// Returns copies in the order of arrival, so index 0 is the oldest, and a result stays valid when
// g_seen is cleared or grows.
std::vector<RecordedMessage> Only(UINT msg) {
    std::vector<RecordedMessage> r;
    for (const RecordedMessage& s : g_seen)
        if (s.message == msg)
            r.push_back(s);
    return r;
}

// Counts by window and id together, since the timer test runs timers on two windows. The handle is
// only compared, so this also works for a window already destroyed.
int TimerMessages(HWND hwnd, UINT_PTR id) {
    int n = 0;
    for (const RecordedMessage& m : Only(WM_TIMER))
        n += m.hwnd == hwnd && m.wParam == id;
    return n;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

    HWND top_, childA_, childB_;

private slots:
    // One WNDCLASS serves three registrations, and a field keeps its value until it is set again.
    // TestChild thus has the double-click style, procedure and extra bytes of TestTop but no menu,
    // and SelfDestroying still has the style. Mind this when you reorder the assignments.
    void initTestCase() {
        SetResources(&kResources);
        WNDCLASS wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = TestProc;
        // Room for one 64-bit value at offset 0, which extraBytesAndText writes and reads back.
        wc.cbWndExtra = 8;
        wc.menuResource = 1;
        wc.lpszClassName = "TestTop";
        QVERIFY(RegisterClass(&wc));
        wc.menuResource = 0;
        wc.lpszClassName = "TestChild";
        QVERIFY(RegisterClass(&wc));
        QVERIFY(!RegisterClass(&wc));  // names are unique, compared without case
        wc.lpfnWndProc = SelfDestroyingProc;
        wc.cbWndExtra = 0;
        wc.lpszClassName = "SelfDestroying";
        QVERIFY(RegisterClass(&wc));
    }

    // Gives each test a shown top window with two children side by side, and an empty g_seen.
    void init() {
        g_seen.clear();
        g_closeChild = HWND();
        top_ = CreateWindow("TestTop", "Games - Games", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 10, 10, 400, 300,
                            HWND(), nullptr, GetInstance(), nullptr);
        QVERIFY(top_);
        // The class name is in lower case on purpose, to find the class registered as "TestChild".
        // Both children get the id 5, which firstChildWithAnIdWins relies on.
        childA_ = CreateWindow("testchild", "a", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top_, ControlId(5),
                               GetInstance(), nullptr);
        childB_ = CreateWindow("TestChild", "b", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, top_, ControlId(5),
                               GetInstance(), nullptr);
        QVERIFY(childA_ && childB_);
        ShowWindow(top_, SW_SHOW);
        QVERIFY(QTest::qWaitForWindowExposed(detail::WidgetOf(top_)));
        // The messages of creating and showing have to be out of the queue before g_seen is
        // cleared, or they would turn up in the test's own sequence.
        PumpPendingMessages();
        g_seen.clear();
    }

    void cleanup() {
        // closeDestroysParentBeforeChildren has already destroyed the window by now. Pumping
        // afterwards keeps leftover posted messages out of the next test.
        if (IsWindow(top_))
            DestroyWindow(top_);
        PumpPendingMessages();
    }

    void sentBeforePostedAndOrderKept() {
        QCOMPARE(SendMessage(top_, WM_USER, 0, 0), LRESULT(7));
        // The sent message ran inside the first one; the posted one waits.
        const Watched followUps{top_, {WM_USER + 1}};
        QVERIFY(ExpectSequence(g_seen, followUps, {{top_, WM_USER + 1, 1}}));
        // This one queues up behind the 2 that the procedure posted, so the run must deliver 2 and
        // then 3.
        PostMessage(top_, WM_USER + 1, 3, 0);
        RunWaitingMessages(top_, nullptr);
        QVERIFY(ExpectSequence(g_seen, followUps, {{top_, WM_USER + 1, 1}, {top_, WM_USER + 1, 2}, {top_, WM_USER + 1, 3}}));
    }

    void focusMovesSynchronously() {
        SetFocus(childA_);
        g_seen.clear();
        // Nothing is pumped between this call and the checks, so both focus messages must have
        // been sent before SetFocus returned. Each carries the other window in wParam, and the
        // return value is the window that had the focus before.
        QCOMPARE(SetFocus(childB_), childA_);
        QCOMPARE(GetFocus(), childB_);
        QVERIFY(ExpectSequence(g_seen, {HWND(), {}},
                               {{childA_, WM_KILLFOCUS, WPARAM(childB_.value)}, {childB_, WM_SETFOCUS, WPARAM(childA_.value)}}));
        // With no window to receive the focus, the kill message to childB_ must be the last one
        // recorded.
        SetFocus(HWND());
        QCOMPARE(GetFocus(), HWND());
        QCOMPARE(g_seen.back().message, WM_KILLFOCUS);
    }

    void firstChildWithAnIdWins() {
        // Both children have the id 5; childA_ was created first and is the one found. No child
        // has the id 6, which gives a null handle.
        QCOMPARE(GetDlgItem(top_, 5), childA_);
        QCOMPARE(GetDlgCtrlID(childB_), 5);
        QCOMPARE(GetDlgItem(top_, 6), HWND());
    }

    void closeDestroysParentBeforeChildren() {
        // Set so that WM_DESTROY reaches DefWindowProc in this test.
        g_closeChild = childA_;
        SendMessage(top_, WM_CLOSE, 0, 0);
        QVERIFY(!IsWindow(top_));
        QVERIFY(!IsWindow(childA_));
        // Three windows give three of each message. WM_DESTROY comes to the parent first,
        // WM_NCDESTROY to the parent last, after both children have had theirs.
        auto destroys = Only(WM_DESTROY);
        QCOMPARE(destroys.size(), size_t(3));
        QCOMPARE(destroys[0].hwnd, top_);
        auto finals = Only(WM_NCDESTROY);
        QCOMPARE(finals.size(), size_t(3));
        QCOMPARE(finals.back().hwnd, top_);
    }

    // A window without a class icon paints its minimised look into its icon
    // at its creation, as it is minimised and when it is redrawn minimised.
    // A procedure that destroys the window from inside one of those
    // messages takes the window's record with it, and the layer reads
    // nothing of it afterwards (under ASan a read would end the test).
    void destroyedFromItsMinimisedLook_data() {
        QTest::addColumn<uint>("message");
        QTest::addColumn<QString>("when");  // "create", "minimise" or "redraw"
        QTest::newRow("its minimised look at its creation") << uint(WM_PAINT) << "create";
        QTest::newRow("its size limits at its creation") << uint(WM_GETMINMAXINFO) << "create";
        QTest::newRow("its size as it is minimised") << uint(WM_SIZE) << "minimise";
        QTest::newRow("its minimised look as it is minimised") << uint(WM_PAINT) << "minimise";
        QTest::newRow("its minimised look redrawn") << uint(WM_PAINT) << "redraw";
    }
    void destroyedFromItsMinimisedLook() {
        QFETCH(uint, message);
        QFETCH(QString, when);
        g_destroyOn = message;
        // For "create" the procedure must be armed before the window exists, since the message
        // comes from inside CreateWindow. The other rows arm it later, so that creating and
        // showing pass undisturbed.
        g_destroyArmed = when == "create";
        const HWND hwnd = CreateWindow("SelfDestroying", "Doomed", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, HWND(),
                                       nullptr, GetInstance(), nullptr);
        if (when == "create") {
            // The window died during its own creation, so the caller must get a null handle and
            // not a stale one.
            QCOMPARE(hwnd, HWND());
        } else {
            QVERIFY(hwnd);
            ShowWindow(hwnd, SW_SHOW);
            PumpPendingMessages();
            if (when == "redraw") {
                ShowWindow(hwnd, SW_MINIMIZE);
                // The procedure acts on a paint only while the window is iconic. It is armed after
                // that state is reached, so that minimising has succeeded before the redraw is
                // asked for.
                QTRY_VERIFY(IsIconic(hwnd));
                g_destroyArmed = true;
                InvalidateRect(hwnd, nullptr, TRUE);
            } else {
                g_destroyArmed = true;
                ShowWindow(hwnd, SW_MINIMIZE);
            }
            QTRY_VERIFY(!IsWindow(hwnd));
        }
        // Still armed would mean that the named message never came and the window went for some
        // other reason.
        QVERIFY(!g_destroyArmed);
        PumpPendingMessages();
    }

    void extraBytesAndText() {
        // The value needs more than 32 bits, so storage that cut it to an int would show.
        SetWindowLongPtr(childA_, 0, 0x1234567890);
        QCOMPARE(GetWindowLongPtr(childA_, 0), std::intptr_t(0x1234567890));
        QVERIFY(SetWindowText(top_, "Work - Büro"));
        char buffer[8];
        // Cut to the buffer without splitting a character: "Work - " is 7 bytes.
        QCOMPARE(GetWindowText(top_, buffer, sizeof buffer), 7);
        QCOMPARE(QString::fromUtf8(buffer), QStringLiteral("Work - "));
        QCOMPARE(QString::fromStdString(GetWindowTextString(top_)), QStringLiteral("Work - Büro"));
        QCOMPARE(detail::WidgetOf(top_)->windowTitle(), QStringLiteral("Work - Büro"));
        char cls[16];
        // The name comes back as it was registered, although childA_ was created as "testchild".
        GetClassName(childA_, cls, sizeof cls);
        QCOMPARE(QString::fromUtf8(cls), QStringLiteral("TestChild"));
    }

    void acceleratorReachesTopFromAnyChild_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("command");  // 0: none
        QTest::newRow("enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << 11;
        QTest::newRow("alt+enter") << int(Qt::Key_Return) << int(Qt::AltModifier) << 13;
        QTest::newRow("greyed item sends nothing") << int(Qt::Key_Delete) << int(Qt::NoModifier) << 0;
        QTest::newRow("no entry") << int(Qt::Key_Insert) << int(Qt::NoModifier) << 0;
    }

    void acceleratorReachesTopFromAnyChild() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, command);
        HACCEL accel = LoadAccelerators(GetInstance(), 1);
        QVERIFY(accel);
        // The key goes to a child, yet the command is expected at top_, whose message loop holds
        // the accelerator table.
        SetFocus(childB_);
        QCOMPARE(QApplication::focusWidget(), detail::WidgetOf(childB_));
        g_seen.clear();
        QTest::keyClick(detail::WidgetOf(childB_), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        RunWaitingMessages(top_, accel);
        std::vector<ExpectedMessage> commands;
        // Enter, for example, must give one WM_COMMAND with wParam 11 and lParam 0x00010000. For 0
        // the list stays empty, so a command of any kind fails the test.
        if (command)
            commands.push_back({top_, WM_COMMAND, WPARAM(command), MAKELONG(0, 1)});
        QVERIFY(ExpectSequence(g_seen, {HWND(), {WM_COMMAND}}, commands));
        if (command == 0)
            return;
        // The window is asked once to update its menu before a command goes out. That is how
        // Delete finds command 12 greyed, although the menu resource does not grey it.
        QCOMPARE(Only(WM_INITMENU).size(), size_t(1));
    }

    // Keys that arrive faster than the loop takes them: only the oldest
    // lose what Qt said about them, and every recent key still types its
    // character.
    void keysPostedFasterThanTakenKeepTheNewest() {
        SetFocus(childB_);
        QString typed;
        for (int i = 0; i < 300; ++i) {
            // The letters run from a to z over and over, so a lost or swapped key among the newest
            // shows as a wrong character.
            const QChar c(u'a' + i % 26);
            typed += c;
            QTest::keyClick(detail::WidgetOf(childB_), c.toLatin1());
        }
        // WM_CHAR is not recorded in g_seen, so the layer's own recording is used. It starts once
        // all 300 keys are waiting.
        StartMessageRecording();
        RunWaitingMessages(top_, nullptr);
        QString chars;
        for (const RecordedMessage& m : StopMessageRecording())
            if (m.message == WM_CHAR)
                chars += QChar(static_cast<char16_t>(m.wParam));
        // Each key leaves two entries, its press and its release.
        QCOMPARE(chars, typed.right(128));
    }

    void menuStateByCommand() {
        HMENU menu = GetMenu(top_);
        QVERIFY(menu);
        // The return value is the state before the call, so the first check reports unchecked.
        QCOMPARE(CheckMenuItem(menu, 11, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
        QCOMPARE(GetMenuState(menu, 11, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
        CheckMenuItem(menu, 11, MF_BYCOMMAND | MF_UNCHECKED);
        QCOMPARE(GetMenuState(menu, 11, MF_BYCOMMAND) & MF_CHECKED, UINT(0));
        // No item has the command 99; the answer is all bits set, which a caller must test for
        // before masking out single flags.
        QCOMPARE(GetMenuState(menu, 99, MF_BYCOMMAND), 0xFFFFFFFFu);
        auto* bar = detail::WidgetOf(top_)->findChild<QMenuBar*>();
        QVERIFY(bar);
        // The Help menu stands at the right end of the one bar, so that a
        // screen reader finds it among the bar's menus.
        QAction* file = bar->actions().front();
        QAction* help = bar->actions().back();
        QCOMPARE(file->text(), QStringLiteral("&File"));
        QCOMPARE(help->text(), QStringLiteral("&Help"));
        // A fixed width of 400 leaves a wide gap between the two menus. File must start within the
        // first 20 pixels and Help end beyond 380.
        bar->resize(400, bar->sizeHint().height());
        QVERIFY(bar->actionGeometry(file).left() < 20);
        QVERIFY2(bar->actionGeometry(help).right() > bar->width() - 20,
                 qPrintable(QString::number(bar->actionGeometry(help).right())));
    }

    void scrollRangeShowsAndHidesTheBar() {
        auto* sb = detail::WidgetOf(top_)->findChild<QScrollBar*>();
        QVERIFY(sb);
        RECT before;
        GetClientRect(top_, &before);
        // The window has WS_VSCROLL, but without a range there is nothing to scroll and the bar
        // stays hidden.
        QVERIFY(sb->isHidden());
        SetScrollRange(top_, SB_VERT, 0, 4, TRUE);
        QVERIFY(!sb->isHidden());
        RECT with;
        GetClientRect(top_, &with);
        QCOMPARE(with.right, before.right - sb->width());
        // 9 lies beyond the range 0 to 4 and is cut to 4. The call returns the previous position,
        // 0.
        QCOMPARE(SetScrollPos(top_, SB_VERT, 9, TRUE), 0);
        QCOMPARE(GetScrollPos(top_, SB_VERT), 4);
        int mn = -1, mx = -1;
        GetScrollRange(top_, SB_VERT, &mn, &mx);
        QCOMPARE(mx, 4);
        // An empty range hides the bar again, and the client area gets back exactly the width it
        // lost.
        SetScrollRange(top_, SB_VERT, 0, 0, TRUE);
        QVERIFY(sb->isHidden());
        GetClientRect(top_, &with);
        QCOMPARE(with.right, before.right);
    }

    void scrollBarActionsBecomeMessages() {
        auto* sb = detail::WidgetOf(top_)->findChild<QScrollBar*>();
        SetScrollRange(top_, SB_VERT, 0, 4, TRUE);
        // Position 3 of 0 to 4 leaves room both ways, so either action would visibly move the bar
        // if Qt's step were kept.
        SetScrollPos(top_, SB_VERT, 3, TRUE);
        QCOMPARE(sb->value(), 3);
        QCOMPARE(sb->sliderPosition(), 3);
        g_seen.clear();
        StartMessageRecording();
        sb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // Qt's own step is taken back: only SetScrollPos moves the bar.
        QCOMPARE(sb->sliderPosition(), 3);
        sb->triggerAction(QAbstractSlider::SliderPageStepSub);
        RunWaitingMessages(top_, nullptr);
        QVERIFY(ExpectSequence(StopMessageRecording(), {top_, {WM_VSCROLL}},
                               {{top_, WM_VSCROLL, SB_LINEDOWN}, {top_, WM_VSCROLL, SB_PAGEUP}}));
        // The messages only report what the user asked for. TestProc passes WM_VSCROLL to
        // DefWindowProc, and the position stays where SetScrollPos put it.
        QCOMPARE(GetScrollPos(top_, SB_VERT), 3);
        SetScrollRange(top_, SB_VERT, 0, 0, TRUE);
    }

    void doubleClickIsTheSecondPress() {
        QWidget* w = detail::WidgetOf(childA_);
        QPoint p(10, 10);
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p);
        // Qt reports the second press of a double click as an event type of its own, so it is
        // built by hand here. It must arrive as WM_LBUTTONDBLCLK in place of a second
        // WM_LBUTTONDOWN, with the release after it as usual.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(w, &dbl);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p);
        RunWaitingMessages(top_, nullptr);
        QVERIFY(ExpectSequence(g_seen, {childA_, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}},
                               {{childA_, WM_LBUTTONDOWN}, {childA_, WM_LBUTTONUP}, {childA_, WM_LBUTTONDBLCLK},
                                {childA_, WM_LBUTTONUP}}));
        auto downs = Only(WM_LBUTTONDOWN);
        QCOMPARE(GET_X_LPARAM(downs[0].lParam), 10);
    }

    void captureRedirectsTheMouse() {
        SetCapture(childA_);
        QWidget* other = detail::WidgetOf(childB_);
        // The release happens over childB_, but the window with the capture must get it, in its
        // own coordinates: 60 + 5 = 65.
        QTest::mouseRelease(other, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        RunWaitingMessages(top_, nullptr);
        auto ups = Only(WM_LBUTTONUP);
        QCOMPARE(ups.size(), size_t(1));
        QCOMPARE(ups[0].hwnd, childA_);
        // childB_ lies 60 pixels right of childA_.
        QCOMPARE(GET_X_LPARAM(ups[0].lParam), 65);
        ReleaseCapture();
        QCOMPARE(GetCapture(), HWND());
    }

    // A second timer is the clock that tells a killed one, or one of a
    // destroyed window, stays silent.
    void timerRepeatsUntilKilled() {
        // Timers 3 and 6 run every 5 ms and are the ones to be silenced; timer 4, every 20 ms,
        // measures the waiting time.
        QCOMPARE(SetTimer(top_, 3, 5, nullptr), UINT_PTR(3));
        QCOMPARE(SetTimer(top_, 4, 20, nullptr), UINT_PTR(4));
        QCOMPARE(SetTimer(childA_, 6, 5, nullptr), UINT_PTR(6));
        // The pump is inside the condition, so each retry delivers the timer messages posted since
        // the last one.
        QTRY_VERIFY((PumpPendingMessages(), TimerMessages(top_, 3) >= 2));
        QVERIFY(KillTimer(top_, 3));
        QVERIFY(DestroyWindow(childA_));
        PumpPendingMessages();  // what was posted before the kill
        const int killed = TimerMessages(top_, 3);
        const int destroyed = TimerMessages(childA_, 6);
        const int clock = TimerMessages(top_, 4);
        // Three more ticks of the clock take about 60 ms, time enough for a 5 ms timer that was
        // still alive to add to its count.
        QTRY_VERIFY((PumpPendingMessages(), TimerMessages(top_, 4) >= clock + 3));
        QCOMPARE(TimerMessages(top_, 3), killed);
        QCOMPARE(TimerMessages(childA_, 6), destroyed);
        QVERIFY(KillTimer(top_, 4));
        // Killing the same timer again fails, as does setting one on a destroyed window or one
        // with a callback; SetTimer reports failure with 0.
        QVERIFY(!KillTimer(top_, 3));
        QCOMPARE(SetTimer(childA_, 7, 5, nullptr), UINT_PTR(0));
        QCOMPARE(SetTimer(top_, 8, 5, [](HWND, UINT, UINT_PTR, DWORD) {}), UINT_PTR(0));
    }

    void messageBoxHookAnswers() {
        // Static, so that the hook can write to it without a capture.
        static std::string seenText;
        SetMessageBoxHook([](HWND, const char* text, const char* caption, UINT type) {
            seenText = std::string(caption) + ":" + text;
            // The low four bits of the type hold the set of buttons. The icon flag lies above them
            // and must be masked off before the comparison.
            return (type & 0x0F) == MB_OKCANCEL ? IDCANCEL : IDOK;
        });
        QCOMPARE(MessageBox(top_, "Delete item \"x\" ?", "Quorlane", MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
        QCOMPARE(QString::fromStdString(seenText), QStringLiteral("Quorlane:Delete item \"x\" ?"));
        // The hook is taken out again, so that later message boxes are not answered by it.
        SetMessageBoxHook(nullptr);
    }
};

QORN_TEST_MAIN(WindowTest)
#include "window_test.moc"
