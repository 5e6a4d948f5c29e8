// The group window through the real start-up calls and the real loop: menu
// greying, the On Use choice, accelerators that reach the group window from
// whichever item has the focus, and the saving on close.
#include <QtTest>

#include "platform/profile/profile.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "platform/gdi/gdi.h"
#include "shell/window/group_reload.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "storage/group_file.h"
#include "shell/window/start_up.h"
#include "items/window/item_window.h"
#include "items/commands/launch.h"
#include "tests/support/group_fixture.h"
#include "tests/support/message_sequence.h"
#include "tests/support/test_env.h"
#include "tests/support/test_main.h"

using namespace qorn;
using namespace platform;

namespace {

bool IsChecked(HWND hwnd, int id) { return GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND) & MF_CHECKED; }
bool IsGreyed(HWND hwnd, int id) { return GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND) & MF_GRAYED; }

// The first line of each box asked, and the answer the test gives.
QStringList g_asked;
int g_answer = IDNO;
int Answer(HWND, const char* text, const char*, UINT) {
    g_asked << QString::fromUtf8(text).section(u'\n', 0, 0);
    return g_answer;
}

// Every box, whole.
QStringList g_boxes;
int RecordBox(HWND, const char* text, const char*, UINT) {
    g_boxes << QString::fromUtf8(text);
    return IDOK;
}

// Stored passwords are digests, longer than any password typed in the clear.
const QByteArray kOldDigest = "$argon2id$v=19$m=8,t=1,p=1$b2xkc2FsdA$b2xkZGlnZXN0b2xkZGlnZXN0";
const QByteArray kNewDigest = "$argon2id$v=19$m=8,t=1,p=1$bmV3c2FsdA$bmV3ZGlnZXN0bmV3ZGlnZXN0";

const QByteArray kOneItem = "[Group]\nszDesc=Before\nuAuthority=2\nszPassword=" + kOldDigest +
                            "\nnItem=1\n0=Item0\n[Item0]\nszDesc=Notes\nszFilespec=/bin/true\n";
// The same group after another program added an item by hand.
const QByteArray kTwoItems = "[Group]\nszDesc=Before\nuAuthority=2\nszPassword=" + kOldDigest +
                             "\nnItem=2\n0=Item0\n1=Item1\n[Item0]\nszDesc=Notes\nszFilespec=/bin/true\n"
                             "[Item1]\nszDesc=Added\nszFilespec=/bin/false\n";

}  // namespace

class GroupWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qorn_test::ScopedXdgHome> home_;
    QString file_;

private slots:
    void initTestCase() { SetResources(&ProgramResources()); }

    void init() {
        home_ = std::make_unique<qorn_test::ScopedXdgHome>();
        file_ = home_->dataHome() + "/quorlane/games.qrn";
    }

    void cleanup() {
        SetMessageBoxHook(nullptr);
        qorn_test::CloseGroupWindow();
        home_.reset();
    }

    void captionAndDefaults() {
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        QVERIFY(hwnd);
        QCOMPARE(QString::fromStdString(GetWindowTextString(hwnd)), QStringLiteral("Games - Games"));
        QVERIFY(IsChecked(hwnd, IDM_ONUSE_MOVEBACK));
        QVERIFY(g.group.groupItem.hIcon);
        QVERIFY(!detail::WidgetOf(hwnd)->windowIcon().isNull());
    }

    // The window's icon (the minimised look) comes in the sizes panels and
    // window switchers ask for, each drawn at its size.
    void windowIconHasTheSizesPanelsAskFor() {
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        const QIcon icon = detail::WidgetOf(hwnd)->windowIcon();
        QList<QSize> sizes = icon.availableSizes();
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
        for (const QSize& size : sizes) {
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(image.size(), size);
            QVERIFY(image.pixelColor(size.width() / 2, size.height() / 2).alpha() > 0);
        }
    }

    void emptyGroupGreysItemCommands() {
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(hwnd)), 0);
        QVERIFY(IsGreyed(hwnd, IDM_OPEN));
        QVERIFY(IsGreyed(hwnd, IDM_DELETE));
        QVERIFY(IsGreyed(hwnd, IDM_PROPERTIES));
        QVERIFY(!IsGreyed(hwnd, IDM_COPYTOSHELL));
        QVERIFY(!IsGreyed(hwnd, IDM_NEWITEM));
    }

    void onUseMovesTheCheckMark_data() {
        QTest::addColumn<int>("command");
        for (int id = IDM_ONUSE_MOVEBACK; id <= IDM_ONUSE_SHUTDOWN; ++id)
            QTest::addRow("%d", id) << id;
    }

    void onUseMovesTheCheckMark() {
        QFETCH(int, command);
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        QCOMPARE(g.group.modified, short(0));
        SendMessage(hwnd, WM_COMMAND, command, 0);
        for (int id = IDM_ONUSE_MOVEBACK; id <= IDM_ONUSE_SHUTDOWN; ++id)
            QCOMPARE(IsChecked(hwnd, id), id == command);
        QCOMPARE(int(g.group.nOnUse), command - IDM_ONUSE_MOVEBACK);
        QCOMPARE(g.group.modified, short(1));
    }

    void acceleratorReachesTheGroupFromAnItem() {
        qorn_test::WriteFile(file_,
                             "[Group]\nnItem=2\n0=Item0\n1=Item1\n"
                             "[Item0]\nszFilespec=/bin/true\n[Item1]\nszFilespec=/bin/false\n");
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        qorn_test::RunProgramLoop();
        QCOMPARE(g.group.count, short(2));
        QCOMPARE(GetFocus(), g.items[0]);
        StartMessageRecording();
        QTest::keyClick(detail::WidgetOf(g.items[0]), Qt::Key_Right);
        qorn_test::RunProgramLoop();
        // The accelerator's command, then the focus notification of the item
        // it moved to.
        QVERIFY(qorn_test::ExpectSequence(
            StopMessageRecording(), {hwnd, {WM_COMMAND}},
            {{hwnd, WM_COMMAND, WPARAM(IDM_RIGHT), MAKELONG(0, 1), kSent},
             {hwnd, WM_COMMAND, WPARAM(GetDlgCtrlID(g.items[1])), MAKELONG(g.items[1].value, ITEMN_FOCUS), kPosted}}));
        QCOMPARE(GetFocus(), g.items[1]);
        QCOMPARE(g.group.selection, short(1));
        SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(hwnd)), 0);
        QVERIFY(!IsGreyed(hwnd, IDM_OPEN));
    }

    void exitSavesEvenWhenNothingChanged() {
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        SendMessage(hwnd, WM_COMMAND, IDM_EXIT, 0);
        QVERIFY(!IsWindow(hwnd));
        MSG msg;
        QVERIFY(PeekMessage(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE));
        QCOMPARE(msg.wParam, WPARAM(0));
        // Writes reach the disk by the time control is back in the loop.
        qorn_test::RunProgramLoop();
        QByteArray group = qorn_test::ReadFile(file_);
        QVERIFY2(group.contains("uAuthority=0"), group.constData());
        QVERIFY2(group.contains("nItem=0"), group.constData());
        QByteArray ini = qorn_test::ReadFile(home_->configHome() + "/Quorlane.ini");
        QVERIFY2(ini.contains("[Games]"), ini.constData());
        QVERIFY2(ini.contains("nOnUse=0"), ini.constData());
        QVERIFY2(ini.contains("Window="), ini.constData());
    }

    // Ctrl+Q, typed on an item as a user types it, ends the program as File
    // > Exit does: the group is saved and the loop gets its quit.
    void ctrlQEndsTheProgramAsExitDoes() {
        qorn_test::WriteFile(file_, "[Group]\nnItem=1\n0=Item0\n[Item0]\nszFilespec=/bin/true\n");
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        qorn_test::RunProgramLoop();
        QCOMPARE(GetFocus(), g.items[0]);
        QTest::keyClick(detail::WidgetOf(g.items[0]), Qt::Key_Q, Qt::ControlModifier);
        qorn_test::RunProgramLoop();
        QVERIFY(!IsWindow(hwnd));
        MSG msg;
        QVERIFY(PeekMessage(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE));
        qorn_test::RunProgramLoop();
        QVERIFY2(qorn_test::ReadFile(file_).contains("nItem=1"), qorn_test::ReadFile(file_).constData());
        QVERIFY(qorn_test::ReadFile(home_->configHome() + "/Quorlane.ini").contains("nOnUse=0"));
    }

    // A command's change reaches the file while the window stays open.
    void changeIsWrittenWithoutAClose() {
        g_boxes.clear();
        SetMessageBoxHook(RecordBox);
        qorn_test::WriteFile(file_, kTwoItems);
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        qorn_test::RunProgramLoop();
        SendMessage(hwnd, WM_COMMAND, IDM_DELETE, 0);
        QVERIFY(g.saveDue);
        QTRY_VERIFY((qorn_test::RunProgramLoop(), qorn_test::ReadFile(file_).contains("nItem=1")));
        QVERIFY(!HasUnsavedChanges());
        QVERIFY(!g.saveDue);
        QCOMPARE(g_boxes, QStringList{"Delete item \"Notes\" ?"});
    }

    // A file that refuses the writes is told at the first, not at each; the
    // changes stay marked for the close.
    void failedWriteIsToldOnce() {
        g_boxes.clear();
        SetMessageBoxHook(RecordBox);
        qorn_test::WriteFile(file_, kTwoItems);
        QFile::setPermissions(file_, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        qorn_test::RunProgramLoop();
        for (int deletion = 0; deletion < 2; ++deletion) {
            SendMessage(hwnd, WM_COMMAND, IDM_DELETE, 0);
            QTRY_VERIFY((qorn_test::RunProgramLoop(), !g.saveDue));
        }
        QCOMPARE(g.group.count, short(0));
        QVERIFY(g.group.modified);
        QCOMPARE(g_boxes.size(), 3);  // two questions, one failure
        QCOMPARE(g_boxes[1], "Unable to save the group Games in " + file_ +
                                 ": the file or its folder is read-only.\n\nThe changes stay in this window; "
                                 "closing it tries again to save them.");
        QCOMPARE(qorn_test::ReadFile(file_), kTwoItems);
        // The close tries once more, and tells that the changes are lost.
        qorn_test::CloseGroupWindow();
        QCOMPARE(g_boxes.size(), 4);
        QVERIFY(g_boxes[3].startsWith("Unable to save the group Games in " + file_));
    }

    // What the close could not write is told in one box, file by file, and
    // the files stay as they were.
    void closeTellsWhatWasNotSaved_data() {
        QTest::addColumn<bool>("readOnlyGroup");
        QTest::addColumn<bool>("settingsBlocked");
        QTest::newRow("group file") << true << false;
        QTest::newRow("settings file") << false << true;
        QTest::newRow("both") << true << true;
    }
    void closeTellsWhatWasNotSaved() {
        QFETCH(bool, readOnlyGroup);
        QFETCH(bool, settingsBlocked);
        g_boxes.clear();
        SetMessageBoxHook(RecordBox);
        qorn_test::WriteFile(file_, kOneItem);
        if (readOnlyGroup)
            QFile::setPermissions(file_, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // The settings' folder lies below a regular file, so it cannot exist.
        const QString blocker = qorn_test::WriteFile(home_->root() + "/not-a-folder", "keep me");
        if (settingsBlocked)
            qputenv("XDG_CONFIG_HOME", (blocker + "/config").toUtf8());
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        qorn_test::RunProgramLoop();
        SendMessage(hwnd, WM_COMMAND, IDM_DELETE, 0);  // the hook's OK confirms
        qorn_test::RunProgramLoop();
        QCOMPARE(g.group.count, short(0));
        g_boxes.clear();
        SendMessage(hwnd, WM_COMMAND, IDM_EXIT, 0);
        qorn_test::RunProgramLoop();
        QStringList paragraphs;
        if (readOnlyGroup)
            paragraphs << "Unable to save the group Games in " + file_ + ": the file or its folder is read-only.";
        if (settingsBlocked)
            paragraphs << "Unable to save the settings of the group Games in " + blocker +
                              "/config/Quorlane.ini: its folder does not exist.";
        QCOMPARE(g_boxes, QStringList{paragraphs.join("\n\n")});
        if (readOnlyGroup)
            QCOMPARE(qorn_test::ReadFile(file_), kOneItem);
        else
            QVERIFY(qorn_test::ReadFile(file_).contains("nItem=0"));
        QCOMPARE(qorn_test::ReadFile(blocker), QByteArray("keep me"));
    }

    // A new version of the file brings its own password and authority, so
    // that the close never writes the old ones back over it.
    void reloadTakesTheFilesProtection_data() {
        QTest::addColumn<QByteArray>("protection");
        QTest::addColumn<int>("authority");
        QTest::addColumn<QByteArray>("password");
        QTest::newRow("changed") << "uAuthority=8\nszPassword=" + kNewDigest + "\n" << 8 << kNewDigest;
        QTest::newRow("removed") << QByteArray() << 0 << QByteArray();
    }
    void reloadTakesTheFilesProtection() {
        QFETCH(QByteArray, protection);
        QFETCH(int, authority);
        QFETCH(QByteArray, password);
        qorn_test::WriteFile(file_, kOneItem);
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        qorn_test::RunProgramLoop();
        QCOMPARE(int(g.group.uAuthority), 2);
        qorn_test::WriteFile(file_, "[Group]\nszDesc=After\n" + protection +
                                        "nItem=1\n0=Item0\n[Item0]\nszDesc=Notes\nszFilespec=/bin/true\n");
        OnGroupFileChanged(hwnd);
        QCOMPARE(int(g.group.uAuthority), authority);
        QCOMPARE(QByteArray::fromStdString(g.group.szPassword), password);
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        qorn_test::RunProgramLoop();
        const QByteArray group = qorn_test::ReadFile(file_);
        QVERIFY2(group.contains("uAuthority=" + QByteArray::number(authority, 16).toUpper()), group.constData());
        QVERIFY2(!group.contains(kOldDigest), group.constData());
        QVERIFY2(password.isEmpty() ? !group.contains("szPassword") : group.contains("szPassword=" + password),
                 group.constData());
    }

    // A change that no notice has brought yet (none is ever told where the
    // system gives no watch) is taken at the close as a notice takes it, also
    // after a save of the window's own went over the changed file.
    void closeTakesAChangeNotYetTold_data() {
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("ownSaveFirst");
        QTest::addColumn<bool>("startFirst");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QByteArray>("nItem");
        QTest::newRow("no changes of its own") << false << false << false << IDNO << false << QByteArray("nItem=2");
        QTest::newRow("after its own save") << false << true << false << IDNO << false << QByteArray("nItem=2");
        QTest::newRow("changes, Yes takes the file's") << true << false << false << IDYES << true << QByteArray("nItem=2");
        QTest::newRow("changes, No keeps its own") << true << false << false << IDNO << true << QByteArray("nItem=1");
        // A start saves a window with changes, but not over the file's.
        QTest::newRow("changes, an item started") << true << false << true << IDYES << true << QByteArray("nItem=2");
    }
    void closeTakesAChangeNotYetTold() {
        QFETCH(bool, changes);
        QFETCH(bool, ownSaveFirst);
        QFETCH(bool, startFirst);
        QFETCH(int, answer);
        QFETCH(bool, asks);
        QFETCH(QByteArray, nItem);
        g_asked.clear();
        g_answer = answer;
        SetMessageBoxHook(Answer);
        qorn_test::WriteFile(file_, kOneItem);
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        qorn_test::RunProgramLoop();
        if (changes)
            SendMessage(hwnd, WM_COMMAND, IDM_ONUSE_MINIMIZE, 0);
        // No loop runs from here to the close: the watch has no chance to tell.
        qorn_test::WriteFile(file_, kTwoItems);
        if (ownSaveFirst)
            QVERIFY(SaveGroupDescription(g.group.groupItem));
        if (startFirst) {
            g.group.uAuthority = 0;  // the start asks no password here
            OpenCommand(hwnd);
            QVERIFY(g.group.modified);
        }
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        QVERIFY(!IsWindow(hwnd));
        qorn_test::RunProgramLoop();
        QCOMPARE(g_asked, asks ? QStringList{"Another program changed the group file " + file_ + "."} : QStringList{});
        const QByteArray group = qorn_test::ReadFile(file_);
        QVERIFY2(group.contains(nItem), group.constData());
        QVERIFY2(group.contains("[Item1]"), group.constData());
        // The version the file does not keep is beside it, a group of its own.
        const QString copy = home_->dataHome() + "/quorlane/games~1.qrn";
        QCOMPARE(QFile::exists(copy), asks);
        if (asks)
            QVERIFY2(qorn_test::ReadFile(copy).contains(answer == IDYES ? "nItem=1" : "nItem=2"),
                     qorn_test::ReadFile(copy).constData());
    }

    // The question about another program's change keeps both versions
    // whatever the answer: the one the file does not keep is in a copy
    // beside it, whose path the question gives. The end of the session
    // while it is up leaves the file as the other program wrote it, and the
    // next open says where the window's version went.
    void changeOfBothKeepsBoth_data() {
        QTest::addColumn<int>("answer");  // 0: the session ends meanwhile
        QTest::addColumn<QByteArray>("fileItems");
        QTest::addColumn<QByteArray>("copyItems");
        QTest::newRow("Yes shows the other's") << int(IDYES) << QByteArray("nItem=2") << QByteArray("nItem=0");
        QTest::newRow("No keeps the window's") << int(IDNO) << QByteArray("nItem=0") << QByteArray("nItem=2");
        QTest::newRow("the session ends") << 0 << QByteArray("nItem=2") << QByteArray("nItem=0");
    }
    void changeOfBothKeepsBoth() {
        QFETCH(int, answer);
        QFETCH(QByteArray, fileItems);
        QFETCH(QByteArray, copyItems);
        static int s_answer;
        static QStringList s_boxes;
        static QByteArray s_fileAtEnd;
        static QByteArray s_settingsAtEnd;
        s_answer = answer;
        s_boxes.clear();
        s_fileAtEnd.clear();
        SetMessageBoxHook([](HWND, const char* text, const char*, UINT type) {
            s_boxes << QString::fromUtf8(text);
            if ((type & 0x0F) != MB_YESNO)
                return IDOK;
            if (s_answer)
                return s_answer;
            // The process ends when the window has answered; the test goes
            // on, and puts back below what that end left.
            SendMessage(g.groupWindow, WM_ENDSESSION, TRUE, 0);
            s_fileAtEnd = qorn_test::ReadFile(QString::fromStdString(g.groupFilePath));
            s_settingsAtEnd = qorn_test::ReadFile(QString::fromStdString(ResolveProfilePath(kSettingsFile)));
            return IDYES;
        });
        qorn_test::WriteFile(file_, kOneItem);
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        qorn_test::RunProgramLoop();
        SendMessage(hwnd, WM_COMMAND, IDM_DELETE, 0);
        QVERIFY(HasUnsavedChanges());
        // Before the window's write: another program's version with a
        // second item.
        qorn_test::WriteFile(file_, kTwoItems);
        OnGroupFileChanged(hwnd);
        const QString copy = home_->dataHome() + "/quorlane/games~1.qrn";
        QCOMPARE(s_boxes.size(), 2);
        QVERIFY2(s_boxes[1].startsWith("Another program changed the group file " + file_ + ".\n\nThis window's "
                                       "version is kept beside it in " + copy + "."),
                 qPrintable(s_boxes[1]));
        if (!answer)
            QCOMPARE(s_fileAtEnd, kTwoItems);
        QVERIFY2(qorn_test::ReadFile(file_).contains(fileItems), qorn_test::ReadFile(file_).constData());
        QVERIFY2(qorn_test::ReadFile(copy).contains(copyItems), qorn_test::ReadFile(copy).constData());
        QCOMPARE(int(g.group.count), answer == IDNO ? 0 : 2);
        QVERIFY(!HasUnsavedChanges());
        qorn_test::CloseGroupWindow();

        // Only an unanswered question leaves a word for the next open.
        if (!answer)
            qorn_test::WriteFile(home_->configHome() + "/Quorlane.ini", s_settingsAtEnd);
        s_boxes.clear();
        s_answer = IDOK;
        qorn_test::OpenGroupWindow(file_, "Games");
        qorn_test::RunProgramLoop();
        QStringList told;
        if (!answer)
            told << "When the group Games last ended, another program had changed its file " + file_ +
                        " while the window held changes of its own. The window's version was kept beside the file "
                        "in " + copy + ", which opens as a group of its own.";
        QCOMPARE(s_boxes, told);
        qorn_test::CloseGroupWindow();
        QVERIFY(!qorn_test::ReadFile(home_->configHome() + "/Quorlane.ini").contains("szKeptCopy"));
    }

    // An empty group says how to fill it, drawn in its client area; the
    // first item takes the hint away, and it comes back when the last goes.
    void emptyGroupShowsAHint() {
        HWND hwnd = qorn_test::OpenGroupWindow(file_, "Games");
        QWidget* client = detail::ClientWidgetOf(hwnd);
        client->window()->resize(480, 360);
        QVERIFY(QTest::qWaitForWindowExposed(client->window()));
        qorn_test::RunProgramLoop();
        // Pixels not of the window colour below the first row of cells,
        // where no item stands: the hint's letters.
        const QColor base(GetRValue(GetSysColor(COLOR_WINDOW)), GetGValue(GetSysColor(COLOR_WINDOW)),
                          GetBValue(GetSysColor(COLOR_WINDOW)));
        auto inked = [&] {
            const QImage shot = client->grab().toImage();
            int n = 0;
            for (int y = g.cellHeight; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    n += QColor(shot.pixel(x, y)) != base;
            return n;
        };
        QTRY_VERIFY(inked() > 50);

        HITEM record = NewProgramItem(hwnd);
        SetItemDesc(record, "Editor");
        HWND item = CreateItemWindow(hwnd, record);
        RelayoutAndFocus(AppendItem(item), true);
        qorn_test::RunProgramLoop();
        QTRY_COMPARE(inked(), 0);

        // As the Delete command empties the table.
        DestroyWindow(item);
        g.group.count = 0;
        g.group.selection = -1;
        qorn_test::RunProgramLoop();
        QTRY_VERIFY(inked() > 50);
    }
};

QORN_TEST_MAIN(GroupWindowTest)
#include "group_window_test.moc"
