// File > New > Group on a real group window: the new group's file is
// seeded (an existing one keeps its own description and icon), the group
// is started, and only then does this group hold an item for it.
#include <QtTest>

#include "items/commands/launch.h"
#include "items/commands/launch_test_hooks.h"
#include "items/record/program_item.h"
#include "platform/shell/shell.h"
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

// Filled by RecordStart in call order and emptied by init, so an empty list at the end of a case
// proves that nothing was started.
QStringList g_started;  // "file|parameters"
// What the next start reports: above 32 counts as started, 32 or below as a failure. The default
// 33 is the lowest success, and failedStartAddsNoItem sets 2.
std::intptr_t g_startResult = 33;

// Takes the place of the real launch while a case runs: it notes the file and parameters, starts
// no process and answers g_startResult.
std::intptr_t RecordStart(HWND, const char*, const char* file, const char* parameters, const char*, int,
                          ShellFailure* why) {
    // Both values go into one arg call, so a percent sign in the file name is not taken for a
    // place marker when the parameters are put in.
    g_started << QStringLiteral("%1|%2").arg(QString::fromUtf8(file), QString::fromUtf8(parameters));
    // The failure details are filled only when the result says failure, and only if the caller
    // passed somewhere to put them.
    if (why && g_startResult <= 32)
        *why = ShellFailure{};
    return g_startResult;
}

// Shows an absent string as a visible word, so that a failed comparison tells it apart from one
// that is present but empty.
QString Text(const ItemString& s) { return s ? QString::fromStdString(*s) : QStringLiteral("<absent>"); }

}  // namespace

class NewGroupCommandTest : public QObject {
    Q_OBJECT

    ScopedXdgHome* home_ = nullptr;
    // Read once the scoped home is in place. init deletes this whole folder before each case, so
    // it must not be worked out any earlier.
    QString groupHome_;

    // Sends the command; each script runs in the next dialog that comes up.
    void RunCommand(const QList<std::function<void(HWND)>>& scripts) {
        // Counts the dialogs seen so far. play holds it by reference, which is sound because
        // RunModal returns before these locals go out of scope.
        int next = 0;
        std::function<void(HWND)> play = [&](HWND dialog) {
            // Takes this dialog's number before its script runs, since the script may bring up
            // another dialog that moves next on.
            const int mine = next++;
            // Arms the following dialog before this one's script, whose click may open it at once.
            // With one script next is already 1 here, so nothing more is armed.
            if (next < scripts.size())
                OnNextDialog(dialog, play);
            scripts[mine](dialog);
        };
        RunModal([&] { SendMessage(g.groupWindow, WM_COMMAND, IDM_NEWGROUP, 0); return 0; },
                 [&](HWND dialog) { play(dialog); });
    }

    // Builds a script for RunCommand that fills in the dialog and accepts it. It captures by value
    // because it runs after this function has returned.
    static std::function<void(HWND)> CreateGroup(const QString& name, const QString& description) {
        return [=](HWND dialog) {
            QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)), QStringLiteral("Create Group"));
            Type(dialog, IDC_FILESPEC, name);
            Type(dialog, IDC_DESCRIPTION, description);
            Click(dialog, IDOK);
        };
    }

private slots:
    // The home comes first, as the folder read at the end depends on it. The build's folder is put
    // in front of PATH so that programs looked up by name are found there before installed ones.
    void initTestCase() {
        home_ = new ScopedXdgHome;
        SetResources(&ProgramResources());
        SetMessageBoxHook(RecordBox);
        qputenv("PATH", (BinaryDir() + ":" + qgetenv("PATH")).toUtf8());
        groupHome_ = QString::fromStdString(GroupHomeDirectory());
    }

    void cleanupTestCase() { delete home_; }

    // Each case starts with an empty group home and an open, empty group named Main. Opening the
    // window writes no main.qrn: cancelledCreatesNothing finds no group file at all afterwards.
    void init() {
        Boxes().clear();
        g_started.clear();
        // Set again each time because failedStartAddsNoItem leaves it at 2, which would make the
        // starts of later cases fail.
        g_startResult = 33;
        QDir(groupHome_).removeRecursively();
        QVERIFY(OpenGroupWindow(groupHome_ + "main.qrn", "Main"));
        RunProgramLoop();
        SetLaunchShellForTesting(RecordStart);
    }

    void cleanup() {
        SetLaunchShellForTesting(nullptr);
        CloseGroupWindow();
    }

    // keptDescription is what the group's file must hold at the end: the typed text for a new
    // file, the old text where the file was there before.
    void startsTheGroupThenAddsItsItem_data() {
        QTest::addColumn<QString>("existing");  // a group file there before, "" for none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("keptDescription");
        QTest::newRow("a new group") << "" << "Tools" << "tools.qrn" << "My tools";
        QTest::newRow("an existing group keeps its own")
            << "tools.qrn" << "Tools" << "tools.qrn" << "Old tools";
        // Typing TOOLS must find ToOlS.qrn whatever its case; a second file, tools.qrn, would show
        // up in the folder listing.
        QTest::newRow("an existing file in another case")
            << "ToOlS.qrn" << "TOOLS" << "ToOlS.qrn" << "Old tools";
    }
    void startsTheGroupThenAddsItsItem() {
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(QString, file);
        QFETCH(QString, keptDescription);
        if (!existing.isEmpty())
            WriteFile(groupHome_ + existing, "[Group]\nszDesc=Old tools\nszIconModule=/icons/old.ico\nnIconIndex=4\n");
        RunCommand({CreateGroup(typed, "My tools")});
        RunProgramLoop();
        QCOMPARE(BoxTextsAndTypes(), QStringList());
        const QString program = QString::fromStdString(ProgramExecutablePath());
        // The program starts itself with the name exactly as typed, not the file's name: the last
        // row expects TOOLS although the file is ToOlS.qrn.
        QCOMPARE(g_started, QStringList{program + "|" + typed});
        QCOMPARE(g.group.count, short(1));
        QCOMPARE(g.group.selection, short(0));
        QCOMPARE(g.group.modified, short(1));
        const HITEM item = ItemOfWindow(g.items[0]);
        QCOMPARE(Text(item->szFilespec), program);
        QCOMPARE(Text(item->szCmdArg), typed);
        // The item takes the typed description even where the group's file keeps "Old tools"; the
        // two are independent.
        QCOMPARE(QString::fromUtf8(item->szDesc), QStringLiteral("My tools"));
        // The exact list also shows that main.qrn is not yet on disk, though this group is already
        // marked modified.
        QCOMPARE(QDir(groupHome_).entryList({"*.qrn"}, QDir::Files), QStringList{file});
        const QByteArray seeded = ReadFile(groupHome_ + file);
        QVERIFY2(seeded.contains("szDesc=" + keptDescription.toUtf8()), seeded.constData());
        // An icon index of 4 comes only from the file written above, so finding it shows that the
        // old settings were kept along with the description.
        if (!existing.isEmpty())
            QVERIFY2(seeded.contains("nIconIndex=4"), seeded.constData());
    }

    // A group that did not start gets no item; its seeded file stays.
    void failedStartAddsNoItem() {
        g_startResult = 2;
        RunCommand({CreateGroup("Tools", "")});
        RunProgramLoop();
        QCOMPARE(g.group.count, short(0));
        QCOMPARE(g.group.modified, short(0));
        QCOMPARE(Boxes().size(), 1);
        QCOMPARE(Boxes()[0].text.section(u'\n', 0, 0), QStringLiteral("Unable to create group"));
        // Only the first line of the box is fixed. The rest gives the reason for the failure, so
        // it is checked just for being there.
        QVERIFY(Boxes()[0].text.section(u'\n', 1).size() > 0);
        QVERIFY(QFile::exists(groupHome_ + "tools.qrn"));
    }

    // The name of this window's own group, in any case, or of a link to its
    // file, makes nothing: its file keeps its description, and no item is
    // added that only brings this window to the front.
    void thisGroupsOwnFileMakesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("link");  // made in the group home to main.qrn, "" for none
        QTest::newRow("its name in another case") << "MAIN" << "";
        QTest::newRow("a link to its file") << "mine" << "mine.qrn";
    }
    void thisGroupsOwnFileMakesNothing() {
        QFETCH(QString, typed);
        QFETCH(QString, link);
        // The open window has not written its file, so one is made here: the link needs a target,
        // and the final comparison needs bytes to compare.
        WriteFile(groupHome_ + "main.qrn", "[Group]\nnItem=0\n");
        if (!link.isEmpty())
            QVERIFY(QFile::link("main.qrn", groupHome_ + link));
        const QByteArray before = ReadFile(groupHome_ + "main.qrn");
        RunCommand({CreateGroup(typed, "Another")});
        RunProgramLoop();
        QCOMPARE(BoxTextsAndTypes(),
                 QStringList{QStringLiteral("Unable to create group\n\nMain is the group of this window.|%1")
                                 .arg(MB_ICONEXCLAMATION)});
        QCOMPARE(g_started, QStringList());
        QCOMPARE(g.group.count, short(0));
        QCOMPARE(ReadFile(groupHome_ + "main.qrn"), before);
    }

    // A group whose file refuses its description is not started: it would
    // open without it, and keep nothing it is given.
    void unwritableGroupFileIsNotStarted() {
        // The path returned here is also the one the message must name, so it is kept for the
        // expected text.
        const QString tools = WriteFile(groupHome_ + "tools.qrn", "[Group]\nnItem=0\n");
        QFile::setPermissions(tools, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        RunCommand({CreateGroup("Tools", "My tools")});
        RunProgramLoop();
        QCOMPARE(BoxTextsAndTypes(),
                 QStringList{QStringLiteral("Unable to create group\n\nIts file %1 cannot be written: the file or its "
                                            "folder is read-only.|%2")
                                 .arg(tools)
                                 .arg(MB_ICONEXCLAMATION)});
        QCOMPARE(g_started, QStringList());
        QCOMPARE(g.group.count, short(0));
        // The refusal comes before any change: the file holds its first bytes still, without the
        // typed description.
        QCOMPARE(ReadFile(tools), QByteArray("[Group]\nnItem=0\n"));
    }

    void cancelledCreatesNothing_data() {
        QTest::addColumn<bool>("atThePassword");
        QTest::newRow("Create Group cancelled") << false;
        QTest::newRow("the Creation password cancelled") << true;
    }
    void cancelledCreatesNothing() {
        QFETCH(bool, atThePassword);
        // With this authority and a stored password the command asks for the password first, so
        // the first dialog is Authenticate and Create Group is never reached.
        if (atThePassword) {
            g.group.uAuthority = 1;
            g.group.szPassword = MakeStoredPassword("Secret");
        }
        RunCommand({[&](HWND dialog) {
            QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)),
                     atThePassword ? QStringLiteral("Authenticate") : QStringLiteral("Create Group"));
            Click(dialog, IDCANCEL);
        }});
        RunProgramLoop();
        QCOMPARE(g.group.count, short(0));
        QCOMPARE(g.group.modified, short(0));
        QCOMPARE(g_started, QStringList());
        // Cancelling at either dialog comes before the seeding, so not even a group file is left
        // behind.
        QCOMPARE(QDir(groupHome_).entryList({"*.qrn"}, QDir::Files), QStringList());
        QCOMPARE(Boxes().size(), 0);
    }
};

QORN_TEST_MAIN(NewGroupCommandTest)
#include "new_group_command_test.moc"
