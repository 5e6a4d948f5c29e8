// Copy to Shell against the scripted Shell server: the exact execute text
// it receives, and what the user is told when nothing can be sent.
#include <QtTest>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QLineEdit>

#include "items/window/item_window.h"
#include "platform/dde/shell_refusal.h"
#include "progman/copy_to_shell_dialog.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"
#include "tests/platform/dialog/modal_script.h"
#include "tests/progman/scripted_shell.h"

using namespace platform;
using namespace qorn;
using qorn_test::Press;
using qorn_test::Shell;

namespace {

// Sends the group's one item through the real Copy to Shell dialog and compares the execute text
// byte for byte with what the scripted server recorded. The item is made once and shared by the
// tests, so each must leave it and the selection as they were; only the boxes and the server's
// settings are reset in between. Failures are staged in three ways: the server refuses, it is
// gone, or it never answers. In each case the boxes are compared in the order they came.
const char kTestGroupClass[] = "CopyToShellTestGroup";
QStringList g_boxes;  // "text|type"

// Records the box and answers OK at once, so the scripts never wait on one. The type is kept as a
// number: a plain box ends in "|0".
int BoxHook(HWND, const char* text, const char*, UINT type) {
    g_boxes << QString("%1|%2").arg(text).arg(type);
    return IDOK;
}

LRESULT GroupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(hwnd, msg, wParam, lParam); }

// A PROGMAN server that takes the conversation and never answers a command.
class HungProgman : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorlane.Dde")
public slots:
    // Takes the conversation so that the failure comes from the command and not from connecting.
    bool Connect(const QString&, const QString&) { return true; }
    // Once the reply is marked as delayed Qt sends nothing on return, so the false below is not a
    // refusal. The sender sees only silence and runs into its time-out.
    bool Execute(const QString&, const QString&, const QByteArray&) {
        setDelayedReply(true);
        held << message();
        return false;
    }

public:
    // Holds the unanswered commands, so the test can tell that exactly one was sent.
    QList<QDBusMessage> held;
};

// The Editor item of the example: no arguments, no icon module, index 0.
ProgramItem* Editor() {
    // The braces zero the fields not set here, which is why the expected command has empty places
    // and an index of 0.
    auto* item = new ProgramItem{};
    SetItemDesc(item, "Editor");
    item->szFilespec = MakeItemString("D:\\APPS\\EDIT.EXE");
    item->szWorkDir = MakeItemString("D:\\DOCS");
    return item;
}

// Sets the text on the Qt widget behind the dialog item. The id must be that of a line edit,
// because the cast gives null for other widgets.
void SetEdit(HWND dialog, int id, const char* text) {
    qobject_cast<QLineEdit*>(detail::WidgetOf(GetDlgItem(dialog, id)))->setText(QString::fromUtf8(text));
}

// With the text's terminating zero.
const QByteArray kEditorCommand =
    QByteArray("[ShowGroup(Main,1)][AddItem(D:\\APPS\\EDIT.EXE ,Editor,,0,,,D:\\DOCS,,0)]").append('\0');

}  // namespace

class CopyToShellTest : public QObject {
    Q_OBJECT

    HWND group_;

    // Runs the command on the group's one item, the Editor.
    int RunCommand(const std::function<void(HWND)>& script) {
        // Gives 1 when the item was sent and 0 when the dialog was cancelled. The dialog stays
        // open after a failed OK, so scripts that expect a failure must press Cancel themselves.
        return qorn_test::RunModal([&] { return CopyToShellCommand(group_); }, script);
    }

private slots:
    void initTestCase() {
        group_ = qorn_test::SetUpTestGroup(kTestGroupClass, GroupProc);
        QVERIFY(group_);
        AppendItem(CreateItemWindow(group_, Editor()));
        // The command copies the selected item, so index 0 has to be selected before a dialog can
        // open.
        g.group.selection = 0;
        // Both names are needed: Shell supplies the list of groups and PROGMAN takes the command.
        QVERIFY(qorn_test::ServeShell(true));
        SetMessageBoxHook(BoxHook);
    }
    void cleanupTestCase() {
        SetMessageBoxHook(nullptr);
        // Ends the instance that the first Serve call started; the hook is removed first so that
        // it does not outlive the tests.
        DdeUninitialize(Shell().instance);
    }
    // Two tests make the server refuse, so acceptance and status are put back here, or their
    // refusals would carry over into the tests that follow.
    void init() {
        g_boxes.clear();
        Shell().executes.clear();
        Shell().acceptExecute = true;
        Shell().refusalStatus = 0;
    }

    // The example's text exactly, with the text's terminating zero; Run
    // Minimized ticked in the dialog reaches the copy only.
    void sendsOneCommandForTheChosenGroup() {
        QCOMPARE(RunCommand([](HWND dialog) {
                     QCOMPARE(qorn_test::ComboTexts(dialog), QStringList({"Accessories", "Games", "Main"}));
                     qorn_test::Pick(dialog, "Main");
                     Press(dialog, IDOK);
                 }),
                 1);
        // The program is followed by a blank even though there are no arguments, and the last
        // field is Run Minimized, here 0.
        QCOMPARE(Shell().executes, QList<QByteArray>({kEditorCommand}));

        QCOMPARE(RunCommand([](HWND dialog) {
                     qorn_test::Pick(dialog, "Main");
                     CheckDlgButton(dialog, IDC_RUNMINIMIZED, BST_CHECKED);
                     Press(dialog, IDOK);
                 }),
                 1);
        // The recordings are cleared between tests, not between dialogs, so the second command is
        // at index 1.
        QCOMPARE(Shell().executes.size(), 2);
        // The first command ended in ",,0)]"; only the ticked box turns the last field into 1.
        QVERIFY(Shell().executes[1].endsWith(QByteArray(",,1)]").append('\0')));
        HITEM own = ItemOfWindow(g.items[0]);
        // The tick changed the copy alone: the group's own item stays at 0 and the group is not
        // marked for saving.
        QCOMPARE(own->bRunMinimized, 0);
        QCOMPARE(int(g.group.modified), 0);
    }

    // Each refusal leaves the dialog open, nothing sent, until Cancel, which
    // leaves the group's item as it was.
    void refusalsKeepTheDialogOpen_data() {
        // An empty group means that nothing is picked, and an empty description means that the
        // dialog's text is left as it is.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QStringList>("boxes");
        const QString warn = QString::number(MB_ICONEXCLAMATION);
        QTest::newRow("no group picked") << QString() << QByteArray() << QStringList({"Select a Shell Group|" + warn});
        const QString structure = "Unable to copy item to Shell\nThe desktop menu cannot take [ ] ( ) , or \" in "
                                  "the group, the description, the program, the parameters, the working directory "
                                  "or the icon.|" + warn;
        // The comma separates the fields of AddItem, so this description would be read as two
        // fields and push the later ones out of place.
        QTest::newRow("comma in the description") << "Main" << QByteArray("Notes, 1995") << QStringList({structure});
        // A closing parenthesis would end the AddItem command in the middle of the description.
        QTest::newRow("parenthesis in the description") << "Main" << QByteArray("Notes (old)") << QStringList({structure});
    }
    void refusalsKeepTheDialogOpen() {
        QFETCH(QString, group);
        QFETCH(QByteArray, description);
        QFETCH(QStringList, boxes);
        QCOMPARE(RunCommand([&](HWND dialog) {
                     if (!group.isEmpty())
                         qorn_test::Pick(dialog, group);
                     if (!description.isEmpty())
                         SetEdit(dialog, IDC_DESCRIPTION, description.constData());
                     Press(dialog, IDOK);
                     // Still visible after OK, so the result of 0 comes from the Cancel that
                     // follows and not from the refusal.
                     QVERIFY(IsWindowVisible(dialog));
                     Press(dialog, IDCANCEL);
                 }),
                 0);
        QCOMPARE(g_boxes, boxes);
        // The text is checked before it is sent, so the server has seen no command at all.
        QCOMPARE(Shell().executes, QList<QByteArray>());
        QCOMPARE(QString(ItemOfWindow(g.items[0])->szDesc), QString("Editor"));
    }

    // DDE's own failures are told with their codes and what they mean, then
    // the copy's.
    void ddeFailuresSayTheirCode() {
        const QString warn = QString::number(MB_ICONEXCLAMATION);
        const QString unable = "Unable to copy item to Shell|" + warn;
        // Shared by the refusing and the hung server. Cancel takes effect only if the failed OK
        // has left the dialog open, and the result of 0 confirms it.
        auto copy = [&] {
            return RunCommand([](HWND dialog) {
                qorn_test::Pick(dialog, "Main");
                Press(dialog, IDOK);
                Press(dialog, IDCANCEL);
            });
        };
        // The status is still 0 from init, so no single rule is named and the box lists them all.
        // The box with the DDE code comes first, then the one about the copy.
        Shell().acceptExecute = false;
        QCOMPARE(copy(), 0);
        QCOMPARE(g_boxes, QStringList({"dde execute error 4009\nThe desktop menu did not take the item: its program, "
                                       "document or folder must exist (a program as a full path, or a name found "
                                       "on PATH or in the working directory), a desktop entry or document takes no "
                                       "parameters, its working directory must be a full path, and the menu's "
                                       "folder of entries must be writable.|0",
                                       unable}));

        // The group list came before the server went away.
        g_boxes.clear();
        QCOMPARE(RunCommand([](HWND dialog) {
                     qorn_test::Pick(dialog, "Main");
                     // The server goes away between the pick and OK, so opening the dialog
                     // succeeds and the connect error comes from sending the command.
                     qorn_test::ServeShell(false);
                     Press(dialog, IDOK);
                     Press(dialog, IDCANCEL);
                 }),
                 0);
        QCOMPARE(g_boxes, QStringList({"dde connect error 400A\nThe desktop menu (qorn-shell) did not answer: it is "
                                       "not installed, could not start or is not responding.|0",
                                       unable}));

        g_boxes.clear();
        QDBusConnection peer = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "hung-progman");
        HungProgman hung;
        // The object is in place before the name, so a caller that finds the service can reach it
        // at once.
        QVERIFY(peer.registerObject("/org/quorlane/Dde", &hung, QDBusConnection::ExportAllSlots));
        // The name is free because ServeShell(false) above gave it up along with Shell.
        QVERIFY(peer.interface()->registerService("org.quorlane.Dde.progman").isValid());
        QVERIFY(qorn_test::Serve({"Shell"}, true));  // for the group list
        QCOMPARE(copy(), 0);
        // A time-out does not tell whether the command was carried out, so this text says that the
        // item may still be added, unlike the one for a refusal.
        QCOMPARE(g_boxes, QStringList({"dde execute error 4005\nThe desktop menu (qorn-shell) did not answer within a "
                                       "second; it may still add the item.|0",
                                       unable}));
        // The command is not sent again after the time-out, since a second one could add the item
        // twice.
        QCOMPARE(hung.held.size(), 1);
        peer.interface()->unregisterService("org.quorlane.Dde.progman");
        peer.unregisterObject("/org/quorlane/Dde");
        QDBusConnection::disconnectFromBus("hung-progman");

        // Takes back PROGMAN, released just above, so that the tests after this one reach the
        // scripted server again.
        QVERIFY(qorn_test::ServeShell(true));
    }

    // A menu that says which of its rules refused the item: the box gives
    // that reason under the code, instead of every rule at once.
    void theMenusReasonIsTold_data() {
        // The server puts this number into its answer beside DDE_FNOTPROCESSED. It is cast to a
        // BYTE, so a row's status must not exceed 255.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("control character") << int(kShellRefusalControlCharacter)
                                           << "The desktop menu takes no tab, line break or other control character "
                                              "in the description, the program, the parameters, the working "
                                              "directory or the icon.";
        QTest::newRow("no program") << int(kShellRefusalNoProgram)
                                    << "The program, document or folder does not exist: a program must be a full "
                                       "path, or a name found on PATH or in the working directory.";
        QTest::newRow("names taken") << int(kShellRefusalNamesTaken)
                                     << "The desktop menu already holds 1,000 entries of this name; give the item "
                                        "another description.";
        QTest::newRow("folder unwritable") << int(kShellRefusalFolderUnwritable)
                                           << "The desktop menu's folder of entries could not be written.";
        // 200 matches none of the known reasons, so the box falls back to the general text that a
        // status of 0 also gives.
        QTest::newRow("a status this program does not know")
            << 200 << "The desktop menu did not take the item: its program, document or folder must exist (a "
                      "program as a full path, or a name found on PATH or in the working directory), a desktop "
                      "entry or document takes no parameters, its working directory must be a full path, and the "
                      "menu's folder of entries must be writable.";
    }
    void theMenusReasonIsTold() {
        QFETCH(int, status);
        QFETCH(QString, reason);
        Shell().acceptExecute = false;
        Shell().refusalStatus = static_cast<BYTE>(status);
        QCOMPARE(RunCommand([](HWND dialog) {
                     qorn_test::Pick(dialog, "Main");
                     Press(dialog, IDOK);
                     QVERIFY(IsWindowVisible(dialog));
                     Press(dialog, IDCANCEL);
                 }),
                 0);
        // The code is 4009 whichever reason is given; only the sentence under it changes.
        QCOMPARE(g_boxes, QStringList({"dde execute error 4009\n" + reason + "|0",
                                       QString("Unable to copy item to Shell|%1").arg(MB_ICONEXCLAMATION)}));
        // The command did reach the server, which records it before answering, so the refusal is
        // the menu's and not the dialog's.
        QCOMPARE(Shell().executes, QList<QByteArray>({kEditorCommand}));
    }

    // With -1 nothing is selected and the command returns before opening a dialog, so it is called
    // without a script.
    void noItemToCopy() {
        g.group.selection = -1;
        QCOMPARE(CopyToShellCommand(group_), 0);
        // Put back before the comparison, so that a failed check does not leave the group without
        // its selection.
        g.group.selection = 0;
        QCOMPARE(g_boxes, QStringList({QString("No item to Copy|%1").arg(MB_ICONEXCLAMATION)}));
    }
};

QTEST_MAIN(CopyToShellTest)
#include "copy_to_shell_test.moc"
