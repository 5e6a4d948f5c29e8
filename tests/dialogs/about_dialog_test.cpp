// The About box over a group window: where it stands, what it shows, and
// what its buttons and keys do.
#include <QtTest>

#include <QAccessible>
#include <QPushButton>

#include "dialogs/about_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/help/help.h"
#include "platform/icons/icons.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "tests/platform/dialog/modal_script.h"
#include "tests/support/owner_window.h"
#include "tests/support/test_main.h"

using namespace platform;

namespace {

// OK shares id 1 with the icon, which comes first: OK is the push button.
HWND OkButton(HWND dialog) {
    // The cast gives null for the icon's widget, so the loop passes over it although its id
    // matches. A plain look-up by IDOK would stop at the icon.
    for (HWND c : GetChildWindows(dialog))
        if (GetDlgCtrlID(c) == IDOK && qobject_cast<QPushButton*>(detail::WidgetOf(c)))
            return c;
    return HWND();
}

// Maps the client area's corner (0, 0) to screen coordinates, so that it can be compared with a
// window rectangle.
QPoint ClientOrigin(HWND hwnd) {
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    return QPoint(p.x, p.y);
}

}  // namespace

// One group window serves all the tests, so a move made by one row is still in force in the rows
// after it.
class AboutDialogTest : public QObject {
    Q_OBJECT

    HWND group_;

    // Runs the About box with the script inside it; true when it ended.
    bool RunAbout(const std::function<void(HWND)>& script) {
        // Stays null when no dialog ever came up, which makes the result false.
        HWND seen;
        qorn_test::RunModal([&] { qorn::ShowAbout(group_); return 0; },
                            [&](HWND dialog) {
                                seen = dialog;
                                // The scripts send keys to QApplication::focusWidget(), which
                                // needs an active window. A failure here leaves only this lambda,
                                // and the script is skipped.
                                QVERIFY(QTest::qWaitForWindowActive(detail::WidgetOf(dialog)));
                                // Each script must itself do something that ends the box, as the
                                // wait below only pumps messages.
                                script(dialog);
                                // The box ends (and hides) once the posted command is handled.
                                QTRY_VERIFY((PumpPendingMessages(), !IsWindowVisible(dialog)));
                            });
        // Being hidden is not enough: the handle must be dead too.
        return seen && !IsWindow(seen);
    }

private slots:
    void initTestCase() {
        SetResources(&qorn::ProgramResources());
        group_ = qorn_test::CreateOwnerWindow("Qorn - Test", 100, 80, 400, 300);
        QVERIFY(group_);
    }

    void standsAtItsTemplateOffsetFromTheGroupWindow_data() {
        QTest::addColumn<QPoint>("groupAt");
        QTest::newRow("where it opened") << QPoint(100, 80);
        QTest::newRow("after the group window moved") << QPoint(260, 170);
    }
    void standsAtItsTemplateOffsetFromTheGroupWindow() {
        QFETCH(QPoint, groupAt);
        // The two flags make the call ignore the zero size and the null handle, so only the
        // position changes.
        SetWindowPos(group_, HWND(), groupAt.x(), groupAt.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        RECT g;
        // Reads the rectangle afresh on each try, as the move may arrive late. The inner
        // parentheses keep the comma expression one macro argument.
        QTRY_VERIFY((GetWindowRect(group_, &g), QPoint(g.left, g.top) == groupAt));
        QVERIFY(RunAbout([&](HWND dialog) {
            RECT r;
            GetWindowRect(dialog, &r);
            // The template offset is in dialog units. MapDialogRect turns it into pixels for this
            // dialog's font, so the expected distance is not a fixed pixel count.
            RECT offset{6, 15, 0, 0};
            MapDialogRect(dialog, &offset);
            // Measured from the group window's client corner, not from its frame.
            QCOMPARE(QPoint(r.left, r.top) - ClientOrigin(group_), QPoint(offset.left, offset.top));
            QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)), QStringLiteral("About"));
            char banner[256];
            GetDlgItemText(dialog, qorn::IDC_BANNER, banner, sizeof banner);
            // Only the first line of the banner is compared; the text after the line break is free
            // to change.
            QCOMPARE(QString::fromUtf8(banner).section(u'\n', 0, 0), QStringLiteral("Quorlane 1.3"));
            // The look-up of control 1 finds the icon, which shows the
            // program's icon 1.
            QCOMPARE(SendDlgItemMessage(dialog, IDOK, STM_GETICON, 0, 0),
                     reinterpret_cast<LRESULT>(LoadIcon(GetInstance(), qorn::IDI_GROUP)));
            // The box is modal: its owner is disabled while it runs and enabled again once
            // RunAbout returns.
            QVERIFY(!IsWindowEnabled(group_));
            QTest::mouseClick(detail::WidgetOf(OkButton(dialog)), Qt::LeftButton);
        }));
        QVERIFY(IsWindowEnabled(group_));
    }

    void helpShowsTheContentsAndTheBoxStaysOpen_data() {
        QTest::addColumn<bool>("f1");
        QTest::newRow("Help button") << false;
        QTest::newRow("F1") << true;
    }
    void helpShowsTheContentsAndTheBoxStaysOpen() {
        QFETCH(bool, f1);
        QVERIFY(RunAbout([&](HWND dialog) {
            if (f1)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            else
                QTest::mouseClick(detail::WidgetOf(GetDlgItem(dialog, qorn::IDC_HELP)), Qt::LeftButton);
            // The viewer pointer is tested before isVisible(), since there may be no viewer yet on
            // the first tries.
            QTRY_VERIFY((PumpPendingMessages(), detail::HelpViewerWindow() && detail::HelpViewerWindow()->isVisible()));
            QVERIFY(IsWindow(dialog));
            QVERIFY(detail::WidgetOf(dialog)->isVisible());
            // Sends the viewer away before the next row, which could otherwise pass on the viewer
            // this row opened.
            WinHelp(HWND(), "", HELP_QUIT, 0);
            QTest::mouseClick(detail::WidgetOf(OkButton(dialog)), Qt::LeftButton);
        }));
    }

    // A screen reader names OK by its own text: the banner before it is no
    // label of it, as it takes no input.
    void buttonsAreNamedByTheirOwnText() {
        QVERIFY(RunAbout([&](HWND dialog) {
            for (HWND button : {OkButton(dialog), GetDlgItem(dialog, qorn::IDC_HELP)}) {
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(detail::WidgetOf(button));
                QVERIFY(a);
                // The expected name comes from the button's own window text, so the test holds for
                // whatever caption the resources give.
                QCOMPARE(a->text(QAccessible::Name), QString::fromStdString(GetWindowTextString(button)));
                QVERIFY(a->relations(QAccessible::Label).isEmpty());
            }
            QTest::mouseClick(detail::WidgetOf(OkButton(dialog)), Qt::LeftButton);
        }));
    }

    void keysAndCloseEndIt_data() {
        QTest::addColumn<int>("key");  // 0: the window's close button
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Close") << 0;
    }
    void keysAndCloseEndIt() {
        QFETCH(int, key);
        // Nothing is clicked here: the key or the close alone must end the box, or the wait in
        // RunAbout fails.
        QVERIFY(RunAbout([&](HWND dialog) {
            if (key)
                QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
            else
                detail::WidgetOf(dialog)->close();
        }));
    }
};

QORN_TEST_MAIN(AboutDialogTest)

#include "about_dialog_test.moc"
