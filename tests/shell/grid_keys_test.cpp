// The keys people expect in the grid and the help key, as real key presses
// through the program's own loop and accelerator table: Home, End, the page
// keys, typing the start of a caption, and F1.
#include <QtTest>

#include <QTextBrowser>

#include "items/window/item_window.h"
#include "platform/help/help.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/resources.h"
#include "shell/window/grid.h"
#include "shell/state/group_state.h"
#include "shell/window/grid_test_hooks.h"
#include "shell/window/start_up.h"
#include "tests/support/group_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/test_main.h"

using namespace qorn;
using namespace platform;

namespace {

void RunLoop() { RunWaitingMessages(g.groupWindow, g.accelerators); }

// The pause between typed letters is this clock's, moved by the scripts.
long long g_now = 0;
long long TestClock() { return g_now; }

// Ten items, three to a row: four rows, of which two are in view.
const char* const kCaptions[] = {"Alpha", "Beta", "Bravo", "Charlie", "Delta",
                                 "Echo",  "bob",  "Über",  "Ursa",    "Zulu"};

// One key of a script: a key name, "+N" (the clock moves N milliseconds)
// or a single character, typed.
void Press(const QString& token) {
    // A token that is neither in this map nor starts with "+" is typed letter by letter, so a key
    // name missing here would be typed as text instead of failing.
    static const QMap<QString, Qt::Key> keys{{"Home", Qt::Key_Home},     {"End", Qt::Key_End},
                                             {"PgUp", Qt::Key_PageUp},   {"PgDn", Qt::Key_PageDown},
                                             {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},   {"Down", Qt::Key_Down},
                                             {"F1", Qt::Key_F1},         {"Space", Qt::Key_Space}};
    if (token.startsWith('+')) {
        g_now += token.mid(1).toLongLong();
        return;
    }
    // With no item focused, as in an empty group, the key goes to the group window itself.
    QWidget* target = detail::WidgetOf(GetFocus() ? GetFocus() : g.groupWindow);
    if (keys.contains(token)) {
        QTest::keyClick(target, keys[token]);
        RunLoop();
        return;
    }
    // Each character as the keyboard gives it, also those past ASCII.
    for (QChar c : token) {
        // Qt numbers letter keys by their capitals: "b" gives 0x42, Qt::Key_B, and "ü" gives 0xDC,
        // Qt::Key_Udiaeresis. The text sent along keeps the case as typed.
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, target, key, QString(c), shift);
        QTest::sendKeyEvent(QTest::Release, target, key, QString(c), shift);
        RunLoop();
        // A typed letter can move the focus to another item, so the next one must look up its
        // target again.
        target = detail::WidgetOf(GetFocus() ? GetFocus() : g.groupWindow);
    }
}

}  // namespace

// Qt Test calls init() and cleanup() around each row of keys_data(), so every script starts from a
// newly opened group.
class GridKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qorn_test::ScopedXdgHome> home_;

    // Writes a group file, opens it and sizes the window. It needs init() to have set home_, and
    // `items` may be at most the ten entries of kCaptions.
    void OpenGroup(int items) {
        QByteArray text = "[Group]\nnItem=" + QByteArray::number(items) + "\n";
        for (int i = 0; i < items; ++i)
            text += QByteArray::number(i) + "=Item" + QByteArray::number(i) + "\n";
        for (int i = 0; i < items; ++i)
            text += "[Item" + QByteArray::number(i) + "]\nszDesc=" + kCaptions[i] + "\nszFilespec=/bin/true\n";
        QString file = home_->dataHome() + "/quorlane/keys.qrn";
        qorn_test::WriteFile(file, text);
        QVERIFY(qorn_test::OpenGroupWindow(file, "Keys"));
        QVERIFY(QTest::qWaitForWindowExposed(detail::WidgetOf(g.groupWindow)));
        // Half a cell to spare each way gives three whole columns and two whole rows, with a third
        // row partly shown.
        SetClientSize(3 * g.cellWidth + g.cellWidth / 2, 2 * g.cellHeight + g.cellHeight / 2);
        RunLoop();
    }

    // Resizes the frame by what the client area lacks or has too much. A layout may show or hide
    // the scroll bar and so change the client area again, hence the repeated tries, six at most.
    void SetClientSize(int width, int height) {
        QWidget* frame = detail::WidgetOf(g.groupWindow);
        RECT rc;
        for (int i = 0; i < 6; ++i) {
            GetClientRect(g.groupWindow, &rc);
            if (rc.right == width && rc.bottom == height)
                break;
            frame->resize(frame->width() + width - rc.right, frame->height() + height - rc.bottom);
            QCoreApplication::processEvents();
        }
    }

private slots:
    void initTestCase() {
        SetResources(&ProgramResources());
        SetTypeAheadClockForTesting(TestClock);
    }

    void init() { home_ = std::make_unique<qorn_test::ScopedXdgHome>(); }

    // The help viewer and the group window close before home_ goes, since the open group's file
    // lies under it.
    void cleanup() {
        WinHelp(HWND(), "", HELP_QUIT, 0);
        qorn_test::CloseGroupWindow();
        home_.reset();
        // Whatever a case typed is long forgotten by the next one.
        g_now += 10000;
    }

    // The row of a slot is slot / 3, and topRow moves just far enough to show it whole: slot 6 in
    // row 2 needs topRow 1, slot 9 in row 3 needs 2.
    void keys_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("selection");
        QTest::addColumn<int>("topRow");
        // Slots, three to a row, two rows in view:
        //   Alpha Beta Bravo / Charlie Delta Echo / bob Über Ursa / Zulu
        QTest::newRow("End: the last item, scrolled into view") << 10 << "End" << 9 << 2;
        QTest::newRow("Home: back to the first") << 10 << "End Home" << 0 << 0;
        QTest::newRow("Page Down: the rows in view") << 10 << "Left PgDn" << 6 << 1;
        QTest::newRow("Page Down twice: stops in the last row of the column") << 10 << "PgDn PgDn" << 9 << 2;
        // Right and Down reach slot 4; two rows on would be slot 10, which does not exist, so the
        // selection stops at 7.
        QTest::newRow("Page Down in a column that ends earlier") << 10 << "Right Down PgDn" << 7 << 1;
        QTest::newRow("Page Up: the rows in view") << 10 << "End PgUp" << 3 << 1;
        // Slot 9 is in the first column, so Left changes nothing; the page keys then go 9, 3, 0.
        QTest::newRow("Page Up: stops in the first row") << 10 << "End Left PgUp PgUp" << 0 << 0;
        QTest::newRow("one item: every key stays") << 1 << "End PgDn PgUp Home" << 0 << 0;
        QTest::newRow("a letter: the next caption with it") << 10 << "b" << 1 << 0;
        QTest::newRow("letters: the caption that starts with them") << 10 << "br" << 2 << 0;
        QTest::newRow("case does not count") << 10 << "BOB" << 6 << 1;
        QTest::newRow("beyond ASCII, case does not count") << 10 << "üb" << 7 << 1;
        // The selection steps through 1, 2 and 6: Beta, Bravo, bob.
        QTest::newRow("the same letter again steps on") << 10 << "bbb" << 6 << 1;
        QTest::newRow("the same letter wraps round the end") << 10 << "bbbb" << 1 << 0;
        // Together with the next row this places the limit between 900 and 1500 ms. Were the
        // letters still joined, "bre" would match no caption and the selection would stay on 2.
        QTest::newRow("a pause starts afresh") << 10 << "br +1500 e" << 5 << 0;
        QTest::newRow("no pause: the letters add up") << 10 << "b +900 r" << 2 << 0;
        QTest::newRow("a letter that no caption starts with") << 10 << "Down x" << 3 << 0;
        QTest::newRow("a blank alone begins nothing") << 10 << "Down Space" << 3 << 0;
        QTest::newRow("from the selection on") << 10 << "End a" << 0 << 0;
    }
    void keys() {
        QFETCH(int, items);
        QFETCH(QString, script);
        OpenGroup(items);
        // QCOMPARE needs both sides of one type, hence short(2). The paging rows rely on exactly
        // two rows in view.
        QCOMPARE(g.group.visibleRows, short(2));
        QCOMPARE(GetFocus(), g.items[0]);
        for (const QString& token : script.split(' '))
            Press(token);
        QTEST(int(g.group.selection), "selection");
        // Selection and keyboard focus must end on the same item.
        QCOMPARE(GetFocus(), g.items[g.group.selection]);
        QTEST(int(g.group.topRow), "topRow");
    }

    // Without items the selection stays -1, and none of the keys may close the window.
    void emptyGroupTakesTheKeys() {
        OpenGroup(0);
        for (const char* key : {"End", "PgDn", "Home", "a"})
            Press(key);
        QCOMPARE(int(g.group.selection), -1);
        QVERIFY(IsWindow(g.groupWindow));
    }

    void f1OpensTheHelpContents() {
        OpenGroup(3);
        Press("F1");
        QWidget* viewer = detail::HelpViewerWindow();
        QVERIFY(viewer && viewer->isVisible());
        auto* browser = viewer->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
        QVERIFY(browser);
        // Just the file name is compared, so the test does not depend on where the help pages are
        // installed.
        QCOMPARE(QFileInfo(browser->source().toLocalFile()).fileName(), QStringLiteral("contents.html"));
    }
};

QORN_TEST_MAIN(GridKeysTest)
#include "grid_keys_test.moc"
