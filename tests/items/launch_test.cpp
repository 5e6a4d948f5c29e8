// Launching an item and the Open command, on a real group window with real
// item windows under the offscreen platform. The shell is stood in for where
// a case is about the Open command's own decisions; the password is asked
// for in the real dialog, and the save before a start is always the real
// one, on real files. The last cases start the argv probe through the real
// shell.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <QtTest>

#include "items/window/item_window.h"
#include "items/commands/launch.h"
#include "items/commands/launch_test_hooks.h"
#include "platform/shell/shell.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"
#include "storage/password.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/group_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/test_main.h"

using namespace qorn;
using namespace platform;

namespace {

// The arguments of a start as copies, so a case can compare them after the call has returned and
// its character pointers are no longer valid.
struct ShellCall {
    QString file, params, dir;
    int show = 0;
};

// What the stand-ins saw, in order.
QStringList g_calls;
ShellCall g_lastShell;
// The group file, and what it held when the stand-in shell was called.
QString g_groupFile;
// A save made before the start shows up in these bytes; one made after it does not. Empty when the
// shell was not called or the file was not there.
QByteArray g_fileAtStart;
// What FakeShell returns. 33 is the lowest value that counts as a start, 32 the highest that
// counts as a failure.
std::intptr_t g_shellResult = 33;
// One entry per message box, as text|caption|type, with the type as a decimal number.
QStringList g_messages;

// Stands in for the real shell: notes the call, keeps its arguments and returns g_shellResult
// without starting a program. The window and the second argument are not kept, so no case can
// check them.
std::intptr_t FakeShell(HWND, const char*, const char* file, const char* params, const char* dir, int show,
                        ShellFailure* why) {
    g_calls << "shell";
    // A null pointer becomes a null QString, which compares equal to an empty one, so a data row
    // can write "" for both.
    g_lastShell = {QString::fromUtf8(file), QString::fromUtf8(params), QString::fromUtf8(dir), show};
    // Read during the call rather than after OpenCommand returns, because by then a save made
    // after the start could not be told from one made before it.
    g_fileAtStart = qorn_test::ReadFile(g_groupFile);
    // The caller may pass no record. Where there is one, only the code is filled in, so the reason
    // line of a message is checked by the cases that use the real shell.
    if (why)
        why->code = g_shellResult;
    return g_shellResult;
}
// Answers OK at once, so a message box does not stop a case to wait for a user.
int RecordMessage(HWND, const char* text, const char* caption, UINT type) {
    g_messages << QString("%1|%2|%3").arg(QString::fromUtf8(text), QString::fromUtf8(caption)).arg(type);
    return IDOK;
}

// The messages with only their first line of text, where the reason below
// it is not what a case is about.
QStringList FirstLines(const QStringList& messages) {
    // "Unable to open Editor\nsome reason|Quorlane|type" becomes "Unable to open
    // Editor|Quorlane|type". The split is at '|', so the first line of the text must not contain
    // that character itself.
    QStringList out;
    for (const QString& m : messages) {
        QStringList parts = m.split('|');
        parts[0] = parts[0].section('\n', 0, 0);
        out << parts.join('|');
    }
    return out;
}

// The program's loop until nothing is left to do.
void RunLoop() { RunWaitingMessages(g.groupWindow, g.accelerators); }

// Open, with the group's password "Secret" typed into the Authenticate
// dialog when it asks (confirm) or the dialog cancelled; the ask is noted
// among the calls.
void OpenAnsweringThePassword(bool confirm) {
    // Set whether or not the launch is protected: in the unprotected row a password exists too, so
    // it is the authority bits that decide if it is asked for.
    g.group.szPassword = MakeStoredPassword("Secret");
    // OpenCommand does not return while the dialog is up, so it runs as the first function and the
    // second one answers the dialog from within.
    qorn_test::RunModal([] { OpenCommand(g.groupWindow); return 0; },
                        [&](HWND dialog) {
                            QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)), QStringLiteral("Authenticate"));
                            // Noted before the answer is given, so a cancelled ask is in the list
                            // as well and its place before "shell" can be checked.
                            g_calls << "authenticate";
                            if (confirm)
                                qorn_test::Type(dialog, IDC_PASSWORD, QStringLiteral("Secret"));
                            // Return accepts the typed password; Escape leaves the dialog with
                            // nothing typed.
                            QTest::keyClick(qorn_test::Control(dialog, IDC_PASSWORD),
                                            confirm ? Qt::Key_Return : Qt::Key_Escape);
                            // The dialog may need further events to end after the key, so wait for
                            // that before handing control back.
                            QTRY_VERIFY(qorn_test::Ended(dialog));
                        });
}

// An item's string from a QString, by way of UTF-8. An empty one takes the same path, which is how
// the cases leave a field blank.
ItemString Opt(const QString& s) { return MakeItemString(s.toStdString()); }

}  // namespace

// Qt Test runs init and cleanup around every data row, so each row starts with a new home
// directory, an empty group window and FakeShell in place. Cases that need the real shell or
// another group file change that themselves after init has run.
class LaunchTest : public QObject {
    Q_OBJECT

    // Only what the cases set up opens files, whatever the machine has
    // installed: an office suite would open the spreadsheet.
    qorn_test::ScopedNoSystemApplications systemApplications_;
    // Held by pointer so it can be made anew for each row. It has to outlive the group window,
    // because closing the window can write the group file, which lies in this home.
    std::unique_ptr<qorn_test::ScopedXdgHome> home_;
    // FakeShell is a free function and reads g_groupFile instead, so the two must be changed
    // together.
    QString groupFile_;
    // Opens the window on groupFile_, which need not exist yet, and works off the waiting messages
    // so that a case does not start in the middle of them.
    HWND OpenEmptyGroup() {
        qorn_test::OpenGroupWindow(groupFile_, "Tools");
        RunLoop();
        return g.groupWindow;
    }

    // Adds an item the way a case needs it for Open: its fields are filled in before its window is
    // made, then it is appended and given the focus, which leaves it as the item that OpenCommand
    // runs. The caller gets the item's window, not the item.
    HWND AddItem(const QString& desc, const QString& filespec, const QString& args = {}) {
        HITEM item = NewProgramItem(g.groupWindow);
        SetItemDesc(item, desc.toStdString());
        item->szFilespec = Opt(filespec);
        item->szCmdArg = Opt(args);
        HWND w = CreateItemWindow(g.groupWindow, item);
        int index = AppendItem(w);
        RelayoutAndFocus(index, true);
        RunLoop();
        return w;
    }

private slots:
    // Both settings last for the whole run; only the recorded messages are emptied for each row.
    void initTestCase() {
        SetResources(&ProgramResources());
        SetMessageBoxHook(RecordMessage);
    }

    // The order matters: the home comes first because the group file's path is built from it, and
    // the window comes last because it opens that path.
    void init() {
        home_ = std::make_unique<qorn_test::ScopedXdgHome>();
        groupFile_ = home_->dataHome() + "/quorlane/tools.qrn";
        g_groupFile = groupFile_;
        g_fileAtStart.clear();
        g_calls.clear();
        g_messages.clear();
        // Cases set other results, such as 2 or 42, and these must not carry over into the next
        // row.
        g_shellResult = 33;
        SetLaunchShellForTesting(FakeShell);
        QVERIFY(OpenEmptyGroup());
    }

    // The window is closed while its home still exists, since a changed group is saved on closing;
    // only then is the directory given up.
    void cleanup() {
        SetLaunchShellForTesting(nullptr);
        qorn_test::CloseGroupWindow();
        home_.reset();
    }

    // Without a given directory, the file's own is passed: everything up to and including the last
    // slash, backslash or colon. "/opt/app\bin\run" is cut after its last backslash, giving
    // "/opt/app\bin\", and "D:EDIT.EXE" after the colon, giving "D:". A name with none of the
    // three gives an empty directory.
    void launchItemHandsTheItemToTheShell_data() {
        QTest::addColumn<QString>("filespec");
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("workDir");
        QTest::addColumn<int>("minimized");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<int>("show");
        QTest::newRow("Windows path: its drive and directory") << "D:\\APPS\\EDIT.EXE" << "" << "" << 0 << "D:\\APPS\\"
                                                                 << SW_SHOW;
        QTest::newRow("Linux path: its directory") << "/usr/bin/xterm" << "-e top" << "" << 0 << "/usr/bin/" << SW_SHOW;
        QTest::newRow("mixed separators") << "/opt/app\\bin\\run" << "" << "" << 0 << "/opt/app\\bin\\" << SW_SHOW;
        QTest::newRow("bare name: no directory") << "notes.txt" << "" << "" << 0 << "" << SW_SHOW;
        QTest::newRow("drive only") << "D:EDIT.EXE" << "" << "" << 0 << "D:" << SW_SHOW;
        QTest::newRow("given directory wins") << "/usr/bin/xterm" << "" << "/srv/data" << 0 << "/srv/data" << SW_SHOW;
        QTest::newRow("minimised without activation") << "/usr/bin/xterm" << "" << "" << 1 << "/usr/bin/"
                                                      << SW_SHOWMINNOACTIVE;
        QTest::newRow("any non-zero flag minimises") << "/usr/bin/xterm" << "" << "" << 5 << "/usr/bin/"
                                                     << SW_SHOWMINNOACTIVE;
        QTest::newRow("no file") << "" << "" << "" << 0 << "" << SW_SHOW;
        // By the general rule this would be "/usr/share/applications/". It stays empty so that the
        // directory named in the entry is not overridden.
        QTest::newRow("desktop entry: its own Path applies")
            << "/usr/share/applications/vim.desktop" << "" << "" << 0 << "" << SW_SHOW;
    }
    void launchItemHandsTheItemToTheShell() {
        QFETCH(QString, filespec);
        QFETCH(QString, args);
        QFETCH(QString, workDir);
        QFETCH(int, minimized);
        QFETCH(QString, dir);
        QFETCH(int, show);
        // A bare item without a window is enough here, since LaunchItem takes the item itself and
        // not the selection.
        ProgramItem item;
        item.szFilespec = Opt(filespec);
        item.szCmdArg = Opt(args);
        item.szWorkDir = Opt(workDir);
        item.bRunMinimized = minimized;
        // Differs from the 33 set in init, so the comparison shows that the shell's own result
        // comes back unchanged and not just some success value.
        g_shellResult = 42;
        QCOMPARE(LaunchItem(g.groupWindow, &item), std::intptr_t(42));
        QCOMPARE(g_lastShell.file, filespec);
        QCOMPARE(g_lastShell.params, args);
        QCOMPARE(g_lastShell.dir, dir);
        QCOMPARE(g_lastShell.show, show);
    }

    // The group's setting picks the show mode for a normal start, so that the new program does not
    // take the activation. An item that runs minimised keeps its own mode, which does not activate
    // either.
    void stayInFrontStartsWithoutActivation() {
        g.group.nOnUse = kStayInFront;
        ProgramItem item;
        item.szFilespec = Opt("/usr/bin/xterm");
        g_shellResult = 42;
        LaunchItem(g.groupWindow, &item);
        QCOMPARE(g_lastShell.show, SW_SHOWNOACTIVATE);
        item.bRunMinimized = 1;
        LaunchItem(g.groupWindow, &item);
        QCOMPARE(g_lastShell.show, SW_SHOWMINNOACTIVE);
    }

    // Open finds nothing to run both when there are no items and when there is one that is not
    // selected, and both end in the same message.
    void nothingToRun_data() {
        QTest::addColumn<bool>("withItem");
        QTest::newRow("empty group") << false;
        QTest::newRow("no selection") << true;
    }
    void nothingToRun() {
        QFETCH(bool, withItem);
        if (withItem) {
            AddItem("Editor", "/usr/bin/editor");
            // AddItem has just selected the item; -1 takes the selection away while the item stays
            // in the group.
            g.group.selection = -1;
        }
        OpenCommand(g.groupWindow);
        QCOMPARE(g_messages, QStringList{QString("No item to run|Quorlane|%1").arg(MB_ICONEXCLAMATION)});
        QVERIFY(g_calls.isEmpty());
    }

    // The rows follow the convention of ShellExecute: a result above 32 means started, anything up
    // to 32 is an error code. 32 and 33 pin down the border, and 123456 shows that a large value
    // is not taken for an error.
    void resultAboveThirtyTwoIsSuccess_data() {
        QTest::addColumn<qint64>("result");
        QTest::addColumn<bool>("started");
        QTest::newRow("32 fails") << qint64(32) << false;
        QTest::newRow("33 succeeds") << qint64(33) << true;
        QTest::newRow("file not found") << qint64(2) << false;
        QTest::newRow("no association") << qint64(31) << false;
        QTest::newRow("a process id") << qint64(123456) << true;
    }
    void resultAboveThirtyTwoIsSuccess() {
        QFETCH(qint64, result);
        QFETCH(bool, started);
        AddItem("Editor", "/usr/bin/editor");
        // Makes success visible from outside: with Shutdown the window goes away after a start and
        // stays after a failure.
        g.group.nOnUse = kShutdown;
        g_shellResult = result;
        // Kept in a local because the window may be gone by the time it is checked.
        HWND group = g.groupWindow;
        OpenCommand(group);
        RunLoop();
        // Only a start that succeeded ends this instance.
        QCOMPARE(bool(IsWindow(group)), !started);
        QCOMPARE(g_messages.isEmpty(), started);
        if (!started)
            QCOMPARE(FirstLines(g_messages),
                     QStringList{QString("Unable to open Editor|Quorlane|%1").arg(MB_ICONEXCLAMATION)});
    }

    // What happens to the group window after a successful start, for each setting. Minimize acts
    // only when the group had the focus before, and Stay in Front takes the focus back even when
    // it had none. The value 7 belongs to no setting and must leave everything as it was.
    void onUseAction_data() {
        QTest::addColumn<int>("onUse");
        QTest::addColumn<bool>("focusBefore");
        QTest::addColumn<int>("focusAfter");  // 0: not checked, 1: the item, 2: none
        QTest::addColumn<bool>("iconic");
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("Move Back: nothing") << int(kMoveBack) << false << 2 << false << false;
        QTest::newRow("Stay in Front: focus back") << int(kStayInFront) << false << 1 << false << false;
        QTest::newRow("Minimize") << int(kMinimize) << true << 0 << true << false;
        QTest::newRow("Minimize without a focus: nothing") << int(kMinimize) << false << 2 << false << false;
        QTest::newRow("Shutdown") << int(kShutdown) << true << 0 << false << true;
        QTest::newRow("out of range: nothing") << 7 << false << 2 << false << false;
    }
    void onUseAction() {
        QFETCH(int, onUse);
        QFETCH(bool, focusBefore);
        QFETCH(int, focusAfter);
        QFETCH(bool, iconic);
        QFETCH(bool, destroyed);
        HWND item = AddItem("Editor", "/usr/bin/editor");
        HWND group = g.groupWindow;
        // AddItem has left the focus on the item, so the rows that start without one have to clear
        // it with a null window.
        SetFocus(focusBefore ? item : HWND());
        g.group.nOnUse = static_cast<short>(onUse);
        OpenCommand(group);
        RunLoop();
        QVERIFY(g_messages.isEmpty());
        QCOMPARE(bool(IsWindow(group)), !destroyed);
        if (destroyed) {
            // Closing saved the group: the item is in its file.
            QVERIFY(qorn_test::ReadFile(groupFile_).contains("/usr/bin/editor"));
            return;
        }
        if (focusAfter)
            QCOMPARE(GetFocus(), focusAfter == 1 ? item : HWND());
        // Checked repeatedly for a while, since the window's state may change later than the
        // messages already worked off.
        QTRY_COMPARE(bool(IsIconic(group)), iconic);
    }

    // A changed group is saved before the start: the program finds the
    // item in the group file already.
    void launchProtection_data() {
        // The calls are compared as a list, so their order counts: the password is asked for
        // before the shell is called. The column savedFirst covers the step between them, which
        // leaves no entry of its own.
        QTest::addColumn<bool>("protectedLaunch");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("savedFirst");
        QTest::newRow("cancelled: no save, no start") << true << false << true << QStringList{"authenticate"}
                                                      << false;
        QTest::newRow("confirmed: save, then start") << true << true << true << QStringList{"authenticate", "shell"}
                                                     << true;
        QTest::newRow("unprotected: no password") << false << false << true << QStringList{"shell"} << true;
        QTest::newRow("unchanged group: no save") << false << false << false << QStringList{"shell"} << false;
    }
    void launchProtection() {
        QFETCH(bool, protectedLaunch);
        QFETCH(bool, confirmed);
        QFETCH(bool, modified);
        QFETCH(QStringList, calls);
        QFETCH(bool, savedFirst);
        AddItem("Editor", "/usr/bin/editor");
        // The deletion bit is set in both cases, so it is the launch bit alone that brings up the
        // password dialog.
        g.group.uAuthority = protectedLaunch ? AUTH_LAUNCH | AUTH_DELETION : AUTH_DELETION;
        // Set after AddItem, so the row's value holds whatever adding the item did to the mark.
        g.group.modified = modified;
        OpenAnsweringThePassword(confirmed);
        QCOMPARE(g_calls, calls);
        if (calls.contains("shell")) {
            QCOMPARE(g_fileAtStart.contains("szFilespec=/usr/bin/editor\n"), savedFirst);
            // The group's protection too, though the group home was made
            // only by this first save.
            QCOMPARE(g_fileAtStart.contains("uAuthority="), savedFirst);
        }
        // The home is new for each row, so the file can exist only if this Open has saved it.
        QCOMPARE(QFile::exists(groupFile_), savedFirst);
        // A save clears the mark. Without one it keeps the row's value: still set after a
        // cancelled password, still clear for an unchanged group.
        QCOMPARE(bool(g.group.modified), savedFirst ? false : modified);
        QVERIFY(g_messages.isEmpty());
    }

    // A save before the start that fails for real, on a group file that was
    // there when the window opened: the file stays as it was and the group
    // stays marked, so the close tries again; the start goes ahead. The
    // writable file shows that the same steps do save.
    void failedSaveKeepsTheGroupMarked_data() {
        QTest::addColumn<QString>("file");  // the group file, under the test's root
        QTest::addColumn<int>("mode");      // its permissions, or 0: not there
        QTest::addColumn<bool>("saved");
        QTest::newRow("writable file: saved") << "groups/tools.qrn" << 0644 << true;
        // No write permission is read-only to this program, also for root.
        QTest::newRow("read-only file") << "groups/tools.qrn" << 0444 << false;
        // Neither the file nor its lock can be made in a folder that is a file.
        QTest::newRow("folder that is a file") << "blocker/tools.qrn" << 0 << false;
    }
    void failedSaveKeepsTheGroupMarked() {
        QFETCH(QString, file);
        QFETCH(int, mode);
        QFETCH(bool, saved);
        // init has opened a window on the usual file; it has to go before the group can be opened
        // on another one.
        qorn_test::CloseGroupWindow();
        const QByteArray blocked("not a folder\n");
        const QString blocker = qorn_test::WriteFile(home_->root() + "/blocker", blocked);
        // Both names change in one step, or FakeShell would read a file other than the one the
        // window saves to.
        groupFile_ = g_groupFile = home_->root() + "/" + file;
        const QByteArray before("[Group]\nnItem=0\nuAuthority=0\n");
        // The file is written first and restricted afterwards, as 0444 would already stop the
        // writing. With mode 0 it is not made at all.
        if (mode) {
            qorn_test::WriteFile(groupFile_, before);
            QVERIFY(chmod(groupFile_.toLocal8Bit(), static_cast<mode_t>(mode)) == 0);
        }
        // Opened only now, so that the window meets the file with its final contents and
        // permissions.
        QVERIFY(OpenEmptyGroup());
        AddItem("Editor", "/usr/bin/editor");
        g.group.modified = 1;
        OpenCommand(g.groupWindow);
        // Holds for all three rows: a failed save does not hold back the start.
        QCOMPARE(g_calls, QStringList{"shell"});
        QCOMPARE(int(g.group.modified), saved ? 0 : 1);
        QCOMPARE(g_fileAtStart.contains("szFilespec=/usr/bin/editor\n"), saved);
        if (!saved) {
            // The read-only file must still hold its old bytes. In the blocked folder there is no
            // file, and reading it gives an empty array.
            QCOMPARE(qorn_test::ReadFile(groupFile_), mode ? before : QByteArray());
            QCOMPARE(qorn_test::ReadFile(blocker), blocked);
        }
        QVERIFY(g_messages.isEmpty());
    }

    // Beyond the cancelled row of launchProtection, this works off the waiting messages after the
    // dialog, so a save that was merely put off would show up too. The mark stays set for a later
    // save.
    void cancelledPasswordWritesNoFile() {
        AddItem("Editor", "/usr/bin/editor");
        g.group.uAuthority = AUTH_LAUNCH;
        g.group.modified = 1;
        OpenAnsweringThePassword(false);
        PumpPendingMessages();
        QVERIFY(!QFile::exists(groupFile_));
        QCOMPARE(int(g.group.modified), 1);
    }

    void failureMessageShowsTheWholeCaption() {
        // In UTF-8 this takes 32 bytes, because the capital U with dots and the sharp s need two
        // each. A limit of 30 counted in bytes would cut off the last two letters.
        const QString caption = QString::fromUtf8("Überschrift mit dreißig Zeiche");  // 30 characters
        QCOMPARE(caption.size(), 30);
        AddItem(caption, "/usr/bin/editor");
        g_shellResult = 2;
        OpenCommand(g.groupWindow);
        QCOMPARE(FirstLines(g_messages),
                 QStringList{QString("Unable to open %1|Quorlane|%2").arg(caption).arg(MB_ICONEXCLAMATION)});
    }

    void realStartRunsTheProgramInItsDirectory() {
        // Null brings back the real shell in place of the FakeShell that init has set.
        SetLaunchShellForTesting(nullptr);
        QString probe = qorn_test::BinaryDir() + "/tests/support/qorn_argv_probe";
        QString out = home_->root() + "/probe.txt";
        // The started program inherits the environment, and this is how the probe learns where to
        // write its report.
        qputenv("QORN_PROBE_OUT", out.toUtf8());
        // The quotes group words and are then dropped, so the probe gets two arguments: two words,
        // and $(touch pwned) as plain text. Nothing in them is to be expanded or run.
        AddItem("Probe", probe, "'two words' \"$(touch pwned)\"");
        g.group.nOnUse = kStayInFront;
        OpenCommand(g.groupWindow);
        QVERIFY(g_messages.isEmpty());
        // The probe runs as a process of its own and may finish long after OpenCommand has
        // returned, so its file is waited for, up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
        // The probe's path, its two arguments and the directory it ran in, one to a line. The item
        // names no working directory, so the probe's own is expected.
        QString expected = probe + "\ntwo words\n$(touch pwned)\ncwd=" + QFileInfo(probe).absolutePath() + "\n";
        QCOMPARE(QString::fromUtf8(qorn_test::ReadFile(out)), expected);
        // Had a command shell expanded the argument, touch would have left this file in the
        // directory the probe ran in.
        QVERIFY(!QFile::exists(QFileInfo(probe).absolutePath() + "/pwned"));
    }

    // Each way a start fails, made for real on disk; "@" in a row stands
    // for the directory the files lie in.
    void realShellErrorsSayWhy_data() {
        // The reason is the exact second line of the message, except that "%1" stands for a name
        // that differs between systems. Error texts come from strerror, so they match the wording
        // of the C library in use.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("workDir");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "@/missing" << "" << "The file @/missing does not exist.";
        QTest::newRow("missing directory") << "@/gone/prog" << "" << "The file @/gone/prog does not exist.";
        QTest::newRow("program not on PATH") << "qorn-no-such-program" << ""
                                             << "The file qorn-no-such-program does not exist.";
        QTest::newRow("no file at all") << "" << "" << "The file does not exist.";
        QTest::newRow("no execute bit") << "@/no-exec" << "" << "The file @/no-exec is not allowed to run.";
        QTest::newRow("working directory missing") << "@/prog" << "@/nowhere"
                                                   << "The working directory @/nowhere does not exist.";
        QTest::newRow("unknown kind of file") << "@/blob.qrnx" << ""
                                              << "No application is set to open this kind of file "
                                                 "(application/octet-stream).";
        QTest::newRow("a type without application") << "@/sheet.ods" << ""
                                                     << "No application is set to open this kind of file: %1 "
                                                        "(application/vnd.oasis.opendocument.spreadsheet).";
        QTest::newRow("exec fails") << "@/not-a-program" << ""
                                    << "The program could not start: " + QString::fromUtf8(std::strerror(ENOEXEC)) +
                                           ".";
        QTest::newRow("entry's terminal missing") << "@/in-term.desktop" << ""
                                                  << "It runs in a terminal, and the terminal program "
                                                     "qorn-no-such-terminal was not found.";
        QTest::newRow("entry's Path missing") << "@/elsewhere.desktop" << ""
                                              << "The working directory @/gone does not exist.";
        QTest::newRow("entry without Exec") << "@/no-exec.desktop" << ""
                                            << "The desktop entry @/no-exec.desktop cannot be read or does not name "
                                               "a program to start.";
        QTest::newRow("entry not a key file") << "@/garbage.desktop" << ""
                                              << "The desktop entry @/garbage.desktop cannot be read or does not "
                                                 "name a program to start.";
        // The script itself exists and may be executed, but the system reports ENOENT for its
        // interpreter. The message must therefore not claim that the script is missing.
        QTest::newRow("interpreter missing") << "@/script" << ""
                                             << "The program could not start: " +
                                                    QString::fromUtf8(std::strerror(ENOENT)) + ".";
    }
    void realShellErrorsSayWhy() {
        QFETCH(QString, name);
        QFETCH(QString, workDir);
        QFETCH(QString, reason);
        SetLaunchShellForTesting(nullptr);
        QString dir = home_->root() + "/files";
        QString probe = qorn_test::BinaryDir() + "/tests/support/qorn_argv_probe";
        QDir().mkpath(dir);
        QFile::copy(probe, dir + "/prog");
        QFile::copy(probe, dir + "/no-exec");
        // The copy takes over the probe's execute permission, so it has to be removed here.
        QFile::setPermissions(dir + "/no-exec", QFile::ReadOwner | QFile::WriteOwner);
        // The length is given because the data begins with a zero byte; without it the array would
        // end there and be empty.
        qorn_test::WriteFile(dir + "/blob.qrnx", QByteArray("\x00\x01\x02\xff", 4));
        // The same bytes as the file before, so the spreadsheet type can come only from the name's
        // ending.
        qorn_test::WriteFile(dir + "/sheet.ods", QByteArray("\x00\x01\x02\xff", 4));
        const auto exe = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        qorn_test::WriteFile(dir + "/not-a-program", "words\n");
        // With the execute bit set, the start gets as far as exec, which refuses the contents with
        // ENOEXEC.
        QFile::setPermissions(dir + "/not-a-program", exe);
        qorn_test::WriteFile(dir + "/no-exec.desktop", "[Desktop Entry]\nType=Application\nName=X\n");
        qorn_test::WriteFile(dir + "/in-term.desktop", "[Desktop Entry]\nType=Application\nExec=true\nTerminal=true\n");
        qorn_test::WriteFile(dir + "/elsewhere.desktop",
                             ("[Desktop Entry]\nType=Application\nExec=true\nPath=" + dir + "/gone\n").toUtf8());
        qorn_test::WriteFile(dir + "/garbage.desktop", "[Desktop Entry\nnot a key file\n");
        qorn_test::WriteFile(dir + "/script", "#!/nonexistent/interpreter\n");
        QFile::setPermissions(dir + "/script", exe);
        HWND item = AddItem("Broken", name.replace("@", dir));
        // AddItem takes no working directory, so it is set on the item behind the window. Rows
        // without one store an empty string.
        ItemOfWindow(item)->szWorkDir = Opt(workDir.replace("@", dir));
        // A failure taken for a start would close the group, which the last check of this case
        // would notice.
        g.group.nOnUse = kShutdown;
        HWND group = g.groupWindow;
        const QByteArray terminal = qgetenv("TERMINAL");
        // Read for the entry with Terminal=true. The earlier value is written back straight after
        // OpenCommand, ahead of the checks, because a failing check leaves the function at once.
        qputenv("TERMINAL", "qorn-no-such-terminal");
        OpenCommand(group);
        qputenv("TERMINAL", terminal);
        QCOMPARE(g_messages.size(), 1);
        // The part before the first '|' is the message's text: first what could not be opened,
        // then the reason.
        QStringList lines = g_messages[0].section('|', 0, 0).split('\n');
        QCOMPARE(lines.value(0), QString("Unable to open Broken"));
        reason.replace("@", dir);
        if (reason.contains("%1")) {
            // The type's own name comes from the desktop's MIME database.
            QStringList around = reason.split("%1");
            // Escaping makes the brackets and full stops of the reason count as plain characters.
            // Between the two halves at least one character is required, so a type without a name
            // would fail.
            QString pattern = QRegularExpression::escape(around[0]) + ".+" + QRegularExpression::escape(around[1]);
            QVERIFY2(QRegularExpression("^" + pattern + "$").match(lines.value(1)).hasMatch(),
                     qPrintable(lines.value(1)));
        } else {
            QCOMPARE(lines.value(1), reason);
        }
        // value() gives an empty string for a line that is not there, so the number of lines is
        // checked as well; a third line would also fail.
        QCOMPARE(lines.size(), 2);
        QVERIFY(IsWindow(group));
    }
};

// The class with Q_OBJECT is defined in this source file, so the code that moc generates for it
// has to be included here, after the class.
QORN_TEST_MAIN(LaunchTest)
#include "launch_test.moc"
