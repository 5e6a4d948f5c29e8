// New Item, Delete, Properties and dropped files on a real group window,
// through the program's own loop, its real dialogs (driven from inside
// their loops) and real files resolved through real associations.
#include <QtTest>

#include "items/commands/item_commands.h"
#include "items/window/item_window.h"
#include "platform/icons/icons.h"
#include "platform/shell/shell.h"
#include "platform/startup/startup.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/window/group_reload.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"
#include "storage/group_file.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/test_env.h"

using namespace qorn;
using namespace platform;
using namespace qorn_test;

namespace {

// Message boxes and dialogs, in the order they came up.
QStringList g_events;
int g_answer = IDOK;
// Runs while the next box is up, as another program's change would.
std::function<void()> g_whileBoxIsUp;

QString g_lastBox;  // the whole text of the last box

int RecordEvent(HWND, const char* text, const char*, UINT) {
    g_lastBox = QString::fromUtf8(text);
    g_events << "box: " + g_lastBox.section(u'\n', 0, 0);
    if (auto act = std::exchange(g_whileBoxIsUp, nullptr))
        act();
    return g_answer;
}

void RunLoop() { RunWaitingMessages(g.groupWindow, g.accelerators); }

void Command(int id) {
    PostMessage(g.groupWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
    RunLoop();
}

QString Caption(HWND w) { return QString::fromStdString(GetWindowTextString(w)); }

QStringList Captions() {
    QStringList out;
    for (int i = 0; i < g.group.count; ++i)
        out << Caption(g.items[i]);
    return out;
}

QString Text(const ItemString& s) { return s ? QString::fromStdString(*s) : QStringLiteral("<absent>"); }

void Drop(const QStringList& files) {
    std::vector<std::string> names;
    for (const QString& f : files)
        names.push_back(f.toStdString());
    SendMessage(g.groupWindow, WM_DROPFILES, reinterpret_cast<WPARAM>(detail::CreateDrop(names, POINT{5, 5})), 0);
    RunLoop();
}

}  // namespace

class ItemCommandsTest : public QObject {
    Q_OBJECT

    // Only what the cases set up opens files: a file manager on the
    // machine would open the dropped folder.
    ScopedNoSystemApplications systemApplications_;
    ScopedXdgHome* home_ = nullptr;
    QString tool_, viewer_, notes_, unknown_;
    bool classesRegistered_ = false;

    HWND AddItem(const QString& desc, const QString& filespec = "/bin/true") {
        HITEM item = NewProgramItem(g.groupWindow);
        SetItemDesc(item, desc.toStdString());
        item->szFilespec = MakeItemString(filespec.toStdString());
        HWND w = CreateItemWindow(g.groupWindow, item);
        RelayoutAndFocus(AppendItem(w), true);
        RunLoop();
        return w;
    }

    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            AddItem(QString("Item %1").arg(i));
    }

    // Runs the command; each script drives the next dialog that opens,
    // and notes its caption among the events.
    void CommandWithDialogs(int id, QList<std::function<void(HWND)>> scripts) {
        if (scripts.isEmpty()) {
            Command(id);
            return;
        }
        auto first = scripts.takeFirst();
        RunModal([&] { Command(id); return 0; },
                 [&](HWND dialog) {
                     g_events << "dialog: " + Caption(dialog);
                     for (auto& next : scripts)
                         OnNextDialog(dialog, [&, next](HWND inner) {
                             g_events << "dialog: " + Caption(inner);
                             next(inner);
                         });
                     first(dialog);
                 });
    }

    static void TypeProgram(HWND dialog, const QString& desc, const QString& file) {
        Type(dialog, IDC_DESCRIPTION, desc);
        Type(dialog, IDC_FILESPEC, file);
        Key(Qt::Key_Return);
        QVERIFY(StaysOpen(dialog));
        Key(Qt::Key_Return);
    }
    static void Cancel(HWND) { Key(Qt::Key_Escape); }
    static void Accept(HWND) { Key(Qt::Key_Return); }

private slots:
    void initTestCase() {
        // GIO reads the XDG directories once per process.
        home_ = new ScopedXdgHome;
        SetResources(&ProgramResources());
        SetMessageBoxHook(RecordEvent);
        tool_ = MakeProgram(home_->root() + "/bin/qorn-test-tool");
        viewer_ = MakeProgram(home_->root() + "/bin/qorn-test-viewer");
        SetTextViewer(*home_, viewer_);
        notes_ = WriteFile(home_->root() + "/docs/notes.txt", "some notes\n");
        unknown_ = WriteFile(home_->root() + "/docs/blob.qzx", QByteArray("\x01\x02\x03\x00\xff", 5));
    }

    void cleanupTestCase() { delete home_; }

    void init() {
        ResetGlobals();
        g.instance = GetInstance();
        g.groupFilePath = (home_->dataHome() + "/quorlane/tools.qrn").toStdString();
        QFile::remove(QString::fromStdString(g.groupFilePath));
        std::strcpy(g.group.groupName, "Tools");
        SetUpCellMetrics();
        if (!classesRegistered_) {
            RegisterGroupWindowClass(g.instance);
            RegisterItemWindowClass(g.instance);
            classesRegistered_ = true;
        }
        g.groupWindow = CreateGroupWindow(SW_SHOW);
        QVERIFY(g.groupWindow);
        RunLoop();
        g_events.clear();
        g_answer = IDOK;
        g_whileBoxIsUp = nullptr;
    }

    void cleanup() {
        if (IsWindow(g.groupWindow))
            DestroyWindow(g.groupWindow);
        RunLoop();
        MSG quit;
        PeekMessage(&quit, HWND(), 0, 0, PM_REMOVE);
    }

    // Ins, a description and a program, OK, OK: the item stands at the end
    // with the focus, and the group is marked for saving.
    void newItemGoesAtTheEndWithTheFocus() {
        AddItem("First");
        CommandWithDialogs(IDM_NEWITEM, {[&](HWND dialog) {
                               QCOMPARE(Caption(dialog), QStringLiteral("Create Program Item"));
                               TypeProgram(dialog, "Tool", tool_);
                           }});
        QCOMPARE(Captions(), (QStringList{"First", "Tool"}));
        QCOMPARE(g.group.selection, short(1));
        QCOMPARE(GetFocus(), g.items[1]);
        QCOMPARE(GetDlgCtrlID(g.items[1]), 1);
        QCOMPARE(g.lastItemId, 1);
        QCOMPARE(g.group.modified, short(1));
        QCOMPARE(Text(ItemOfWindow(g.items[1])->szFilespec), tool_);
        QVERIFY(ItemOfWindow(g.items[1])->hIcon);
    }

    // A group scrolled to its top gets a new item at its end, by New Item or
    // by a drop: the grid scrolls so that the new item's cell shows whole.
    void newItemAtTheEndOfAScrolledGroupComesIntoView_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("New Item") << false;
        QTest::newRow("a dropped file") << true;
    }
    void newItemAtTheEndOfAScrolledGroupComesIntoView() {
        QFETCH(bool, dropped);
        Fill(30);
        QWidget* frame = detail::WidgetOf(g.groupWindow);
        frame->resize(g.cellWidth * 3 + 40, frame->height() - detail::ClientWidgetOf(g.groupWindow)->height() +
                                                g.cellHeight * 2 + g.cellHeight / 2);
        RunLoop();
        Command(IDM_FIRST);
        QCOMPARE(g.group.topRow, short(0));
        QVERIFY(g.group.rows > g.group.visibleRows + 2);
        if (dropped)
            Drop({notes_});
        else
            CommandWithDialogs(IDM_NEWITEM, {[&](HWND dialog) { TypeProgram(dialog, "Tool", tool_); }});
        QCOMPARE(g.group.count, short(31));
        HWND added = g.items[30];
        QCOMPARE(g.group.selection, short(30));
        RECT client;
        GetClientRect(g.groupWindow, &client);
        const QRect cell = detail::WidgetOf(added)->geometry();
        QVERIFY2(cell.top() >= 0 && cell.bottom() < client.bottom && detail::WidgetOf(added)->isVisible(),
                 qPrintable(QStringLiteral("cell %1,%2 in a client of height %3")
                                .arg(cell.top()).arg(cell.bottom()).arg(client.bottom)));
        QCOMPARE(GetScrollPos(g.groupWindow, SB_VERT), int(g.group.topRow));
    }

    // A desktop entry, dropped or typed into New Item, is called what the
    // desktop's menu calls it, in the user's language, not after its file.
    void desktopEntryIsCalledByItsName_data() {
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("dropped") << true << QByteArray() << "Text App";
        QTest::newRow("typed") << false << QByteArray() << "Text App";
        QTest::newRow("dropped, in German") << true << QByteArray("de") << QString::fromUtf8("Textprogramm für alles");
        QTest::newRow("typed, in German") << false << QByteArray("de") << QString::fromUtf8("Textprogramm für alles");
    }
    void desktopEntryIsCalledByItsName() {
        QFETCH(bool, dropped);
        QFETCH(QByteArray, language);
        QFETCH(QString, caption);
        const QString entry = WriteFile(home_->root() + "/apps/textapp.desktop",
                                        "[Desktop Entry]\nType=Application\nName=Text App\n"
                                        "Name[de]=Textprogramm f\xc3\xbcr alles\nExec=" +
                                            tool_.toUtf8() + " %f\n");
        const QByteArray before = qgetenv("LANGUAGE");
        qputenv("LANGUAGE", language);
        if (dropped)
            Drop({entry});
        else
            CommandWithDialogs(IDM_NEWITEM, {[&](HWND dialog) { TypeProgram(dialog, "", entry); }});
        qputenv("LANGUAGE", before);
        QCOMPARE(Captions(), QStringList{caption});
        QCOMPARE(Text(ItemOfWindow(g.items[0])->szFilespec), entry);
    }

    // Without a description the new item is captioned after its file.
    void newItemWithoutDescriptionTakesItsFilesName() {
        CommandWithDialogs(IDM_NEWITEM, {[&](HWND dialog) { TypeProgram(dialog, "", notes_); }});
        QCOMPARE(Captions(), QStringList{"Notes"});
        QCOMPARE(Text(ItemOfWindow(g.items[0])->szIconModule), viewer_);
    }

    void newItemCancelledChangesNothing() {
        AddItem("First");
        const int icons = LiveIconCount();
        CommandWithDialogs(IDM_NEWITEM, {[&](HWND dialog) {
                               Type(dialog, IDC_FILESPEC, tool_);
                               Key(Qt::Key_Return);  // the record now holds the tool and its icon
                               Key(Qt::Key_Escape);
                           }});
        QCOMPARE(Captions(), QStringList{"First"});
        QCOMPARE(g.group.modified, short(0));
        QCOMPARE(LiveIconCount(), icons);
    }

    // 63 items leave room for one; 64 are refused before anything is asked.
    void newItemCapacity_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("63 fill the 64th place") << 63 << true;
        QTest::newRow("64 are full") << 64 << false;
    }
    void newItemCapacity() {
        QFETCH(int, items);
        QFETCH(bool, allowed);
        Fill(items);
        g.group.uAuthority = AUTH_CREATION;
        if (allowed) {
            CommandWithDialogs(IDM_NEWITEM, {Accept, [&](HWND dialog) { TypeProgram(dialog, "Last", tool_); }});
            QCOMPARE(g_events, (QStringList{"dialog: Authenticate", "dialog: Create Program Item"}));
            QCOMPARE(int(g.group.count), 64);
            QCOMPARE(Caption(g.items[63]), QStringLiteral("Last"));
        } else {
            Command(IDM_NEWITEM);
            QCOMPARE(g_events, QStringList{"box: Too many items"});
            QCOMPARE(int(g.group.count), 64);
        }
    }

    // A new version of the group file, taken while the dialog was up, may
    // fill the table: the new item is then refused as any other would be,
    // not left out of the table (and the file) unseen.
    void newItemIntoATableFilledMeanwhileIsRefused() {
        Fill(1);
        QVERIFY(SaveGroupItems());
        g.group.modified = 0;
        QByteArray full = "[Group]\nnItem=64\n", sections;
        for (int i = 0; i < 64; ++i) {
            full += QString("%1=Item%1\n").arg(i).toUtf8();
            sections += QString("[Item%1]\nszFilespec=/bin/true\n").arg(i).toUtf8();
        }
        full += sections;
        CommandWithDialogs(IDM_NEWITEM, {[&](HWND dialog) {
                               WriteFile(QString::fromStdString(g.groupFilePath), full);
                               OnGroupFileChanged(g.groupWindow);
                               Type(dialog, IDC_DESCRIPTION, "Late");
                               Type(dialog, IDC_FILESPEC, tool_);
                               Click(dialog, IDOK);
                               Click(dialog, IDOK);
                           }});
        QCOMPARE(int(g.group.count), 64);
        QCOMPARE(g_events.last(), QStringLiteral("box: Too many items"));
        QVERIFY(!Captions().contains("Late"));
    }

    void creationPasswordCancelledOpensNoDialog() {
        g.group.uAuthority = AUTH_CREATION;
        CommandWithDialogs(IDM_NEWITEM, {Cancel});
        QCOMPARE(g_events, QStringList{"dialog: Authenticate"});
        QCOMPARE(int(g.group.count), 0);
    }

    void deleteRemovesTheSelectedItem_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selection");
        QTest::newRow("the middle one: the next takes its place") << 3 << 1 << QStringList{"Item 0", "Item 2"} << 1;
        QTest::newRow("the last one: the one before it") << 3 << 2 << QStringList{"Item 0", "Item 1"} << 1;
        QTest::newRow("the only one: none left") << 1 << 0 << QStringList{} << -1;
    }
    void deleteRemovesTheSelectedItem() {
        QFETCH(int, items);
        QFETCH(int, selected);
        QFETCH(QStringList, left);
        QFETCH(int, selection);
        Fill(items);
        SetFocus(g.items[selected]);
        RunLoop();
        const int icons = LiveIconCount();
        Command(IDM_DELETE);
        QCOMPARE(g_events, QStringList{QString("box: Delete item \"Item %1\" ?").arg(selected)});
        QCOMPARE(Captions(), left);
        QCOMPARE(int(g.group.selection), selection);
        QCOMPARE(GetFocus(), selection >= 0 ? g.items[selection] : g.groupWindow);
        QCOMPARE(g.group.modified, short(1));
        // The window went, and its record and icon with it.
        QCOMPARE(LiveIconCount(), icons - 1);
    }

    // The confirmation comes first; a deletion not confirmed asks for no
    // password, and a password not given deletes nothing.
    void deleteAsksConfirmationBeforePassword_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("left");
        const QString box = "box: Delete item \"Item 0\" ?";
        QTest::newRow("Cancel") << int(IDCANCEL) << false << QStringList{box} << 1;
        QTest::newRow("OK, password cancelled") << int(IDOK) << false << QStringList{box, "dialog: Authenticate"} << 1;
        QTest::newRow("OK, password given") << int(IDOK) << true << QStringList{box, "dialog: Authenticate"} << 0;
    }
    void deleteAsksConfirmationBeforePassword() {
        QFETCH(int, answer);
        QFETCH(bool, password);
        QFETCH(QStringList, events);
        QFETCH(int, left);
        Fill(1);
        g.group.uAuthority = AUTH_DELETION;
        g_answer = answer;
        if (answer == IDOK)
            CommandWithDialogs(IDM_DELETE, {password ? Accept : Cancel});
        else
            Command(IDM_DELETE);
        QCOMPARE(g_events, events);
        QCOMPARE(int(g.group.count), left);
    }

    // Another program's version of the group, taken while the command's
    // box or dialog was up, replaces every item window: the command then
    // changes none of the new items, and says why.
    void ReplaceGroupFileAndReload() {
        WriteFile(QString::fromStdString(g.groupFilePath),
                  "[Group]\nnItem=3\n0=Item0\n1=Item1\n2=Item2\n"
                  "[Item0]\nszDesc=One\nszFilespec=/bin/true\n[Item1]\nszDesc=Two\nszFilespec=/bin/true\n"
                  "[Item2]\nszDesc=Three\nszFilespec=/bin/true\n");
        OnGroupFileChanged(g.groupWindow);
    }
    void deleteAfterAReloadDeletesNothing_data() {
        QTest::addColumn<bool>("duringPassword");
        QTest::newRow("during the confirmation") << false;
        QTest::newRow("during the password") << true;
    }
    void deleteAfterAReloadDeletesNothing() {
        QFETCH(bool, duringPassword);
        Fill(3);
        SetFocus(g.items[1]);
        RunLoop();
        // Saved as they are, so the reload takes the new file without asking.
        QVERIFY(SaveGroupItems());
        g.group.modified = 0;
        if (duringPassword) {
            g.group.uAuthority = AUTH_DELETION;
            CommandWithDialogs(IDM_DELETE, {[&](HWND dialog) {
                                   ReplaceGroupFileAndReload();
                                   Click(dialog, IDOK);
                               }});
        } else {
            g_whileBoxIsUp = [&] { ReplaceGroupFileAndReload(); };
            Command(IDM_DELETE);
        }
        QCOMPARE(Captions(), (QStringList{"One", "Two", "Three"}));
        QCOMPARE(g_events.last(), QStringLiteral("box: Unable to delete item \"Item 1\""));
    }

    void propertiesAfterAReloadChangeNothing() {
        Fill(2);
        QVERIFY(SaveGroupItems());
        g.group.modified = 0;
        CommandWithDialogs(IDM_PROPERTIES, {[&](HWND dialog) {
                               Type(dialog, IDC_DESCRIPTION, "Renamed");
                               ReplaceGroupFileAndReload();
                               Click(dialog, IDOK);
                           }});
        QCOMPARE(Captions(), (QStringList{"One", "Two", "Three"}));
        QCOMPARE(g_events, (QStringList{"dialog: Program Item Properties", "box: Unable to change item \"Item 1\""}));
    }

    void deleteWithoutSelectionSaysNothing() {
        Command(IDM_DELETE);
        QVERIFY(g_events.isEmpty());
    }

    // Alt+Enter on the item: the copy is edited, and OK puts it in the
    // item's place with the item's id.
    void propertiesReplaceTheItemInPlace() {
        Fill(2);
        HWND second = g.items[1];
        g.group.uAuthority = AUTH_PROPERTY;
        PostMessage(second, WM_SYSCHAR, '\r', KF_ALTDOWN_LPARAM);
        RunModal([&] { RunLoop(); return 0; },
                 [&](HWND dialog) {
                     QCOMPARE(Caption(dialog), QStringLiteral("Authenticate"));
                     OnNextDialog(dialog, [&](HWND properties) {
                         QCOMPARE(Caption(properties), QStringLiteral("Program Item Properties"));
                         QCOMPARE(ControlText(properties, IDC_DESCRIPTION), QStringLiteral("Item 1"));
                         Type(properties, IDC_DESCRIPTION, "Renamed");
                         Type(properties, IDC_CMDARG, "--flag");
                         Key(Qt::Key_Return);
                     });
                     Key(Qt::Key_Return);
                 });
        QCOMPARE(g.items[1], second);
        QCOMPARE(GetDlgCtrlID(second), 1);
        QCOMPARE(Captions(), (QStringList{"Item 0", "Renamed"}));
        QCOMPARE(Text(ItemOfWindow(second)->szCmdArg), QStringLiteral("--flag"));
        QCOMPARE(g.group.modified, short(1));
    }

    // Cancel after Browse leaves the item, its record and its icon as they
    // were: the dialog only ever held a copy.
    void propertiesCancelledLeaveTheItem() {
        Fill(1);
        HITEM before = ItemOfWindow(g.items[0]);
        HICON icon = before->hIcon;
        CommandWithDialogs(IDM_PROPERTIES, {[&](HWND dialog) {
                               Type(dialog, IDC_DESCRIPTION, "Changed");
                               Type(dialog, IDC_FILESPEC, notes_);
                               Key(Qt::Key_Return);
                               QVERIFY(StaysOpen(dialog));
                               Key(Qt::Key_Escape);
                           }});
        QCOMPARE(ItemOfWindow(g.items[0]), before);
        QCOMPARE(before->hIcon, icon);
        QCOMPARE(Text(before->szFilespec), QStringLiteral("/bin/true"));
        QCOMPARE(Captions(), QStringList{"Item 0"});
        QCOMPARE(g.group.modified, short(0));
    }

    void propertiesEmptiedDescriptionLeavesAnEmptyCaption() {
        Fill(1);
        CommandWithDialogs(IDM_PROPERTIES, {[&](HWND dialog) {
                               Type(dialog, IDC_DESCRIPTION, "");
                               Key(Qt::Key_Return);
                           }});
        QCOMPARE(Captions(), QStringList{""});
    }

    void propertiesWithoutSelectionSaySo() {
        Command(IDM_PROPERTIES);
        QCOMPARE(g_events, QStringList{"box: No item selected"});
    }

    // Each dropped file becomes an item in the order of the drop; one that
    // nothing opens, or that is no local file, is told and skipped. The last
    // item added is selected, and the focus stays where it was.
    void dropAddsEveryFileThatOpens() {
        AddItem("First");
        QDir(home_->root()).mkpath("docs/folder");
        // A name with a line break would open, but no group file can keep it.
        const QString broken = WriteFile(home_->root() + "/docs/line\nbreak.txt", "text\n");
        Drop({notes_, unknown_, tool_, "file://elsewhere.example/share/x.txt", home_->root() + "/docs/folder", broken});
        QCOMPARE(g_events, QStringList{"box: 4 of the dropped files did not become items:"});
        QCOMPARE(g_lastBox.split(u'\n').mid(2),
                 (QStringList{"There is no association for " + unknown_ + ": No program is set to open files of this kind.",
                              "Unable to create item \"file://elsewhere.example/share/x.txt\": It is not a file on this computer.",
                              "There is no association for " + home_->root() + "/docs/folder: No program is set to open files of this kind.",
                              "Unable to create item \"" + home_->root() + "/docs/line", "break.txt\": Its name has a line break, which a group file cannot keep."}));
        QCOMPARE(Captions(), (QStringList{"First", "Notes", "Qorn-test-tool"}));
        QCOMPARE(Text(ItemOfWindow(g.items[1])->szIconModule), viewer_);
        QCOMPARE(Text(ItemOfWindow(g.items[2])->szIconModule), QStringLiteral("<absent>"));
        QCOMPARE(int(g.group.selection), 2);
        QCOMPARE(GetFocus(), g.items[0]);
        QCOMPARE(g.group.modified, short(0));
    }

    // One file that nothing opens is told in the words of the properties
    // dialog; a drop of many is told in one box, the first ten by name.
    void dropOfManyFilesNothingOpensIsToldOnce() {
        Drop({unknown_});
        QCOMPARE(g_events, QStringList{"box: There is no association for " + unknown_});
        QCOMPARE(g_lastBox, "There is no association for " + unknown_ + "\n\nNo program is set to open files of this kind.");
        g_events.clear();
        QStringList many;
        for (int i = 0; i < 50; ++i)
            many << WriteFile(QString("%1/many/f%2.qzx").arg(home_->root()).arg(i), QByteArray("\x01\x02", 2));
        Drop(many);
        QCOMPARE(g_events, QStringList{"box: 50 of the dropped files did not become items:"});
        const QStringList lines = g_lastBox.split(u'\n');
        QCOMPARE(lines.size(), 2 + 10 + 2);
        QVERIFY(lines[2].startsWith("There is no association for " + many[0] + ": "));
        QCOMPARE(lines.last(), QStringLiteral("... and 40 more."));
        QCOMPARE(int(g.group.count), 0);
    }

    // A drop is taken when the items and the files come to 64 at most.
    void dropCapacity_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("taken");
        QTest::newRow("1 onto 63") << 63 << 1 << true;
        QTest::newRow("2 onto 63") << 63 << 2 << false;
        QTest::newRow("1 onto 64") << 64 << 1 << false;
        QTest::newRow("64 onto none") << 0 << 64 << true;
        QTest::newRow("65 onto none") << 0 << 65 << false;
    }
    void dropCapacity() {
        QFETCH(int, items);
        QFETCH(int, files);
        QFETCH(bool, taken);
        Fill(items);
        QStringList dropped;
        for (int i = 0; i < files; ++i)
            dropped << tool_;
        Drop(dropped);
        QCOMPARE(int(g.group.count), taken ? items + files : items);
        QCOMPARE(g_events, taken ? QStringList{} : QStringList{"box: Too many items"});
    }

    // Dropped items leave the group unmarked; a new version of the group
    // file from another program must still not replace them unasked. No
    // puts them in the file, Yes shows the file's version; either way the
    // other version is kept beside the file.
    void reloadAfterADropAsksFirst() {
        const QString file = QString::fromStdString(g.groupFilePath);
        const QString folder = file.section(u'/', 0, -2);
        Drop({tool_});
        QCOMPARE(int(g.group.count), 1);
        WriteFile(file, "[Group]\nszDesc=Elsewhere\nnItem=0\n");
        g_answer = IDNO;
        OnGroupFileChanged(g.groupWindow);
        QCOMPARE(g_events.size(), 1);
        QVERIFY2(g_events[0].startsWith("box: Another program changed the group file"), qPrintable(g_events[0]));
        QCOMPARE(Captions(), QStringList{"Qorn-test-tool"});
        QVERIFY(ReadFile(file).contains("nItem=1"));
        QCOMPARE(ReadFile(folder + "/tools~1.qrn"), QByteArray("[Group]\nszDesc=Elsewhere\nnItem=0\n"));

        Drop({tool_});
        WriteFile(file, "[Group]\nszDesc=Elsewhere\nnItem=0\n");
        g_events.clear();
        g_answer = IDYES;
        OnGroupFileChanged(g.groupWindow);
        QCOMPARE(g_events.size(), 1);
        QCOMPARE(int(g.group.count), 0);
        QVERIFY(ReadFile(folder + "/tools~2.qrn").contains("nItem=2"));
        // Taken from the file, the window has nothing of its own left to lose.
        g_events.clear();
        OnGroupFileChanged(g.groupWindow);
        QCOMPARE(g_events, QStringList{});
    }

    void dropAsksThePasswordOnce() {
        g.group.uAuthority = AUTH_CREATION;
        RunModal([&] { Drop({tool_, notes_}); return 0; },
                 [&](HWND dialog) {
                     g_events << "dialog: " + Caption(dialog);
                     Key(Qt::Key_Return);
                 });
        QCOMPARE(g_events, QStringList{"dialog: Authenticate"});
        QCOMPARE(int(g.group.count), 2);
    }
};

int main(int argc, char** argv) {
    InitPlatform(argc, argv);
    int failed;
    {
        ItemCommandsTest test;
        failed = QTest::qExec(&test, argc, argv);
    }
    ShutdownPlatform();
    return failed;
}

#include "item_commands_test.moc"
