// The dialog manager through its own calls: a test template run modally in
// the real loop, its controls driven by their messages and by real input,
// and the notifications the dialog procedure receives.
#include <QtTest>
#include <QAccessible>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "platform/dialog/dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/icons/icons.h"
#include "platform/resources.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "tests/platform/dialog/modal_script.h"
#include "tests/support/owner_window.h"
#include "tests/support/test_main.h"

using namespace platform;
using qorn_test::RunModal;

namespace {

// Each test opens a modal dialog from the templates below and hands Run a script that acts on the
// live dialog and closes it with EndDialog. Meanwhile TestDlgProc logs what it receives in g_seen
// and g_drawn, and the tests read the log back through Only and Commands. The globals also steer
// the procedure, so they must be set before the dialog opens; init puts the steering values and
// logs back before each test. The two file chooser tests use no template: a timer drives the
// chooser from inside its own loop.
constexpr int kControls = 100;
constexpr int kNoCancel = 101;
constexpr DWORD kStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// LBS_SORT decides the indexes that sortedListKeepsOrderAndData expects. The extended selection is
// why LB_SETCURSEL fails in the extendedSelection test, as that message serves single-selection
// lists.
constexpr DWORD kSortedList = LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY | LBS_MULTIPLESEL | LBS_EXTENDEDSEL |
                              LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
// Without LBS_HASSTRINGS an owner-drawn list keeps the lParam of LB_ADDSTRING as the entry's data
// and not as text. LBS_DISABLENOSCROLL keeps the scroll bar in place even with nothing to scroll,
// so the client height measured on the empty list still holds once entries are added.
constexpr DWORD kIconList = LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_MULTICOLUMN |
                            LBS_DISABLENOSCROLL | WS_BORDER | WS_HSCROLL | WS_TABSTOP;

// The icon comes first with id 1, as in the About box; OK has id 1 too.
constexpr DialogItemTemplate kControlItems[] = {
    {kStaticClass, "", 1, SS_ICON, 4, 4, 18, 20},
    {kStaticClass, "&Name:", -1, SS_LEFT, 30, 6, 40, 10},
    {kEditClass, "", 10, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 72, 4, 100, 12},
    {kStaticClass, "&Secret:", -1, SS_LEFT, 30, 20, 40, 10},
    {kEditClass, "", 11, ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 72, 18, 100, 12},
    {kEditClass, "", 12, WS_BORDER | WS_TABSTOP, 72, 32, 40, 12},
    {kButtonClass, "&Check", 20, BS_AUTOCHECKBOX | WS_TABSTOP, 120, 32, 60, 12},
    {kListBoxClass, "", 30, kSortedList, 4, 48, 80, 50},
    {kListBoxClass, "", 31, kIconList, 90, 48, 90, 50},
    {kComboBoxClass, "", 40, CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP, 4, 104, 80, 60},
    {kButtonClass, "&Browse...", 50, BS_PUSHBUTTON | WS_TABSTOP, 190, 40, 50, 14},
    {kButtonClass, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 190, 4, 50, 14},
    {kButtonClass, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 190, 22, 50, 14},
};
// No control has IDCANCEL here, which the Escape test relies on. The same template serves as the
// inner dialog of the nesting test.
constexpr DialogItemTemplate kNoCancelItems[] = {
    {kEditClass, "", 10, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 4, 4, 80, 12},
    {kButtonClass, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 90, 4, 40, 14},
};
// Position and size are in dialog units, so the pixels depend on the font. The ids in the first
// column are what DialogBoxParam is asked for.
constexpr DialogTemplate kTemplates[] = {
    {kControls, "Controls", kStyle, 10, 10, 250, 124, "MS Sans Serif", 8, kControlItems},
    {kNoCancel, "No Cancel", kStyle, 0, 0, 140, 24, "Helv", 8, kNoCancelItems},
};
// Button 50 stands for the Help button that F1 presses.
const Resources kResources{{}, {}, kTemplates, {}, 50};

// One logged message. For WM_MEASUREITEM the lParam field holds the control's id, because the
// pointer that came with the message is of no use once the call is over.
struct Seen {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
// A copy of the DRAWITEMSTRUCT fields that the tests compare, taken during the message because the
// struct belongs to the sender.
struct Drawn {
    UINT itemID, action, state;
    RECT rc;
    std::uintptr_t data;
};

// Entries stand in order of arrival, and some tests index into them. A nested dialog logs to the
// same vector, since it uses the same procedure.
std::vector<Seen> g_seen;
std::vector<Drawn> g_drawn;
// The answer to WM_INITDIALOG. FALSE also makes the procedure put the focus on edit 11 itself.
BOOL g_initReturn = TRUE;
// Any value but 0 ends the dialog during WM_INITDIALOG with that value as its result; 0 means go
// on, so a result of 0 cannot be asked for this way.
int g_endInInit = 0;
// The client height of list 31 as it was when the list asked for its measures. init does not reset
// it, but every dialog made from the Controls template writes it anew.
int g_measured = 0;

// Answers the dialog manager and logs what arrives. It closes the dialog on no command, so Enter,
// Escape or a click leaves the dialog open for the script to inspect. The exception is
// WM_INITDIALOG when g_endInInit is set.
BOOL TestDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        g_seen.push_back({msg, wParam, lParam});
        // By returning FALSE the procedure says that it has placed the focus itself; the dialog
        // manager must then leave it on edit 11 and not move it to the first tab stop.
        if (!g_initReturn)
            SetFocus(GetDlgItem(dialog, 11));
        if (g_endInInit)
            EndDialog(dialog, g_endInInit);
        return g_initReturn;
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        g_seen.push_back({msg, wParam, static_cast<LPARAM>(mis->CtlID)});
        RECT rc;
        GetClientRect(GetDlgItem(dialog, static_cast<int>(mis->CtlID)), &rc);
        // A client rectangle starts at 0, so its bottom is its height. Using it for both measures
        // asks for square cells that fill the list from top to bottom.
        mis->itemWidth = mis->itemHeight = static_cast<UINT>(rc.bottom);
        g_measured = rc.bottom;
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        g_drawn.push_back({dis->itemID, dis->itemAction, dis->itemState, dis->rcItem, dis->itemData});
        // The frame's colour carries the selection state to the screen:
        // ownerDrawnListMeasuresAndDraws reads a pixel of it back and expects black for the
        // selected entry.
        FrameRect(dis->hDC, &dis->rcItem,
                  static_cast<HBRUSH>(GetStockObject((dis->itemState & ODS_SELECTED) ? BLACK_BRUSH : WHITE_BRUSH)));
        return TRUE;
    }
    case WM_COMMAND:
        // Edits report EN_CHANGE as their text changes. Logged, these would mix with the button
        // commands, and the tests compare the whole list of commands exactly.
        if (HIWORD(lParam) != EN_CHANGE)
            g_seen.push_back({msg, wParam, lParam});
        return TRUE;
    default:
        return FALSE;
    }
}

// Returns copies in the order of arrival, so index 0 is the first such message since the last
// clearing.
std::vector<Seen> Only(UINT msg) {
    std::vector<Seen> r;
    for (const Seen& s : g_seen)
        if (s.msg == msg)
            r.push_back(s);
    return r;
}

// The commands received, as (id, notification code).
QList<QPair<int, int>> Commands() {
    QList<QPair<int, int>> r;
    // The id is the low word of wParam and the notification code the high word of lParam, whose
    // low word is the control's handle. A click on button 50 has wParam 50 and lParam
    // MAKELONG(handle, BN_CLICKED), and is listed as {50, BN_CLICKED}.
    for (const Seen& s : Only(WM_COMMAND))
        r.append({static_cast<int>(static_cast<WORD>(s.wParam)), HIWORD(s.lParam)});
    return r;
}

// The Qt widget behind a control, or null if it is of another class than the one asked for. Where
// two controls share an id the first one is found, so IDOK leads to the icon and not to the OK
// button.
template <class W>
W* Widget(HWND dialog, int id) {
    return qobject_cast<W*>(detail::WidgetOf(GetDlgItem(dialog, id)));
}

// The text as bytes, as the control gives them back; at most 255 fit beside the terminator, so
// longer text comes back cut.
std::string Text(HWND dialog, int id) {
    char buffer[256];
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    return buffer;
}

// Characters beyond ASCII come as an input method commits them.
void Type(QWidget* widget, const QString& text) {
    // Going by code points keeps a character outside the basic plane whole. An emoji is two UTF-16
    // units, and as two separate commits it would arrive as two broken halves.
    for (char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            QTest::keyClicks(widget, QString(QChar(static_cast<char16_t>(c))));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString::fromUcs4(&c, 1));
            QApplication::sendEvent(widget, &event);
        }
    }
}

// Logs clicks on the owner so that a test can show that none came through while a dialog was open;
// all messages still get their default treatment.
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN)
        g_seen.push_back({msg, wParam, lParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Returns the handle as well, so that a test can compare it with GetFocus later.
HWND FocusedId(HWND dialog, int id) {
    SetFocus(GetDlgItem(dialog, id));
    return GetDlgItem(dialog, id);
}

}  // namespace

// One owner window serves all the tests, so each must leave it enabled and without an open dialog
// for the next.
class DialogBoxTest : public QObject {
    Q_OBJECT

    HWND owner_;

    // Opens the dialog and runs the script inside its modal loop, then returns the value given to
    // EndDialog. The wait comes first because key presses and focus checks need an active window.
    // A failing check in a lambda leaves that lambda only: if the window does not become active,
    // the script is skipped.
    int Run(const std::function<void(HWND)>& script, LPARAM param = 0, int id = kControls) {
        return RunModal([&] { return DialogBoxParam(GetInstance(), id, owner_, TestDlgProc, param); },
                        [&](HWND dialog) {
                            QVERIFY(QTest::qWaitForWindowActive(detail::WidgetOf(dialog)));
                            script(dialog);
                        });
    }

private slots:
    // The resources must be set before the first dialog, since the templates are looked up in them
    // by id.
    void initTestCase() {
        SetResources(&kResources);
        owner_ = qorn_test::CreateOwnerWindow("Owner", 40, 30, 400, 300, OwnerProc);
        QVERIFY(owner_);
    }

    // Qt Test calls this before each test function and before each row of a table, so a row never
    // sees the messages of the one before it.
    void init() {
        g_seen.clear();
        g_drawn.clear();
        g_initReturn = TRUE;
        g_endInInit = 0;
    }

    // The horizontal base is the average width of the 52 letters and the vertical base the font's
    // height; a dialog unit is a quarter of the first and an eighth of the second. With bases of 7
    // and 13, the client area of 250 by 124 units is 437.5 by 201.5, rounded to 438 by 202 pixels.
    // The font is the application's own at the template's 8 points, not the face the template
    // names.
    void layoutFollowsDialogUnitsOfTheDesktopFont() {
        QFont font = QApplication::font();
        font.setPointSizeF(8);
        QFontMetrics fm(font);
        int baseX = qRound(fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0);
        int baseY = fm.height();
        Run([&](HWND dialog) {
            RECT client;
            GetClientRect(dialog, &client);
            QCOMPARE(client.right, qRound(250.0 * baseX / 4));
            QCOMPARE(client.bottom, qRound(124.0 * baseY / 8));
            // A rectangle of 4 by 8 units must map to exactly one base in each direction, which
            // shows the bases free of rounding.
            RECT unit{0, 0, 4, 8};
            MapDialogRect(dialog, &unit);
            QCOMPARE(unit.right, baseX);
            QCOMPARE(unit.bottom, baseY);
            for (const DialogItemTemplate& item : kControlItems) {
                // Only edits and buttons, the check box among them, are held to their exact
                // rectangle; statics, lists and the combo box are passed over. The names are
                // wrapped in string views so that their text is compared and not their addresses.
                if (std::string_view(item.className) != kEditClass && std::string_view(item.className) != kButtonClass)
                    continue;
                RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
                MapDialogRect(dialog, &r);
                QWidget* w = detail::WidgetOf(GetDlgItem(dialog, item.id));
                // Looking up IDOK would find the icon, which has id 1 too and comes first. OK is
                // reached as the control after button 50 in the template's order.
                if (item.id == IDOK)
                    w = detail::WidgetOf(GetWindow(GetDlgItem(dialog, 50), GW_HWNDNEXT));
                QCOMPARE(w->geometry(), QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
            }
            // The template's position is relative to the owner's client area.
            POINT origin{qRound(10.0 * baseX / 4), qRound(10.0 * baseY / 8)};
            ClientToScreen(owner_, &origin);
            RECT frame;
            GetWindowRect(dialog, &frame);
            // It is the corner of the outer frame, not of the client area, that lands on the point
            // given by the template.
            QCOMPARE(frame.left, origin.x);
            QCOMPARE(frame.top, origin.y);
            QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)), QStringLiteral("Controls"));
            QWidget* dw = detail::WidgetOf(dialog);
            QCOMPARE(dw->parentWidget(), detail::WidgetOf(owner_));
            QCOMPARE(dw->windowModality(), Qt::WindowModal);
            // Equal limits leave the user no room to resize the dialog.
            QCOMPARE(dw->minimumSize(), dw->maximumSize());
            EndDialog(dialog, 0);
        });
    }

    void initDialogGetsParameterAndSetsFocus_data() {
        QTest::addColumn<int>("initReturn");
        QTest::addColumn<int>("focusId");
        // Control 10 is the first with WS_TABSTOP; the icon and the label before it have none.
        QTest::newRow("TRUE: the first tab stop") << TRUE << 10;
        QTest::newRow("FALSE: where the procedure put it") << FALSE << 11;
    }
    void initDialogGetsParameterAndSetsFocus() {
        QFETCH(int, initReturn);
        QFETCH(int, focusId);
        // This must be set before the dialog opens, since WM_INITDIALOG has been answered by the
        // time the script runs.
        g_initReturn = initReturn;
        Run(
            [&](HWND dialog) {
                QCOMPARE(GetFocus(), GetDlgItem(dialog, focusId));
                EndDialog(dialog, 0);
            },
            0x1234);
        // Owner-drawn lists are measured while they are created, before
        // WM_INITDIALOG; the first tab stop comes in wParam.
        QCOMPARE(g_seen.size() >= 2, true);
        QCOMPARE(g_seen[0].msg, WM_MEASUREITEM);
        QCOMPARE(g_seen[0].lParam, LPARAM{31});
        QCOMPARE(g_seen[1].msg, WM_INITDIALOG);
        QCOMPARE(g_seen[1].lParam, LPARAM{0x1234});
    }

    void endDialogResultAndTheBlockedOwner() {
        HWND seenDialog;
        int result = Run([&](HWND dialog) {
            // The handle is kept beyond the run to check at the end that it no longer names a
            // window.
            seenDialog = dialog;
            QVERIFY(!IsWindowEnabled(owner_));
            // A click on the owner goes nowhere while the dialog runs.
            QWidget* ownerClient = detail::ClientWidgetOf(owner_);
            // The click is sent straight to the owner's client widget, where OwnerProc would log
            // it if it got through. Pending messages are handled before the log is read, so that a
            // late one could not be missed.
            QTest::mouseClick(ownerClient, Qt::LeftButton, {}, QPoint(20, 20));
            PumpPendingMessages();
            QVERIFY(Only(WM_LBUTTONDOWN).empty());
            EndDialog(dialog, 42);
        });
        QCOMPARE(result, 42);
        QVERIFY(IsWindowEnabled(owner_));
        QVERIFY(!IsWindow(seenDialog));
    }

    // DialogBox is called without a script here. Nothing would close a dialog that stayed open, so
    // the call returns only because the procedure ended it during WM_INITDIALOG.
    void endDialogDuringInitDialogNeverShows() {
        g_endInInit = 7;
        QCOMPARE(DialogBox(GetInstance(), kControls, owner_, TestDlgProc), 7);
        QVERIFY(IsWindowEnabled(owner_));
        // No template has the id 999, so no dialog is made and the result is -1, not the 7 still
        // set for the procedure.
        QCOMPARE(DialogBox(GetInstance(), 999, owner_, TestDlgProc), -1);
    }

    // A dialog opened from a dialog: the outer one takes no input while the
    // inner runs, and the focus comes back to the button that opened it.
    void nestedDialogBlocksItsOwnerDialog() {
        // The inner dialog goes through RunModal itself, as Run would make the main window its
        // owner and not the outer dialog.
        Run([&](HWND outer) {
            HWND browse = FocusedId(outer, 50);
            int inner = RunModal([&] { return DialogBox(GetInstance(), kNoCancel, outer, TestDlgProc); },
                                 [&](HWND dialog) {
                                     QVERIFY(dialog != outer);
                                     QVERIFY(!IsWindowEnabled(outer));
                                     // The keys are sent to a widget of the blocked dialog, and
                                     // the edit must stay empty although the widget itself is
                                     // still alive.
                                     QTest::keyClicks(Widget<QLineEdit>(outer, 10), "x");
                                     QCOMPARE(Text(outer, 10), std::string());
                                     EndDialog(dialog, 5);
                                 });
            QCOMPARE(inner, 5);
            QVERIFY(IsWindowEnabled(outer));
            QCOMPARE(GetFocus(), browse);
            EndDialog(outer, 0);
        });
    }

    // The limit counts characters, not bytes or UTF-16 units. Three umlauts are six bytes of UTF-8
    // and all fit a limit of 3; an emoji is four bytes and two units but counts as one. A limit of
    // 0 means none.
    void editLimitHolds_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("ascii") << 5 << "abcdefgh" << "abcde";
        QTest::newRow("two-byte characters") << 3 << QString::fromUtf8("äöüß") << QString::fromUtf8("äöü");
        QTest::newRow("four-byte characters") << 2 << QString::fromUtf8("😀😀😀") << QString::fromUtf8("😀😀");
        QTest::newRow("no limit") << 0 << "abcdefgh" << "abcdefgh";
    }
    void editLimitHolds() {
        QFETCH(int, limit);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Run([&](HWND dialog) {
            SendDlgItemMessage(dialog, 10, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
            Type(Widget<QLineEdit>(dialog, 10), typed);
            QCOMPARE(QString::fromStdString(Text(dialog, 10)), kept);
            QCOMPARE(SendDlgItemMessage(dialog, 10, EM_GETMODIFY, 0, 0), LRESULT{TRUE});
            EndDialog(dialog, 0);
        });
    }

    // A one-line edit holds one line: of pasted text only its first line
    // goes in, at the cursor, and the limit still counts.
    void editPasteKeepsTheFirstLine_data() {
        // Each row pastes between the two characters of "<>", so the result shows both where the
        // text went and how much of it. In the last row the limit is 4 and the two marks already
        // count, which leaves room for just "on".
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("line feed") << 0 << "one\ntwo" << "<one>";
        QTest::newRow("carriage return and line feed") << 0 << "one\r\n[Item9]\r\nszFilespec=x" << "<one>";
        QTest::newRow("starts with a break") << 0 << "\ntwo" << "<>";
        QTest::newRow("over the limit") << 4 << "onetwo\nthree" << "<on>";
    }
    void editPasteKeepsTheFirstLine() {
        QFETCH(int, limit);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        Run([&](HWND dialog) {
            auto* edit = Widget<QLineEdit>(dialog, 10);
            SetDlgItemText(dialog, 10, "<>");
            SendDlgItemMessage(dialog, 10, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
            edit->setFocus();
            edit->setCursorPosition(1);
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(QString::fromStdString(Text(dialog, 10)), kept);
            // The cursor ends behind the pasted text and before the closing mark: for "<one>",
            // five characters long, that is position 4.
            QCOMPARE(edit->cursorPosition(), kept.size() - 1);
            EndDialog(dialog, 0);
        });
    }

    // Windows-1252 bytes show decoded and read back as the same bytes until
    // the user edits them; then the text is UTF-8.
    void editKeepsBytesItShowsAsWindows1252() {
        // The lone byte E9 is not valid UTF-8, so it is shown as Windows-1252 while the length
        // stays at four bytes. One typed letter turns the whole text into UTF-8, and the old
        // character then reads back as the two bytes C3 A9.
        Run([&](HWND dialog) {
            SetDlgItemText(dialog, 10, "Caf\xe9");
            QCOMPARE(Widget<QLineEdit>(dialog, 10)->text(), QString::fromUtf8("Café"));
            QCOMPARE(Text(dialog, 10), std::string("Caf\xe9"));
            QCOMPARE(SendDlgItemMessage(dialog, 10, WM_GETTEXTLENGTH, 0, 0), LRESULT{4});
            QTest::keyClicks(Widget<QLineEdit>(dialog, 10), "s");
            QCOMPARE(Text(dialog, 10), std::string("Caf\xc3\xa9s"));
            EndDialog(dialog, 0);
        });
    }

    // The modified mark follows the user's typing: setting text from the program clears it, and
    // EM_SETMODIFY clears it by hand.
    void editModifiedMarkAndSetText() {
        Run([&](HWND dialog) {
            SendDlgItemMessage(dialog, 10, EM_LIMITTEXT, 5, 0);
            // Text set by the program is not held to the user's limit.
            SetDlgItemText(dialog, 10, "/usr/bin/longer-than-five");
            QCOMPARE(Text(dialog, 10), std::string("/usr/bin/longer-than-five"));
            QCOMPARE(SendDlgItemMessage(dialog, 10, EM_GETMODIFY, 0, 0), LRESULT{FALSE});
            SetDlgItemText(dialog, 10, "ab");
            QTest::keyClicks(Widget<QLineEdit>(dialog, 10), "c");
            QCOMPARE(SendDlgItemMessage(dialog, 10, EM_GETMODIFY, 0, 0), LRESULT{TRUE});
            SendDlgItemMessage(dialog, 10, EM_SETMODIFY, FALSE, 0);
            QCOMPARE(SendDlgItemMessage(dialog, 10, EM_GETMODIFY, 0, 0), LRESULT{FALSE});
            SetDlgItemText(dialog, 10, "x");
            QCOMPARE(SendDlgItemMessage(dialog, 10, EM_GETMODIFY, 0, 0), LRESULT{FALSE});
            // A short buffer keeps whole characters only.
            SetDlgItemText(dialog, 10, "ééé");
            char small[4];
            // The text is six bytes, two for each character. Three bytes fit beside the
            // terminator, but the third would be half a character, so two are copied and the
            // result is 2.
            QCOMPARE(GetDlgItemText(dialog, 10, small, sizeof small), 2u);
            QCOMPARE(std::string(small), std::string("é"));
            // The value travels as unsigned; TRUE makes the call write it with its sign, as "-17".
            SetDlgItemInt(dialog, 10, static_cast<UINT>(-17), TRUE);
            BOOL ok = FALSE;
            QCOMPARE(static_cast<int>(GetDlgItemInt(dialog, 10, &ok, TRUE)), -17);
            QVERIFY(ok);
            // Read as unsigned, the minus sign is no number, which is reported through the flag
            // and not through the value.
            GetDlgItemInt(dialog, 10, &ok, FALSE);
            QVERIFY(!ok);
            EndDialog(dialog, 0);
        });
    }

    void passwordEditAndEditWithoutScrolling() {
        Run([&](HWND dialog) {
            auto* secret = Widget<QLineEdit>(dialog, 11);
            QCOMPARE(secret->echoMode(), QLineEdit::Password);
            QTest::keyClicks(secret, "s3cret");
            QCOMPARE(Text(dialog, 11), std::string("s3cret"));
            // Without ES_AUTOHSCROLL typing stops at the right edge.
            auto* narrow = Widget<QLineEdit>(dialog, 12);
            // Far more than an edit of 40 units can show, so the typing must be cut off somewhere.
            // The two further letters then prove that the edit stays full and does not scroll.
            QTest::keyClicks(narrow, QString(200, u'W'));
            QString kept = narrow->text();
            QVERIFY(!kept.isEmpty());
            QVERIFY(kept.size() < 200);
            QVERIFY(narrow->fontMetrics().horizontalAdvance(kept) < narrow->width());
            QTest::keyClicks(narrow, "WW");
            QCOMPARE(narrow->text(), kept);
            EndDialog(dialog, 0);
        });
    }

    // A password is read back as it was typed or set, and the window holds
    // no copy of it beside the control's own: what the default procedure
    // keeps of a window's text stays empty.
    void passwordLeavesNoCopyInTheWindow_data() {
        QTest::addColumn<QString>("typed");    // typed into the empty edit, or
        QTest::addColumn<QByteArray>("set");   // set by WM_SETTEXT
        QTest::addColumn<QByteArray>("bytes");  // what WM_GETTEXT gives back
        QTest::newRow("typed") << "s3cret" << QByteArray() << QByteArray("s3cret");
        // Eight characters that make twelve bytes, so a length counted in characters would not
        // pass.
        QTest::newRow("typed beyond ASCII") << QString::fromUtf8("p\u00e4ssw\U0001F511rd") << QByteArray()
                                            << QByteArray("p\xc3\xa4ssw\xf0\x9f\x94\x91rd");
        QTest::newRow("set") << "" << QByteArray("Geheim") << QByteArray("Geheim");
        QTest::newRow("set as Windows-1252 bytes") << "" << QByteArray("Caf\xe9") << QByteArray("Caf\xe9");
        QTest::newRow("set, then typed after") << "!" << QByteArray("Geheim") << QByteArray("Geheim!");
    }
    void passwordLeavesNoCopyInTheWindow() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, set);
        QFETCH(QByteArray, bytes);
        Run([&](HWND dialog) {
            const HWND secret = GetDlgItem(dialog, 11);
            if (!set.isEmpty())
                SetDlgItemText(dialog, 11, set.constData());
            auto* edit = Widget<QLineEdit>(dialog, 11);
            // The cursor goes to the end without selecting anything; otherwise the typed text
            // might replace the set text or land before it.
            edit->end(false);
            Type(edit, typed);
            QCOMPARE(QByteArray::fromStdString(Text(dialog, 11)), bytes);
            QCOMPARE(SendMessage(secret, WM_GETTEXTLENGTH, 0, 0), LRESULT(bytes.size()));
            // Calling the default procedure directly bypasses the control's own handling of the
            // message, so the answer is what the window itself keeps.
            QCOMPARE(DefWindowProc(secret, WM_GETTEXTLENGTH, 0, 0), LRESULT{0});
            SetDlgItemText(dialog, 11, "");
            QCOMPARE(Text(dialog, 11), std::string());
            QCOMPARE(edit->text(), QString());
            EndDialog(dialog, 0);
        });
    }

    // The check box is clicked twice with the push button in between, so the log must show the
    // three clicks in that order and the box must end unchecked.
    void buttonsNotifyInOrder() {
        Run([&](HWND dialog) {
            QTest::mouseClick(Widget<QCheckBox>(dialog, 20), Qt::LeftButton);
            QTest::mouseClick(Widget<QPushButton>(dialog, 50), Qt::LeftButton);
            QTest::mouseClick(Widget<QCheckBox>(dialog, 20), Qt::LeftButton);
            PumpPendingMessages();
            QCOMPARE(Commands(), (QList<QPair<int, int>>{{20, BN_CLICKED}, {50, BN_CLICKED}, {20, BN_CLICKED}}));
            // The handle's value fits into 16 bits, which lets it share lParam with the
            // notification code.
            QCOMPARE(Only(WM_COMMAND)[0].lParam, MAKELONG(GetDlgItem(dialog, 20).value, BN_CLICKED));
            QCOMPARE(IsDlgButtonChecked(dialog, 20), BST_UNCHECKED);
            // Setting the check from the program notifies nobody.
            CheckDlgButton(dialog, 20, BST_CHECKED);
            PumpPendingMessages();
            QCOMPARE(IsDlgButtonChecked(dialog, 20), BST_CHECKED);
            QCOMPARE(Commands().size(), 3);
            EndDialog(dialog, 0);
        });
    }

    void defaultButtonMovesWithItsStyle() {
        Run([&](HWND dialog) {
            HWND ok = GetWindow(GetDlgItem(dialog, 50), GW_HWNDNEXT);
            auto* okButton = qobject_cast<QPushButton*>(detail::WidgetOf(ok));
            auto* browse = Widget<QPushButton>(dialog, 50);
            QVERIFY(okButton->isDefault());
            QVERIFY(!browse->isDefault());
            // Making one button the default does not by itself show the other as ordinary, so both
            // styles are sent, as a Windows program does. Enter in an edit must then press button
            // 50 and not OK.
            SendDlgItemMessage(dialog, 50, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            SendMessage(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            QVERIFY(browse->isDefault());
            QVERIFY(!okButton->isDefault());
            QTest::keyClick(Widget<QLineEdit>(dialog, 10), Qt::Key_Return);
            PumpPendingMessages();
            QCOMPARE(Commands(), (QList<QPair<int, int>>{{50, BN_CLICKED}}));
            EndDialog(dialog, 0);
        });
    }

    void sortedListKeepsOrderAndData() {
        Run([&](HWND dialog) {
            HWND list = GetDlgItem(dialog, 30);
            auto add = [&](const char* s) { return SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s)); };
            // Each number is the index at which the text lands at that moment. "Apple" goes before
            // "pear" at 0, "banana" between them at 1, and "apple" right after its equal "Apple",
            // also at 1. "Zucchini" then goes last at 4, and "cherry" before "pear" at 3. Case
            // does not count in the order.
            const std::pair<const char*, LRESULT> rows[] = {
                {"pear", 0}, {"Apple", 0}, {"banana", 1}, {"apple", 1}, {"Zucchini", 4}, {"cherry", 3},
            };
            for (const auto& [text, index] : rows) {
                LRESULT at = add(text);
                QCOMPARE(at, index);
                // The value is made from the text, so each row can be checked after later
                // insertions have moved it. "Apple" gives 5 * 100 + 65 = 565 and "apple" 597,
                // which tells the two apart.
                SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(std::strlen(text) * 100 + text[0]));
            }
            const char* order[] = {"Apple", "apple", "banana", "cherry", "pear", "Zucchini"};
            QCOMPARE(SendMessage(list, LB_GETCOUNT, 0, 0), LRESULT{6});
            for (int i = 0; i < 6; ++i) {
                char buffer[32];
                QCOMPARE(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0), static_cast<LRESULT>(std::strlen(order[i])));
                SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
                QCOMPARE(std::string(buffer), std::string(order[i]));
                QCOMPARE(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0),
                         static_cast<LRESULT>(std::strlen(order[i]) * 100 + order[i][0]));
            }
            // Six rows have the indexes 0 to 5, so 6 is the first one out of range.
            QCOMPARE(SendMessage(list, LB_GETITEMDATA, 6, 0), LB_ERR);
            SendMessage(list, LB_RESETCONTENT, 0, 0);
            QCOMPARE(SendMessage(list, LB_GETCOUNT, 0, 0), LRESULT{0});
            EndDialog(dialog, 0);
        });
    }

    void extendedSelection() {
        Run([&](HWND dialog) {
            HWND list = GetDlgItem(dialog, 30);
            for (const char* s : {"a", "b", "c", "d", "e"})
                SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
            // Both ends of the range belong to it: 1 to 3 selects "b", "c" and "d".
            QCOMPARE(SendMessage(list, LB_SELITEMRANGE, TRUE, MAKELONG(1, 3)), LRESULT{0});
            QList<LRESULT> sel;
            for (int i = 0; i < 5; ++i)
                sel << SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0);
            QCOMPARE(sel, (QList<LRESULT>{0, 1, 1, 1, 0}));
            QCOMPARE(SendMessage(list, LB_GETSELCOUNT, 0, 0), LRESULT{3});
            // This message takes the state in wParam and the index in lParam, while LB_GETSEL
            // below takes the index in wParam. It leaves "b" and "d" selected.
            SendMessage(list, LB_SETSEL, FALSE, 2);
            QCOMPARE(SendMessage(list, LB_GETSEL, 2, 0), LRESULT{0});
            QCOMPARE(SendMessage(list, LB_GETSEL, 9, 0), LB_ERR);
            QCOMPARE(SendMessage(list, LB_SETCURSEL, 0, 0), LB_ERR);
            PumpPendingMessages();
            QVERIFY(Commands().isEmpty());
            // The user's Ctrl+click adds to the selection and notifies.
            auto* widget = qobject_cast<QListWidget*>(detail::WidgetOf(list));
            // Item rectangles are in the coordinates of the viewport, so the click must go there
            // and not to the list widget. With "e" added the count is 3 again.
            QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              widget->visualItemRect(widget->item(4)).center());
            PumpPendingMessages();
            QCOMPARE(SendMessage(list, LB_GETSELCOUNT, 0, 0), LRESULT{3});
            QCOMPARE(SendMessage(list, LB_GETSEL, 4, 0), LRESULT{1});
            QCOMPARE(Commands(), (QList<QPair<int, int>>{{30, LBN_SELCHANGE}}));
            EndDialog(dialog, 0);
        });
    }

    void ownerDrawnListMeasuresAndDraws() {
        Run([&](HWND dialog) {
            HWND list = GetDlgItem(dialog, 31);
            auto* widget = qobject_cast<QListWidget*>(detail::WidgetOf(list));
            // Measured on the client area: inside the border and above the
            // horizontal scroll bar.
            RECT client;
            GetClientRect(list, &client);
            QCOMPARE(g_measured, client.bottom);
            // The border and the scroll bar take their share, so a measure taken from the whole
            // widget would be too large.
            QVERIFY(client.bottom > 0 && client.bottom < widget->height());
            // Columns as wide as the client area is high make the cells square, which the
            // rectangles are checked for below.
            SendMessage(list, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(client.bottom), 0);
            // These numbers come back as the entries' data, both from LB_GETITEMDATA and in each
            // draw message.
            for (std::uintptr_t data : {0xA1u, 0xB2u, 0xC3u, 0xD4u, 0xE5u, 0xF6u})
                SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(data));
            QCOMPARE(SendMessage(list, LB_GETITEMDATA, 2, 0), LRESULT{0xC3});
            QCOMPARE(SendMessage(list, LB_SETCURSEL, 1, 0), LRESULT{1});
            QCOMPARE(SendMessage(list, LB_GETCURSEL, 0, 0), LRESULT{1});
            g_drawn.clear();
            // Grabbing paints the viewport at once, so right after the clearing the log holds just
            // the drawing of this pass.
            QImage image = widget->viewport()->grab().toImage();
            // Returns the first logged drawing of that entry with that action. If there is none,
            // the id is one that no entry has, so the comparisons after it fail cleanly.
            auto drawn = [](UINT item, UINT action) {
                for (const Drawn& d : g_drawn)
                    if (d.itemID == item && (d.action & action))
                        return d;
                return Drawn{~0u, 0, 0, {}, 0};
            };
            Drawn first = drawn(0, ODA_DRAWENTIRE);
            Drawn second = drawn(1, ODA_DRAWENTIRE);
            QCOMPARE(first.itemID, 0u);
            QCOMPARE(second.itemID, 1u);
            QCOMPARE(second.data, std::uintptr_t{0xB2});
            QVERIFY(!(first.state & ODS_SELECTED));
            QVERIFY(second.state & ODS_SELECTED);
            // Square cells in one row that scrolls sideways.
            QCOMPARE(second.rc.right - second.rc.left, client.bottom);
            QCOMPARE(second.rc.bottom - second.rc.top, client.bottom);
            QCOMPARE(second.rc.top, first.rc.top);
            QCOMPARE(second.rc.left, first.rc.right);
            QCOMPARE(widget->horizontalScrollBar()->isVisible(), true);
            // What the procedure drew through the DC is on the screen.
            qreal dpr = image.devicePixelRatio();
            // The middle of the selected cell's left edge lies on the frame. The rectangles are in
            // logical pixels but the image is in device pixels, so the point is scaled by the
            // ratio between them.
            QColor frame = image.pixelColor(QPoint(second.rc.left, (second.rc.top + second.rc.bottom) / 2) * dpr);
            QCOMPARE(frame, QColor(Qt::black));
            // With the focus in the list its current entry is drawn with
            // ODA_FOCUS after ODA_DRAWENTIRE.
            SetFocus(list);
            g_drawn.clear();
            widget->viewport()->grab();
            Drawn focus = drawn(1, ODA_FOCUS);
            QCOMPARE(focus.itemID, 1u);
            QVERIFY(focus.state & ODS_FOCUS);
            EndDialog(dialog, 0);
        });
    }

    void comboBoxStartsEmptyAndNotifiesTheUser() {
        Run([&](HWND dialog) {
            HWND combo = GetDlgItem(dialog, 40);
            // The entries sort without regard to case: "accessories" goes before "Main" at 0 and
            // "Games" between them at 1, so "Main" ends at index 2.
            QCOMPARE(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Main")), LRESULT{0});
            QCOMPARE(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("accessories")), LRESULT{0});
            QCOMPARE(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Games")), LRESULT{1});
            QCOMPARE(SendMessage(combo, CB_GETCOUNT, 0, 0), LRESULT{3});
            // A QComboBox by itself selects the first item added to it, while a Windows combo box
            // has no selection until one is made.
            QCOMPARE(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
            QCOMPARE(Text(dialog, 40), std::string());
            QCOMPARE(SendMessage(combo, CB_SETCURSEL, 2, 0), LRESULT{2});
            QCOMPARE(Text(dialog, 40), std::string("Main"));
            PumpPendingMessages();
            QVERIFY(Commands().isEmpty());
            // The earlier selection by message notified nobody. This key is the user's, so it
            // moves from "Main" up to "Games" and sends one notification.
            QTest::keyClick(Widget<QComboBox>(dialog, 40), Qt::Key_Up);
            PumpPendingMessages();
            QCOMPARE(Commands(), (QList<QPair<int, int>>{{40, CBN_SELCHANGE}}));
            QCOMPARE(Text(dialog, 40), std::string("Games"));
            SendMessage(combo, CB_RESETCONTENT, 0, 0);
            QCOMPARE(SendMessage(combo, CB_GETCOUNT, 0, 0), LRESULT{0});
            EndDialog(dialog, 0);
        });
    }

    void tabOrderFollowsTheTemplate() {
        Run([&](HWND dialog) {
            // The focus starts on 10, the first tab stop. The list follows the template past the
            // statics, which are no tab stops, and its last entry is 10 again because Tab wraps
            // round.
            const int forward[] = {11, 12, 20, 30, 31, 40, 50, IDOK, IDCANCEL, 10};
            for (int id : forward) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                HWND expected = id == IDOK ? GetWindow(GetDlgItem(dialog, 50), GW_HWNDNEXT) : GetDlgItem(dialog, id);
                QCOMPARE(GetFocus(), expected);
                // The platform's idea of the focus and Qt's must agree, or keys would go to
                // another control than the one the program believes active.
                QCOMPARE(QApplication::focusWidget(), detail::WidgetOf(expected));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(GetFocus(), GetDlgItem(dialog, IDCANCEL));
            EndDialog(dialog, 0);
        });
    }

    void enterEscapeAndClose_data() {
        QTest::addColumn<int>("key");  // 0: the window's close button
        QTest::addColumn<int>("focusId");
        QTest::addColumn<int>("command");
        // Both Enter keys are covered: Key_Return is the one on the main keyboard, Key_Enter the
        // one on the keypad.
        QTest::newRow("Enter in an edit: the default button") << int(Qt::Key_Return) << 10 << IDOK;
        QTest::newRow("Enter in a list") << int(Qt::Key_Enter) << 30 << IDOK;
        QTest::newRow("Enter on a push button: that button") << int(Qt::Key_Return) << 50 << 50;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 10 << IDCANCEL;
        // Button 50 is the one that kResources names as Help.
        QTest::newRow("F1: the Help button") << int(Qt::Key_F1) << 10 << 50;
        QTest::newRow("F1 in a list") << int(Qt::Key_F1) << 30 << 50;
        QTest::newRow("Close") << 0 << 10 << IDCANCEL;
    }
    void enterEscapeAndClose() {
        QFETCH(int, key);
        QFETCH(int, focusId);
        QFETCH(int, command);
        Run([&](HWND dialog) {
            FocusedId(dialog, focusId);
            if (key)
                QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
            else
                detail::WidgetOf(dialog)->close();
            PumpPendingMessages();
            QCOMPARE(Commands(), (QList<QPair<int, int>>{{command, BN_CLICKED}}));
            // Command 1 comes from OK, although control 1 is the icon.
            HWND button = command == IDOK ? GetWindow(GetDlgItem(dialog, 50), GW_HWNDNEXT) : GetDlgItem(dialog, command);
            QCOMPARE(HWND(LOWORD(Only(WM_COMMAND)[0].lParam)), button);
            // Enter, Escape and the close button just send a command. As the procedure does not
            // act on it, the dialog must still be there.
            QVERIFY(IsWindow(dialog));
            EndDialog(dialog, 0);
        });
    }

    void escapeWithoutCancelControlStillGivesCommand2() {
        Run(
            [&](HWND dialog) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                PumpPendingMessages();
                QCOMPARE(Commands(), (QList<QPair<int, int>>{{IDCANCEL, BN_CLICKED}}));
                // With no Cancel control in the template there is no sender, so the handle's half
                // of lParam is 0.
                QCOMPARE(LOWORD(Only(WM_COMMAND)[0].lParam), WORD{0});
                EndDialog(dialog, 0);
            },
            0, kNoCancel);
    }

    void mnemonicsJump_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("focusId");
        QTest::addColumn<int>("command");  // 0: none
        QTest::newRow("label to the edit after it") << int(Qt::Key_N) << 10 << 0;
        QTest::newRow("label to the password edit") << int(Qt::Key_S) << 11 << 0;
        QTest::newRow("push button takes the focus and is pressed") << int(Qt::Key_B) << 50 << 50;
        QTest::newRow("check box is clicked") << int(Qt::Key_C) << 20 << 20;
    }
    void mnemonicsJump() {
        QFETCH(int, key);
        QFETCH(int, focusId);
        QFETCH(int, command);
        Run([&](HWND dialog) {
            // Edit 12 is the target of no row, so finding the focus where a row expects it proves
            // that the mnemonic moved it.
            FocusedId(dialog, 12);
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), Qt::AltModifier);
            // At once, not after a delay: a key typed right after the
            // mnemonic (Enter) must find the button already pressed.
            PumpPendingMessages();
            QCOMPARE(GetFocus(), GetDlgItem(dialog, focusId));
            QList<QPair<int, int>> pressed;
            // The label rows must give no command at all, so for them the expected list stays
            // empty.
            if (command)
                pressed.append({command, BN_CLICKED});
            QCOMPARE(Commands(), pressed);
            // Labels show their text without the mnemonic mark's "&".
            QCOMPARE(qobject_cast<QLabel*>(detail::WidgetOf(GetWindow(GetDlgItem(dialog, 1), GW_HWNDNEXT)))->buddy(),
                     detail::WidgetOf(GetDlgItem(dialog, 10)));
            EndDialog(dialog, 0);
        });
    }

    // A screen reader hears a control by its label's words: the label with a
    // mnemonic names the control after it, without "&" and the colon, and a
    // new label text renames it. A control after no label keeps no name.
    void labelsNameTheirControlsForScreenReaders() {
        Run([&](HWND dialog) {
            auto nameOf = [&](int id) {
                // The placeholder keeps a control without an accessible interface apart from one
                // whose name is empty, since an empty name is the right answer for edit 12.
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(detail::WidgetOf(GetDlgItem(dialog, id)));
                return a ? a->text(QAccessible::Name) : QStringLiteral("(no interface)");
            };
            QCOMPARE(nameOf(10), QStringLiteral("Name"));
            QCOMPARE(nameOf(11), QStringLiteral("Secret"));
            // Edit 12 comes after another edit and not after a label, and it must not take over
            // the name of its neighbour.
            QCOMPARE(nameOf(12), QString());
            // Both labels have the id -1, so this one is found by its place, right after the icon.
            SetWindowText(GetWindow(GetDlgItem(dialog, 1), GW_HWNDNEXT), "&Full name:");
            QCOMPARE(nameOf(10), QStringLiteral("Full name"));
            EndDialog(dialog, 0);
        });
    }

    void iconControlShowsWithoutOwning() {
        Run([&](HWND dialog) {
            HWND icon = GetDlgItem(dialog, 1);
            char cls[16];
            GetClassName(icon, cls, sizeof cls);
            QCOMPARE(std::string(cls), std::string(kStaticClass));
            HICON a = LoadIcon(GetInstance(), 1);
            QVERIFY(a);
            // Setting an icon returns the one shown before: none the first time, and the loaded
            // one when it is taken away again.
            QCOMPARE(SendMessage(icon, STM_SETICON, reinterpret_cast<WPARAM>(a), 0), LRESULT{0});
            QCOMPARE(SendMessage(icon, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(a));
            QCOMPARE(SendMessage(icon, STM_SETICON, 0, 0), reinterpret_cast<LRESULT>(a));
            RECT r;
            GetWindowRect(icon, &r);
            // The control must hold a whole icon, whatever 18 by 20 dialog units come to in the
            // current font.
            QVERIFY(r.right - r.left >= GetSystemMetrics(SM_CXICON));
            QVERIFY(r.bottom - r.top >= GetSystemMetrics(SM_CYICON));
            EndDialog(dialog, 0);
        });
    }

    void openFileNameTranslatesAndChooses_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("bufferSize");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("a program without extension") << "tool" << 4096 << true << true;
        QTest::newRow("cancelled") << "tool" << 4096 << false << false;
        // The full path cannot fit into 8 bytes. The call then fails and leaves the buffer empty,
        // rather than giving back a shortened path.
        QTest::newRow("a path longer than the buffer is refused") << "tool" << 8 << true << false;
    }
    void openFileNameTranslatesAndChooses() {
        QFETCH(QString, file);
        QFETCH(int, bufferSize);
        QFETCH(bool, accept);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        QString path = dir.filePath(file);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        std::vector<char> buffer(static_cast<size_t>(bufferSize), '\0');
        OPENFILENAME ofn;
        ofn.hwndOwner = owner_;
        // Pairs of a label and its patterns, each ended by a zero byte; the literal's own
        // terminator supplies the empty string that ends the list.
        ofn.lpstrFilter = "Applications\0*.exe;*.pif;*.com;*.bat\0All Files\0*.*\0";
        ofn.lpstrFile = buffer.data();
        ofn.nMaxFile = static_cast<DWORD>(buffer.size());
        ofn.lpstrTitle = "Browse";
        ofn.lpstrInitialDir = nullptr;
        ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        // The pointer turns null if the chooser is deleted, so the check after the call covers
        // both a deleted dialog and a hidden one.
        QPointer<QFileDialog> seen;
        QObject scope;
        // GetOpenFileName does not return until the chooser closes, so the script is queued first
        // and runs in the chooser's loop. Tying the timer to a local object cancels it if the
        // function is left early, before the captured variables are gone.
        QTimer::singleShot(0, &scope, [&] {
            auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QTRY_VERIFY(fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            seen = fd;
            QCOMPARE(fd->windowTitle(), QStringLiteral("Browse"));
            // The DOS patterns are not shown: both filters appear with a plain star.
            QCOMPARE(fd->nameFilters(), (QStringList{"Applications (*)", "All Files (*)"}));
            fd->setDirectory(dir.path());
            fd->selectNameFilter("All Files (*)");
            fd->selectFile(path);
            // QFileDialog keeps its own accept protected, so the call goes through the base class,
            // where it is public.
            if (accept)
                static_cast<QDialog*>(fd)->accept();
            else
                fd->reject();
        });
        BOOL result = GetOpenFileName(&ofn);
        QVERIFY(seen.isNull() || !seen->isVisible());
        QCOMPARE(bool(result), chosen);
        if (chosen) {
            QCOMPARE(QString::fromUtf8(buffer.data()), path);
            // Filters are counted from 1, so "All Files" is 2.
            QCOMPARE(ofn.nFilterIndex, DWORD{2});
        } else {
            QCOMPARE(buffer[0], '\0');
        }
    }

    // Programs carry no extension here: "Applications" lists what may be
    // run, desktop entries and the DOS program types, and hides the rest.
    void openFileNameApplicationsShowsPrograms() {
        QTemporaryDir dir;
        auto make = [&](const QString& name, bool executable) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            f.close();
            if (executable)
                f.setPermissions(f.permissions() | QFile::ExeOwner);
        };
        // One file for each rule: a program by its execute permission, one by its DOS extension
        // without that permission, a desktop entry, and a text file that must be hidden. The
        // folder made after them must stay visible, or the user could not walk through the tree.
        make("tool", true);
        make("SETUP.EXE", false);
        make("app.desktop", false);
        make("notes.txt", false);
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QByteArray start = (dir.path() + "/").toUtf8();
        std::vector<char> buffer(4096, '\0');
        // A path ending in a slash in the file buffer names the folder to start in. The buffer is
        // already filled with zeros, so the copied text is terminated.
        std::memcpy(buffer.data(), start.constData(), static_cast<size_t>(start.size()));
        OPENFILENAME ofn;
        ofn.hwndOwner = owner_;
        ofn.lpstrFilter = "Applications\0*.exe;*.pif;*.com;*.bat\0All Files\0*.*\0";
        ofn.lpstrFile = buffer.data();
        ofn.nMaxFile = static_cast<DWORD>(buffer.size());
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        QStringList programs, all;
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            QFileDialog* fd = nullptr;
            QTRY_VERIFY(fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* view = fd->findChild<QListView*>("listView");
            QVERIFY(view);
            auto shown = [&] {
                QStringList names;
                QAbstractItemModel* model = view->model();
                // The rows are read from the model behind the view, under the folder on display,
                // so they are what the user sees after filtering.
                for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
                    names << model->index(r, 0, view->rootIndex()).data().toString();
                names.sort();
                return names;
            };
            const QStringList expected{"SETUP.EXE", "app.desktop", "sub", "tool"};
            // The chooser reads folders in the background, so the list is fetched anew until it
            // matches. Sorting is by character code, which puts the capitals of "SETUP.EXE" first.
            QTRY_COMPARE((programs = shown()), expected);
            fd->selectNameFilter("All Files (*)");
            // Selecting a filter from the program does not send this signal, so it is sent by
            // hand, as it would be if the user had picked the filter. Four files and the folder
            // make five rows.
            emit fd->filterSelected("All Files (*)");
            QTRY_COMPARE((all = shown()).size(), 5);
            fd->reject();
        });
        QCOMPARE(GetOpenFileName(&ofn), FALSE);
        QVERIFY(all.contains("notes.txt"));
    }
};

QORN_TEST_MAIN(DialogBoxTest)

#include "dialog_box_test.moc"
