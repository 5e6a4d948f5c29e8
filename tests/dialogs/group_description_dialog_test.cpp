// Options > Description through the group window and the real dialog loop:
// the title and the group file change at OK, before the command returns;
// an empty description and Cancel change nothing; an icon chosen there
// survives a restart; the password comes first while the group is guarded.
#include <QtTest>

#include "dialogs/group_description_dialog.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "storage/password.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/group_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/test_main.h"

using namespace qorn;
using namespace platform;
using namespace qorn_test;

namespace {

QString Title() { return QString::fromStdString(GetWindowTextString(g.groupWindow)); }

}  // namespace

class GroupDescriptionDialogTest : public QObject {
    Q_OBJECT

    ScopedXdgHome* home_ = nullptr;
    QString file_;

    void Open(const QByteArray& group) {
        WriteFile(file_, group);
        QVERIFY(OpenGroupWindow(file_, "Games"));
        RunProgramLoop();
    }

    // Sends the command; the script runs in the first dialog it opens.
    int RunCommand(const std::function<void(HWND)>& script) {
        return RunShown([&] { return GroupDescriptionCommand(g.groupWindow); }, script);
    }

    static void ChooseIcon(HWND dialog, int index) {
        OnNextDialog(dialog, [index](HWND changeIcon) {
            QCOMPARE(QString::fromStdString(GetWindowTextString(changeIcon)), QStringLiteral("Change Icon"));
            SendDlgItemMessage(changeIcon, IDC_ICONLIST, LB_SETCURSEL, index, 0);
            Click(changeIcon, IDOK);
        });
        Click(dialog, IDC_CHANGEICON);
    }

private slots:
    void initTestCase() {
        home_ = new ScopedXdgHome;
        SetResources(&ProgramResources());
        SetMessageBoxHook(RecordBox);
        file_ = home_->dataHome() + "/quorlane/games.qrn";
    }

    void cleanupTestCase() { delete home_; }

    void init() { Boxes().clear(); }

    void cleanup() {
        CloseGroupWindow();
        QFile::remove(file_);
    }

    void okRetitlesAndWritesAtOnce() {
        Open("[Group]\nszDesc=Old games\n");
        QCOMPARE(Title(), QStringLiteral("Games - Old games"));
        QCOMPARE(RunCommand([](HWND dialog) {
                     QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)), QStringLiteral("Group Description"));
                     QCOMPARE(ControlText(dialog, IDC_DESCRIPTION), QStringLiteral("Old games"));
                     Type(dialog, IDC_DESCRIPTION, "Games and puzzles");
                     Click(dialog, IDOK);
                 }),
                 1);
        QCOMPARE(Title(), QStringLiteral("Games - Games and puzzles"));
        // In the file before anything else runs, without the modified mark.
        QVERIFY(ReadFile(file_).contains("szDesc=Games and puzzles\n"));
        QCOMPARE(g.group.modified, short(0));
        QCOMPARE(BoxTextsAndTypes(), QStringList());
    }

    // Empty: OK is greyed and neither closes nor warns. Cancel then, or after an icon was
    // chosen, leaves title and file as they were; the icon stays in memory
    // only.
    void emptyDescriptionAndCancelChangeNothing_data() {
        QTest::addColumn<bool>("chooseIcon");
        QTest::newRow("cancel") << false;
        QTest::newRow("icon chosen, then cancel") << true;
    }
    void emptyDescriptionAndCancelChangeNothing() {
        QFETCH(bool, chooseIcon);
        Open("[Group]\nszDesc=Old games\n");
        const QByteArray before = ReadFile(file_);
        QCOMPARE(RunCommand([&](HWND dialog) {
                     // OK shows that it waits for a description.
                     QVERIFY(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
                     Type(dialog, IDC_DESCRIPTION, "");
                     PumpPendingMessages();
                     QVERIFY(!IsWindowEnabled(GetDlgItem(dialog, IDOK)));
                     Click(dialog, IDOK);
                     Key(Qt::Key_Return);
                     QVERIFY(StaysOpen(dialog));
                     QCOMPARE(BoxTextsAndTypes(), QStringList());
                     Type(dialog, IDC_DESCRIPTION, "x");
                     PumpPendingMessages();
                     QVERIFY(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
                     Type(dialog, IDC_DESCRIPTION, "");
                     PumpPendingMessages();
                     if (chooseIcon) {
                         ChooseIcon(dialog, 2);
                         QVERIFY(StaysOpen(dialog));
                     }
                     CheckHelpTopic(dialog, "Group Description");
                     Click(dialog, IDCANCEL);
                 }),
                 0);
        QCOMPARE(Title(), QStringLiteral("Games - Old games"));
        QCOMPARE(ReadFile(file_), before);
        QCOMPARE(g.group.groupItem.nIconIndex, chooseIcon ? 2 : 0);
    }

    // The window's icon, which the taskbar and the switcher show, follows
    // the new group icon at once, not after the window was minimised.
    void windowIconFollowsTheNewIconAtOnce() {
        Open("[Group]\nszDesc=Games\n");
        QWidget* frame = detail::WidgetOf(g.groupWindow);
        const QImage before = frame->windowIcon().pixmap(32).toImage();
        QCOMPARE(RunCommand([](HWND dialog) {
                     ChooseIcon(dialog, 9);
                     QVERIFY(StaysOpen(dialog));
                     Click(dialog, IDOK);
                 }),
                 1);
        QVERIFY(!IsIconic(g.groupWindow));
        QTRY_VERIFY(frame->windowIcon().pixmap(32).toImage() != before);
    }

    void chosenIconSurvivesARestart() {
        Open("[Group]\nszDesc=Games\n");
        QCOMPARE(RunCommand([](HWND dialog) {
                     ChooseIcon(dialog, 3);
                     QVERIFY(StaysOpen(dialog));
                     Click(dialog, IDOK);
                 }),
                 1);
        const std::string module = *g.group.groupItem.szIconModule;
        CloseGroupWindow();
        QVERIFY(OpenGroupWindow(file_, "Games"));
        QCOMPARE(g.group.groupItem.szIconModule, std::optional<std::string>(module));
        QCOMPARE(g.group.groupItem.nIconIndex, 3);
        QVERIFY(g.group.groupItem.hIcon);
    }

    // The protection guards its own description too: any flag asks, also
    // one that guards nothing else; Cancel there opens nothing.
    void passwordComesFirstWhileGuarded_data() {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<bool>("enter");
        QTest::newRow("launch only, password given") << QByteArray("2") << true;
        QTest::newRow("an unknown bit, cancelled") << QByteArray("40") << false;
    }
    void passwordComesFirstWhileGuarded() {
        QFETCH(QByteArray, flags);
        QFETCH(bool, enter);
        Open("[Group]\nszDesc=Old games\nuAuthority=" + flags + "\n");
        g.group.szPassword = MakeStoredPassword("Secret");
        bool described = false;
        int result = RunCommand([&](HWND dialog) {
            QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)), QStringLiteral("Authenticate"));
            if (!enter) {
                Click(dialog, IDCANCEL);
                return;
            }
            OnNextDialog(dialog, [&](HWND description) {
                described = GetWindowTextString(description) == "Group Description";
                Type(description, IDC_DESCRIPTION, "New games");
                Click(description, IDOK);
            });
            Type(dialog, IDC_PASSWORD, "Secret");
            Click(dialog, IDOK);
        });
        QCOMPARE(result, enter ? 1 : 0);
        QCOMPARE(described, enter);
        QCOMPARE(Title(), enter ? QStringLiteral("Games - New games") : QStringLiteral("Games - Old games"));
    }
};

QORN_TEST_MAIN(GroupDescriptionDialogTest)
#include "group_description_dialog_test.moc"
