// Dialog placement: the centring arithmetic as a table, and real dialogs
// moved to the middle of the screen without changing their size.
#include <QtTest>

#include "dialogs/center_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/resources.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "tests/platform/dialog/modal_script.h"
#include "tests/support/owner_window.h"
#include "tests/support/test_main.h"

using namespace platform;

namespace {

constexpr DWORD kStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DialogItemTemplate kItems[] = {
    {kButtonClass, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 4, 40, 14},
};
// The second is wider than any screen the tests run on.
constexpr DialogTemplate kTemplates[] = {
    {200, "Small", kStyle, 0, 0, 120, 60, "Helv", 8, kItems},
    {201, "Wide", kStyle, 0, 0, 2000, 60, "Helv", 8, kItems},
};
// Only the dialog templates are filled in; these tests need no other resources.
const Resources kResources{{}, {}, kTemplates, {}};

// The window rectangle before centring, written by CenteredDlgProc and read by the script to
// compare sizes.
RECT g_before;

// Centres the dialog while it is being initialised and handles nothing else, so its OK button does
// not end it.
BOOL CenteredDlgProc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG)
        return FALSE;
    // Must come before CenterDialog, or the size check would compare the moved window with itself.
    GetWindowRect(dialog, &g_before);
    qorn::CenterDialog(dialog);
    return TRUE;
}

}  // namespace

// The placement is tested in two halves: the table fixes the arithmetic of CenteredOrigin, and the
// real dialogs then show that CenterDialog applies it to the actual screen size.
class CenterDialogTest : public QObject {
    Q_OBJECT

    HWND owner_;

private slots:
    void initTestCase() {
        SetResources(&kResources);
        owner_ = qorn_test::CreateOwnerWindow("Owner", 30, 40, 300, 200);
        QVERIFY(owner_);
    }

    void centeredOrigin_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("sx");
        QTest::addColumn<int>("sy");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Half the room left over: (640 - 301) / 2 is 169.5, cut to 169, and (480 - 200) / 2 is
        // 140.
        QTest::newRow("301 x 200 on 640 x 480") << 301 << 200 << 640 << 480 << 169 << 140;
        // The room is -5, and integer division cuts toward zero to -2; an arithmetic shift would
        // give -3.
        QTest::newRow("5 pixels wider than the screen") << 645 << 200 << 640 << 480 << -2 << 140;
        QTest::newRow("exactly the screen") << 640 << 480 << 640 << 480 << 0 << 0;
        // 640 - 302 leaves 338, half of it 169; 480 - 201 leaves 279, cut from 139.5 to 139.
        QTest::newRow("odd room halves downward") << 302 << 201 << 640 << 480 << 169 << 139;
        // Same rule downward: (480 - 491) / 2 is -5.5, cut to -5.
        QTest::newRow("11 taller: halved toward zero") << 300 << 491 << 640 << 480 << 170 << -5;
    }
    void centeredOrigin() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, sx);
        QFETCH(int, sy);
        QFETCH(int, x);
        QFETCH(int, y);
        QCOMPARE(qorn::CenteredOrigin(w, h, sx, sy), (POINT{x, y}));
    }

    void centersARealDialogAndKeepsItsSize_data() {
        QTest::addColumn<int>("id");
        QTest::newRow("smaller than the screen") << 200;
        QTest::newRow("wider than the screen") << 201;
    }
    void centersARealDialogAndKeepsItsSize() {
        QFETCH(int, id);
        qorn_test::RunModal([&] { return DialogBox(GetInstance(), id, owner_, CenteredDlgProc); },
                            [&](HWND dialog) {
                                RECT r;
                                GetWindowRect(dialog, &r);
                                int w = r.right - r.left, h = r.bottom - r.top;
                                QCOMPARE(w, g_before.right - g_before.left);
                                QCOMPARE(h, g_before.bottom - g_before.top);
                                // The real screen size is not known beforehand, so the expected
                                // point comes from the function the table has already checked.
                                POINT expected = qorn::CenteredOrigin(w, h, GetSystemMetrics(SM_CXSCREEN),
                                                                      GetSystemMetrics(SM_CYSCREEN));
                                QCOMPARE((POINT{r.left, r.top}), expected);
                                // A dialog wider than the screen hangs over both edges and is not
                                // pushed back to 0.
                                if (w > GetSystemMetrics(SM_CXSCREEN))
                                    QVERIFY(r.left < 0);
                                // Brought to the top and activated.
                                QTRY_COMPARE(GetActiveWindow(), dialog);
                                // The dialog procedure handles no commands, so the script has to
                                // end the modal loop itself.
                                EndDialog(dialog, 0);
                            });
    }
};

QORN_TEST_MAIN(CenterDialogTest)

#include "center_dialog_test.moc"
