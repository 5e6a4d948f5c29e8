// Copy from Shell against the scripted Shell server inside the test.
#include <QtTest>

#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>

#include "items/window/item_window.h"
#include "platform/dde/dde.h"
#include "platform/dialog/dialog.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "progman/copy_from_shell_dialog.h"
#include "progman/shell_item_text.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"
#include "tests/platform/dialog/modal_script.h"
#include "tests/progman/scripted_shell.h"

using namespace platform;
using namespace qorn;
using qorn_test::ComboTexts;
using qorn_test::Pick;
using qorn_test::Press;
using qorn_test::Shell;

namespace {

// Runs the real Copy from Shell dialog against a DDE server in the same process. Each script acts
// on the open dialog as a user would, and the test then checks the outcome in the global group
// state, the recorded message boxes and the requests the server saw. Boxes and requests are
// cleared before each test and items after it, but the server's group texts stay, so a reply set
// in one test is still there in the next. The last test swaps in a server that hangs and puts the
// scripted one back.
const char kTestGroupClass[] = "CopyFromShellTestGroup";

QStringList g_boxes;  // "text|type"
// Counted by GroupProc for the whole run and not reset between tests, so a test compares against a
// value it read earlier.
int g_paints = 0;
// The paint count at the moment a message box was asked for, which separates paints during a wait
// from paints after it.
int g_paintsAtBox = 0;

// Answers as if the user had pressed OK, so a script runs on past a box instead of waiting for it.
// The type is recorded too, so a wrong icon or button set fails the comparison.
int BoxHook(HWND, const char* text, const char*, UINT type) {
    g_boxes << QString("%1|%2").arg(text).arg(type);
    g_paintsAtBox = g_paints;
    return IDOK;
}

// Counts paints but still hands the message on, so the group window paints as it would without the
// counter.
LRESULT GroupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT)
        ++g_paints;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A Shell server that lists its groups and then never answers again, as a
// hung one does.
class HungShell : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorlane.Dde")
public slots:
    // Accepting every conversation puts the failure in the request that follows; refusing here
    // would test the connect error instead.
    bool Connect(const QString&, const QString&) { return true; }
    // The group list has to be answered, or the combo box would stay empty and there would be
    // nothing to pick. Requests for other items are held, and the caller waits until its own
    // time-out.
    QByteArray Request(const QString&, const QString&, const QString& item, uint) {
        if (item == "Groups")
            return "Main\r\n";
        // Tells Qt to send no reply when the slot returns, so the empty array below never reaches
        // the caller as an answer.
        setDelayedReply(true);
        held << message();
        return {};
    }

public:
    // The calls left unanswered; their number shows how many requests arrived.
    QList<QDBusMessage> held;
};

// Reads the list with list box messages, as the program's own code could. LB_GETTEXT is given no
// buffer size, so an entry must fit in 255 bytes and a terminating zero.
QStringList ListTexts(HWND dialog) {
    QStringList texts;
    const int n = static_cast<int>(SendDlgItemMessage(dialog, IDC_SHELLITEMS, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buffer[256];
        SendDlgItemMessage(dialog, IDC_SHELLITEMS, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        texts << QString::fromUtf8(buffer);
    }
    return texts;
}

// Puts an item on one line so that a single comparison covers it: description, program, argument,
// working directory, icon module, icon index, minimized. An item with only a name and a program
// reads "Calc|CALC.EXE||||0|0", the four bars enclosing three empty fields.
QString Fields(HITEM item) {
    return QString("%1|%2|%3|%4|%5|%6|%7")
        .arg(item->szDesc, ItemText(item->szFilespec), ItemText(item->szCmdArg), ItemText(item->szWorkDir),
             ItemText(item->szIconModule))
        .arg(item->nIconIndex)
        .arg(item->bRunMinimized);
}

// The first line describes the group and gives no entry. Of the rest, the bare line feed and the
// line whose quote never closes are passed over, which leaves four entries. The Editor line ends
// in 0,0,3,0,1, from which icon index 3 and minimized 1 are read. The comma in "Notes, 1995" is
// inside quotes and so does not end the field.
const QByteArray kMain =
    "\"Main\",C:\\WINDOWS\\MAIN.GRP,5\r\n"
    "\"Editor\",\"D:\\APPS\\EDIT.EXE /R NOTES.TXT\",D:\\DOCS,D:\\APPS\\EDIT.EXE,0,0,3,0,1\r\n"
    "\"\",\"D:\\APPS\\CALC.EXE\",,,0,0,0,0,0\r\n"
    "\"Forty characters of description, exactly\",\"NOTEPAD.EXE\",,,0,0,0,0,0\r\n"
    "\n"
    "\"Notes, 1995\",\"NOTEPAD.EXE NOTES.TXT\",,,0,0,0,0,0\r\n"
    "\"No closing quote,\r\n";

}  // namespace

class CopyFromShellTest : public QObject {
    Q_OBJECT

    HWND group_;

    // Returns the dialog's result, 1 when OK ended it and 0 after Cancel. A failed check inside a
    // script returns from the script only, so the presses after it are skipped while the test
    // function goes on.
    int Run(const std::function<void(HWND)>& script) {
        return qorn_test::RunModal([&] { return CopyItemsFromShell(group_); }, script);
    }

    // Fills the group directly, without the dialog or the server, to bring it near its limit of
    // 64.
    void AddItems(int n) {
        for (int i = 0; i < n; ++i) {
            auto* record = new ProgramItem{};
            SetItemDesc(record, "Filler");
            AppendItem(CreateItemWindow(group_, record));
        }
    }

private slots:
    void initTestCase() {
        group_ = qorn_test::SetUpTestGroup(kTestGroupClass, GroupProc);
        QVERIFY(group_);
        // The first call also starts the DDE instance that cleanupTestCase ends. Only the Shell
        // name is needed, because this dialog reads and sends no commands.
        QVERIFY(qorn_test::Serve({"Shell"}, true));
        Shell().items["Main"] = kMain;
        SetMessageBoxHook(BoxHook);
    }
    void cleanupTestCase() {
        SetMessageBoxHook(nullptr);
        DdeUninitialize(Shell().instance);
    }
    // Leaves Shell().items alone, so the text for Main set in initTestCase serves every test.
    void init() {
        g_boxes.clear();
        Shell().requests.clear();
    }
    // Also called in the middle of theCommandChecksAndFinishes, to go from a full group to an
    // empty one. It does not clear g_boxes.
    void cleanup() {
        ClearItems();
        g.group.modified = 0;
        g.group.uAuthority = 0;
    }

    // The groups without their carriage returns, sorted; a group's entries
    // by their descriptions, all 40 characters shown; All and OK copy them
    // in the order of the sorted list.
    void copiesAllEntriesOfAGroup() {
        const int result = Run([&](HWND dialog) {
            QCOMPARE(ComboTexts(dialog), QStringList({"Accessories", "Games", "Main"}));
            Pick(dialog, "Main");
            QCOMPARE(ListTexts(dialog), QStringList({"", "Editor", "Forty characters of description, exactly",
                                                     "Notes, 1995"}));
            Press(dialog, IDC_ALL);
            Press(dialog, IDOK);
        });
        QCOMPARE(result, 1);
        // One request when the dialog opens and one for the pick. OK asks for nothing more: it
        // copies from the text already fetched.
        QCOMPARE(Shell().requests, QStringList({"Groups", "Main"}));
        QCOMPARE(g_boxes, QStringList());
        QStringList fields;
        for (int i = 0; i < g.group.count; ++i)
            fields << Fields(ItemOfWindow(g.items[i]));
        // The entry without a description is named Calc after CALC.EXE, and the list had it first
        // because its text is empty. The 40 characters are cut to 30 in the item, and of "/R
        // NOTES.TXT" only the first word is kept as the argument.
        QCOMPARE(fields, QStringList({
                             "Calc|D:\\APPS\\CALC.EXE||||0|0",
                             "Editor|D:\\APPS\\EDIT.EXE|/R|D:\\DOCS|D:\\APPS\\EDIT.EXE|3|1",
                             "Forty characters of descriptio|NOTEPAD.EXE||||0|0",
                             "Notes, 1995|NOTEPAD.EXE|NOTES.TXT|||0|0",
                         }));
    }

    void readsItemLinesAsFarAsTheyGo_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("fields");
        QTest::newRow("one word") << QByteArray("\"Calc\",\"CALC.EXE\",,,0,0,0,0,0\r") << "Calc|CALC.EXE||||0|0";
        // Leading and repeated blanks are skipped, the second word becomes the argument and -b is
        // dropped. A negative index is kept, and the 7 in the last field counts as minimized,
        // giving 1.
        QTest::newRow("blanks around words") << QByteArray("\"A\",\" X.EXE   -a  -b \",W,I,0,0,-2,0,7")
                                             << "A|X.EXE|-a|W|I|-2|1";
        QTest::newRow("ends after the command") << QByteArray("\"Short\",\"X.EXE\"") << "Short|X.EXE||||0|0";
        QTest::newRow("ends in field 4") << QByteArray("\"S\",\"X.EXE\",D:\\W,D:\\I.ICO\r") << "S|X.EXE||D:\\W|D:\\I.ICO|0|0";
        // Without a quoted command the fields after it are not read either: D:\W, index 1 and
        // minimized 1 all stay out of the result.
        QTest::newRow("command without quotes") << QByteArray("\"Odd\",X.EXE,D:\\W,,0,0,1,0,1") << "Odd|||||0|0";
        QTest::newRow("command never closed") << QByteArray("\"Odd\",\"X.EXE,D:\\W") << "Odd|||||0|0";
        // An index too large for an int is held at 1000000 instead of overflowing.
        QTest::newRow("huge index") << QByteArray("\"N\",\"X\",,,0,0,99999999999999,0,0") << "N|X||||1000000|0";
    }
    void readsItemLinesAsFarAsTheyGo() {
        QFETCH(QByteArray, line);
        QFETCH(QString, fields);
        // A group line goes in front because the cutter skips the first line; two lines in must
        // give one description out.
        QByteArray text = "\"G\",1\r\n" + line;
        // CutShellItemLines gets a pointer and no length, so the zero is what marks the end of the
        // text.
        text.append('\0');
        const std::vector<char*> descriptions = CutShellItemLines(text.data());
        QCOMPARE(descriptions.size(), std::size_t{1});
        ProgramItem item;
        ParseShellItemText(descriptions[0], &item);
        QCOMPARE(Fields(&item), fields);
    }

    void anEmptyGroupAndNothingSelected() {
        Shell().items["Games"] = "\"Games\",0\r\n";
        const int result = Run([&](HWND dialog) {
            Pick(dialog, "Games");
            QCOMPARE(ListTexts(dialog), QStringList());
            Press(dialog, IDC_ALL);  // does nothing on an empty list
            Press(dialog, IDOK);
            QCOMPARE(g_boxes, QStringList({QString("Please select an item|%1").arg(MB_ICONEXCLAMATION)}));
            QVERIFY(IsWindowVisible(dialog));
            Pick(dialog, "Main");
            Press(dialog, IDOK);  // nothing selected in the new list either
            // Boxes add up within a test, so the second refusal makes two.
            QCOMPARE(g_boxes.size(), 2);
            QCOMPARE(ListTexts(dialog).size(), 4);  // the list stays
            Press(dialog, IDCANCEL);
        });
        QCOMPARE(result, 0);
        QCOMPARE(int(g.group.count), 0);
    }

    // The list shows only B's entries, and OK copies from B's text.
    void groupAThenGroupB() {
        Shell().items["Accessories"] = "\"Accessories\",1\r\n\"Clock\",\"CLOCK.EXE\",,,0,0,0,0,0\r\n";
        const int result = Run([&](HWND dialog) {
            // Main is picked first so that its four entries would show up here if the second pick
            // added to the list instead of replacing it.
            Pick(dialog, "Main");
            Pick(dialog, "Accessories");
            QCOMPARE(ListTexts(dialog), QStringList({"Clock"}));
            Press(dialog, IDC_ALL);
            Press(dialog, IDOK);
        });
        QCOMPARE(result, 1);
        QCOMPARE(int(g.group.count), 1);
        QCOMPARE(Fields(ItemOfWindow(g.items[0])), QString("Clock|CLOCK.EXE||||0|0"));
    }

    // Two fit, then "Too many items" ends the copying and the dialog.
    void fiveItemsOntoSixtyTwo() {
        // Main gives four entries. Calc and Editor take places 63 and 64, the third entry brings
        // the box, and the result is still 1 because something was copied.
        AddItems(62);
        const int result = Run([&](HWND dialog) {
            Pick(dialog, "Main");
            Press(dialog, IDC_ALL);
            Press(dialog, IDOK);
        });
        QCOMPARE(result, 1);
        QCOMPARE(int(g.group.count), 64);
        QCOMPARE(g_boxes, QStringList({QString("Too many items|%1").arg(MB_ICONEXCLAMATION)}));
        QCOMPARE(ItemOfWindow(g.items[63])->szDesc, "Editor");
    }

    // The command's own checks come before any request; after OK the last
    // item has the focus (which makes it the selection) and the group is to
    // be saved.
    void theCommandChecksAndFinishes() {
        AddItems(64);
        // Called without a script, since a full group is refused before any dialog opens.
        CopyFromShellCommand(group_);
        QCOMPARE(g_boxes, QStringList({QString("Too many items|%1").arg(MB_ICONEXCLAMATION)}));
        cleanup();

        // With this authority the Authenticate dialog comes first. Cancelling it must end the
        // command before the server is asked even for its groups.
        g.group.uAuthority = AUTH_CREATION;
        qorn_test::RunModal([&] { CopyFromShellCommand(group_); return 0; },
                            [&](HWND dialog) {
                                char caption[64];
                                GetWindowText(dialog, caption, sizeof caption);
                                QCOMPARE(QString(caption), QString("Authenticate"));
                                Press(dialog, IDCANCEL);
                            });
        QCOMPARE(Shell().requests, QStringList());
        g.group.uAuthority = 0;

        AddItems(1);
        qorn_test::RunModal([&] { CopyFromShellCommand(group_); return 0; },
                            [&](HWND dialog) {
                                Pick(dialog, "Main");
                                // Index 1 is Editor, as the entry with the empty description sorts
                                // to index 0.
                                SendDlgItemMessage(dialog, IDC_SHELLITEMS, LB_SETSEL, TRUE, 1);
                                Press(dialog, IDOK);
                            });
        QCOMPARE(int(g.group.count), 2);
        QCOMPARE(GetFocus(), g.items[1]);
        QCOMPARE(int(g.group.modified), 1);
    }

    // No server: nothing to pick, and the user is told why; a server that
    // stops answering holds the dialog for its time-out only, the windows
    // painting meanwhile, and then its code and its meaning are told.
    void noServerAndAHungServer() {
        // Gives up the service name but keeps the DDE instance, so the same server can be
        // registered again at the end.
        QVERIFY(qorn_test::Serve({"Shell"}, false));
        Run([&](HWND dialog) {
            QCOMPARE(ComboTexts(dialog), QStringList());
            Press(dialog, IDOK);
            Press(dialog, IDCANCEL);
        });
        // The connect error comes while the dialog opens, before the script presses anything; the
        // second box answers the OK.
        QCOMPARE(g_boxes, QStringList({QString("dde connect error 400A\nThe desktop menu (qorn-shell) did not "
                                               "answer: it is not installed, could not start or is not "
                                               "responding.|%1").arg(MB_OK),
                                       QString("Please select an item|%1").arg(MB_ICONEXCLAMATION)}));
        g_boxes.clear();

        // A connection of its own makes the hung server a separate peer on the bus, as another
        // program would be.
        QDBusConnection peer = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "hung-shell");
        HungShell hung;
        // The object is registered before the name, so whoever finds the name also finds the
        // object.
        QVERIFY(peer.registerObject("/org/quorlane/Dde", &hung, QDBusConnection::ExportAllSlots));
        QVERIFY(peer.interface()->registerService("org.quorlane.Dde.shell").isValid());
        Run([&](HWND dialog) {
            const int before = g_paints;
            // Fires while Pick is still waiting for the answer. If the wait did not let messages
            // through, the paint would come after the box and the check on g_paintsAtBox would
            // fail.
            QTimer::singleShot(100, [&] { InvalidateRect(group_, nullptr, TRUE); });
            Pick(dialog, "Main");
            QCOMPARE(g_boxes, QStringList({QString("dde error %1\nThe desktop menu (qorn-shell) did not answer "
                                                   "within a second.|%2")
                                               .arg(QString::number(DMLERR_DATAACKTIMEOUT, 16).toUpper())
                                               .arg(MB_OK)}));
            QVERIFY(g_paintsAtBox > before);
            QCOMPARE(ListTexts(dialog), QStringList());
            Press(dialog, IDCANCEL);
        });
        // One held call means the program did not repeat the request after its time-out.
        QCOMPARE(hung.held.size(), 1);
        // The name must be free before the scripted server can take it again below.
        peer.interface()->unregisterService("org.quorlane.Dde.shell");
        peer.unregisterObject("/org/quorlane/Dde");
        QDBusConnection::disconnectFromBus("hung-shell");
        QVERIFY(qorn_test::Serve({"Shell"}, true));
    }
};

QTEST_MAIN(CopyFromShellTest)
#include "copy_from_shell_test.moc"
