// Items travelling into and out of a real group window, through the
// program's own loop and the real transfer layer: the item's text and its
// checks, drops of items (with the password, the capacity and the report
// to the group the item came from), what the window answers while a drag
// is over it, files dropped on a program item, cut, copy and paste.
#include <QtTest>

#include <QClipboard>
#include <QMimeData>

#include "items/commands/item_transfer.h"
#include "items/commands/launch.h"
#include "items/commands/launch_test_hooks.h"
#include "items/window/item_window.h"
#include "platform/profile/profile.h"
#include "platform/shell/shell.h"
#include "platform/transfer/transfer.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"
#include "storage/group_file.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/test_main.h"

using namespace qorn;
using namespace platform;
using namespace qorn_test;

namespace {

QStringList g_boxes;
int BoxHook(HWND, const char* text, const char*, UINT) {
    g_boxes << QString::fromUtf8(text).section(u'\n', 0, 0);
    return IDOK;
}

// Another group window's stand-in: it made the data, and hears the report.
std::vector<std::pair<WPARAM, LPARAM>> g_taken;
LRESULT SourceProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DATATAKEN) {
        g_taken.emplace_back(wParam, lParam);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// What the shell was asked to start.
QString g_started, g_parameters;
std::intptr_t RecordStart(HWND, const char*, const char* file, const char* parameters, const char*, int,
                          ShellFailure*) {
    g_started = QString::fromUtf8(file);
    g_parameters = QString::fromUtf8(parameters);
    return 100;
}

void RunLoop() { RunWaitingMessages(g.groupWindow, g.accelerators); }

QString Caption(HWND w) { return QString::fromStdString(GetWindowTextString(w)); }

QStringList Captions() {
    QStringList out;
    for (int i = 0; i < g.group.count; ++i)
        out << Caption(g.items[i]);
    return out;
}

// The sections the group file lists, in order.
QStringList FileOrder() {
    QStringList out;
    const int n = static_cast<int>(
        GetPrivateProfileInt("Group", "nItem", 0, g.groupFilePath.c_str()));
    for (int i = 0; i < n; ++i) {
        char section[32];
        GetPrivateProfileString("Group", std::to_string(i).c_str(), "", section, sizeof section,
                                g.groupFilePath.c_str());
        char desc[128];
        GetPrivateProfileString(section, "szDesc", "", desc, sizeof desc, g.groupFilePath.c_str());
        out << QString::fromUtf8(desc);
    }
    return out;
}

QString FullItemText() {
    return QStringLiteral("[Quorlane Item]\nszDesc=Full\nszFilespec=/bin/echo\nszCmdArg=-n \"a b\"\n"
                          "szWorkDir=/tmp\nbRunMinimized=1\nszIconModule=/bin/echo\nnIconIndex=3\n");
}

// The point over the icon of cell i.
POINT CellPoint(int i) {
    const int k = std::max<int>(g.group.columns, 1);
    return POINT{i % k * g.cellWidth + g.iconLeft + 16, (i / k - g.group.topRow) * g.cellHeight + 18};
}

}  // namespace

class ItemTransferTest : public QObject {
    Q_OBJECT

    ScopedXdgHome* home_ = nullptr;
    HWND source_;
    QString tool_, notes_;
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

    // A drop of the item's text at the point, made by the source window's
    // data object as another group makes it, taken as `effect`.
    HDROP ItemDrop(const QString& text, DWORD effect, POINT at, std::uintptr_t cookie = 1) {
        HDATAOBJ data = CreateDataObject(source_, cookie);
        SetDataObjectData(data, ItemClipboardFormat(), text.toStdString());
        OleSetClipboard(data);
        DestroyDataObject(data);
        HDROP drop = OleGetClipboard();
        OleSetClipboard(nullptr);
        drop->effect = effect;
        drop->point = at;
        return drop;
    }

    void Drop(HDROP drop) {
        SendMessage(g.groupWindow, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
        RunLoop();
    }

    DWORD DragOver(HDROP drop, WORD keys, WORD allowed) {
        const auto effect = static_cast<DWORD>(SendMessage(g.groupWindow, WM_DRAGOVER, reinterpret_cast<WPARAM>(drop),
                                                           MAKELONG(keys, allowed)));
        DragFinish(drop);
        return effect;
    }

    HDROP FilesDrop(const std::vector<std::string>& files, POINT at) {
        return detail::CreateDrop(files, at);
    }

private slots:
    void initTestCase() {
        home_ = new ScopedXdgHome;
        SetResources(&ProgramResources());
        SetMessageBoxHook(BoxHook);
        tool_ = MakeProgram(home_->root() + "/bin/qorn-test-tool");
        notes_ = WriteFile(home_->root() + "/docs/notes.txt", "some notes\n");
        WNDCLASS wc;
        wc.lpfnWndProc = SourceProc;
        wc.hInstance = GetInstance();
        wc.lpszClassName = "TransferSource";
        QVERIFY(RegisterClass(&wc));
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
        source_ = CreateWindow("TransferSource", "Source", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), nullptr,
                               GetInstance(), nullptr);
        RunLoop();
        g_boxes.clear();
        g_taken.clear();
        g_started.clear();
        g_parameters.clear();
        SetLaunchShellForTesting(RecordStart);
    }

    void cleanup() {
        SetLaunchShellForTesting(nullptr);
        OleSetClipboard(nullptr);
        DestroyWindow(source_);
        if (IsWindow(g.groupWindow))
            DestroyWindow(g.groupWindow);
        RunLoop();
        MSG quit;
        PeekMessage(&quit, HWND(), 0, 0, PM_REMOVE);
    }

    // Every field travels, and comes back as it went.
    void itemTextKeepsEveryField() {
        HITEM item = ItemFromTransferText(FullItemText().toStdString());
        QVERIFY(item);
        QCOMPARE(QString::fromStdString(ItemTransferText(*item)), FullItemText());
        QCOMPARE(QString::fromUtf8(item->szDesc), QStringLiteral("Full"));
        QCOMPARE(item->bRunMinimized, 1);
        QCOMPARE(item->nIconIndex, 3);
        FreeProgramItem(item);
    }

    // The text comes from whatever program started the drag.
    void itemTextIsChecked_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("desc");  // empty: no item
        const QString head = "[Quorlane Item]\n";
        QTest::newRow("no header") << "szFilespec=/bin/true\n" << "";
        QTest::newRow("no program") << head + "szDesc=Nothing\n" << "";
        QTest::newRow("a program") << head + "szDesc=Tool\nszFilespec=/bin/true\n" << "Tool";
        QTest::newRow("lines ending in CR LF") << head + "szDesc=Tool\r\nszFilespec=/bin/true\r\n" << "Tool";
        QTest::newRow("keys of a later version are left out") << head + "szFilespec=/bin/true\nszColour=red\nszDesc=T\n"
                                                               << "T";
        QTest::newRow("a description cut to 30 characters")
            << head + "szDesc=" + QString(40, 'x') + "\nszFilespec=/bin/true\n" << QString(30, 'x');
        QTest::newRow("a value longer than a path") << head + "szFilespec=/" + QString(5000, 'p') + "\n" << "";
        QTest::newRow("an icon index past 16 bits") << head + "szFilespec=/bin/true\nnIconIndex=70000\n" << "";
        QTest::newRow("an icon index that is no number") << head + "szFilespec=/bin/true\nnIconIndex=3x\n" << "";
        QTest::newRow("a minimised flag that is no number") << head + "szFilespec=/bin/true\nbRunMinimized=yes\n" << "";
    }
    void itemTextIsChecked() {
        QFETCH(QString, text);
        QFETCH(QString, desc);
        HITEM item = ItemFromTransferText(text.toStdString());
        QCOMPARE(item != nullptr, !desc.isEmpty());
        if (item)
            QCOMPARE(QString::fromUtf8(item->szDesc), desc);
        FreeProgramItem(item);
    }

    // A dropped item takes the cell under the pointer, with the focus, and
    // the group file has it within a second; the group it came from hears of a move
    // and of nothing else.
    void droppedItemTakesTheCell_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<DWORD>("effect");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("moved onto the first cell") << 0 << DROPEFFECT_MOVE << QStringList{"Full", "A", "B"};
        QTest::newRow("copied onto the second") << 1 << DROPEFFECT_COPY << QStringList{"A", "Full", "B"};
        QTest::newRow("moved past the last") << 4 << DROPEFFECT_MOVE << QStringList{"A", "B", "Full"};
    }
    void droppedItemTakesTheCell() {
        QFETCH(int, cell);
        QFETCH(DWORD, effect);
        QFETCH(QStringList, order);
        AddItem("A");
        AddItem("B");
        Drop(ItemDrop(FullItemText(), effect, CellPoint(cell), 77));
        QCOMPARE(Captions(), order);
        QTRY_COMPARE((RunLoop(), FileOrder()), order);
        const int at = static_cast<int>(order.indexOf("Full"));
        QCOMPARE(GetFocus(), g.items[at]);
        HITEM item = ItemOfWindow(g.items[at]);
        QCOMPARE(QString::fromStdString(ItemTransferText(*item)), FullItemText());
        QVERIFY(item->hIcon);
        PumpPendingMessages();
        if (effect == DROPEFFECT_MOVE)
            QCOMPARE(g_taken, (std::vector<std::pair<WPARAM, LPARAM>>{{DROPEFFECT_MOVE, 77}}));
        else
            QVERIFY(g_taken.empty());
    }

    // Refused for want of room or of the password, the item stays where it
    // came from: nothing is added and nothing reported.
    void refusedDropKeepsTheSource_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("guarded");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("64 items") << 64 << false << QStringList{"Too many items"};
        QTest::newRow("Creation guarded, cancelled") << 1 << true << QStringList{};
    }
    void refusedDropKeepsTheSource() {
        QFETCH(int, items);
        QFETCH(bool, guarded);
        QFETCH(QStringList, boxes);
        for (int i = 0; i < items; ++i)
            AddItem(QString("Item %1").arg(i));
        if (guarded)
            g.group.uAuthority = AUTH_CREATION;
        HDROP drop = ItemDrop(FullItemText(), DROPEFFECT_MOVE, CellPoint(0));
        if (guarded) {
            bool asked = false;
            RunModal([&] { Drop(drop); return 0; },
                     [&](HWND dialog) {
                         asked = Caption(dialog) == QStringLiteral("Authenticate");
                         Key(Qt::Key_Escape);
                     });
            QVERIFY(asked);
        } else {
            Drop(drop);
        }
        QCOMPARE(g_boxes, boxes);
        QCOMPARE(int(g.group.count), items);
        QVERIFY(!Captions().contains("Full"));
        PumpPendingMessages();
        QVERIFY(g_taken.empty());
    }

    // A drop whose item text is damaged is told, and takes nothing.
    void damagedItemIsTold() {
        Drop(ItemDrop("[Quorlane Item]\nszDesc=No program\n", DROPEFFECT_MOVE, CellPoint(0)));
        QCOMPARE(g_boxes, QStringList{"Unable to take the item"});
        QCOMPARE(int(g.group.count), 0);
        QVERIFY(g_taken.empty());
    }

    // While a drag is over the window: an item is a move, or a copy with
    // Ctrl, and its cell is marked; files are a copy (a link where no copy
    // is offered, nothing where only a move is), and the program item
    // under them is highlighted; a document item is not.
    void dragOverAnswers_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("cell");
        QTest::addColumn<WORD>("keys");
        QTest::addColumn<WORD>("allowed");
        QTest::addColumn<DWORD>("effect");
        QTest::addColumn<int>("highlighted");  // the cell, -1 for none
        QTest::addColumn<int>("marked");       // the slot marked, -1 for none
        const WORD copyMove = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        QTest::newRow("an item") << "item" << 1 << WORD(0) << copyMove << DROPEFFECT_MOVE << -1 << 1;
        QTest::newRow("an item with Ctrl") << "item" << 0 << WORD(MK_CONTROL) << copyMove << DROPEFFECT_COPY << -1 << 0;
        QTest::newRow("an item past the end") << "item" << 5 << WORD(0) << copyMove << DROPEFFECT_MOVE << -1 << 2;
        QTest::newRow("files on a program") << "files" << 0 << WORD(0) << copyMove << DROPEFFECT_COPY << 0 << -1;
        QTest::newRow("files on a document") << "files" << 1 << WORD(0) << copyMove << DROPEFFECT_COPY << -1 << -1;
        QTest::newRow("files where nothing is") << "files" << 4 << WORD(0) << copyMove << DROPEFFECT_COPY << -1 << -1;
        QTest::newRow("files offered as a link") << "files" << 0 << WORD(0) << WORD(DROPEFFECT_LINK)
                                                 << DROPEFFECT_LINK << 0 << -1;
        QTest::newRow("files offered to move only") << "files" << 0 << WORD(0) << WORD(DROPEFFECT_MOVE)
                                                    << DROPEFFECT_NONE << 0 << -1;
        QTest::newRow("neither") << "text" << 0 << WORD(0) << copyMove << DROPEFFECT_NONE << -1 << -1;
    }
    void dragOverAnswers() {
        QFETCH(QString, what);
        QFETCH(int, cell);
        QFETCH(WORD, keys);
        QFETCH(WORD, allowed);
        AddItem("Tool", tool_);
        AddItem("Notes", notes_);
        DropObject contents;
        contents.point = CellPoint(cell);
        if (what == "item") {
            contents.formats = {ItemClipboardFormat()};
        } else if (what == "files") {
            contents.files = {"/tmp/a.txt"};
        }
        QTEST(DragOver(detail::CreateDrop(contents), keys, allowed), "effect");
        QFETCH(int, highlighted);
        QCOMPARE(g.dropTarget, highlighted >= 0 ? g.items[highlighted] : HWND());
        QTEST(g.dropSlot, "marked");
        SendMessage(g.groupWindow, WM_DRAGLEAVE, 0, 0);
        QCOMPARE(g.dropTarget, HWND());
        QCOMPARE(g.dropSlot, -1);
    }

    // Files dropped on a program item start it with the item's arguments,
    // then the files, each whole; a desktop entry gets their URLs. The
    // Launch password comes first.
    void filesDroppedOnAProgramStartIt_data() {
        QTest::addColumn<bool>("entry");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("parameters");
        QTest::newRow("a program") << false << "/tmp/a b.txt" << "-v '/tmp/a b.txt'";
        QTest::newRow("a quote in the name") << false << "/tmp/it's" << "-v '/tmp/it'\\''s'";
        QTest::newRow("a desktop entry") << true << "/tmp/a b.txt" << "'file:///tmp/a%20b.txt'";
    }
    void filesDroppedOnAProgramStartIt() {
        QFETCH(bool, entry);
        QFETCH(QString, file);
        QFETCH(QString, parameters);
        const QString program = entry ? WriteFile(home_->root() + "/tool.desktop",
                                                  "[Desktop Entry]\nType=Application\nName=T\nExec=true %U\n")
                                      : tool_;
        HWND item = AddItem("Tool", program);
        if (!entry)
            ItemOfWindow(item)->szCmdArg = MakeItemString("-v");
        Drop(FilesDrop({file.toStdString()}, CellPoint(0)));
        QCOMPARE(g_started, program);
        QCOMPARE(g_parameters, parameters);
        QCOMPARE(int(g.group.count), 1);
    }

    void launchPasswordCancelledStartsNothing() {
        AddItem("Tool", tool_);
        g.group.uAuthority = AUTH_LAUNCH;
        RunModal([&] { Drop(FilesDrop({"/tmp/a.txt"}, CellPoint(0))); return 0; },
                 [&](HWND) { Key(Qt::Key_Escape); });
        QVERIFY(g_started.isEmpty());
        QCOMPARE(int(g.group.count), 1);
    }

    // Files dropped on a document item, or where no item is, become items
    // as before.
    void filesElsewhereBecomeItems() {
        AddItem("Notes", notes_);
        Drop(FilesDrop({tool_.toStdString()}, CellPoint(0)));
        Drop(FilesDrop({tool_.toStdString()}, CellPoint(3)));
        QVERIFY(g_started.isEmpty());
        QCOMPARE(Captions(), (QStringList{"Notes", "Qorn-test-tool", "Qorn-test-tool"}));
    }

    // A cut asks for the Deletion password; the item stays until a group
    // reports that it took it, then goes, from the file too, and the
    // clipboard no longer offers it.
    void cutItemGoesWhenPasted() {
        AddItem("A");
        AddItem("B");
        g.group.uAuthority = AUTH_DELETION;
        SetFocus(g.items[0]);
        RunLoop();
        int asked = 0;
        RunModal([&] { PostMessage(g.groupWindow, WM_COMMAND, IDM_CUT, 0); RunLoop(); return 0; },
                 [&](HWND dialog) {
                     asked += Caption(dialog) == QStringLiteral("Authenticate");
                     Key(Qt::Key_Return);
                 });
        QCOMPARE(asked, 1);
        QCOMPARE(Captions(), (QStringList{"A", "B"}));
        QVERIFY(CanPaste());
        HDROP pasted = OleGetClipboard();
        QVERIFY(pasted);
        QCOMPARE(DragQueryEffect(pasted), DROPEFFECT_MOVE);
        QVERIFY(DragReportTaken(pasted, DROPEFFECT_MOVE));
        DragFinish(pasted);
        RunLoop();
        QCOMPARE(Captions(), QStringList{"B"});
        QTRY_COMPARE((RunLoop(), FileOrder()), QStringList{"B"});
        QVERIFY(!CanPaste());
        QVERIFY(g_boxes.isEmpty());
    }

    // Copy then paste: the item again at the end, with every field; a copy
    // tells nobody.
    void copyThenPasteAddsAtTheEnd() {
        HWND full = AddItem("Full");
        HITEM item = ItemOfWindow(full);
        item->szCmdArg = MakeItemString("-n \"a b\"");
        item->szWorkDir = MakeItemString("/tmp");
        item->bRunMinimized = 1;
        AddItem("B");
        SetFocus(full);
        RunLoop();
        PostMessage(g.groupWindow, WM_COMMAND, IDM_COPY, 0);
        PostMessage(g.groupWindow, WM_COMMAND, IDM_PASTE, 0);
        RunLoop();
        QCOMPARE(Captions(), (QStringList{"Full", "B", "Full"}));
        QCOMPARE(QString::fromStdString(ItemTransferText(*ItemOfWindow(g.items[2]))),
                 QString::fromStdString(ItemTransferText(*item)));
        QTRY_COMPARE((RunLoop(), FileOrder()), (QStringList{"Full", "B", "Full"}));
        QVERIFY(CanPaste());
    }

    // Its own item cut and pasted in its own window only moves to the end.
    void ownCutPastedMovesToTheEnd() {
        HWND a = AddItem("A");
        AddItem("B");
        SetFocus(a);
        RunLoop();
        PostMessage(g.groupWindow, WM_COMMAND, IDM_CUT, 0);
        PostMessage(g.groupWindow, WM_COMMAND, IDM_PASTE, 0);
        RunLoop();
        QCOMPARE(Captions(), (QStringList{"B", "A"}));
        QCOMPARE(g.items[1], a);
        QVERIFY(!CanPaste());
    }

    // Files a file manager copied are pasted as their drop adds them.
    void pastedFilesBecomeItems() {
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(tool_)});
        QGuiApplication::clipboard()->setMimeData(mime);
        PostMessage(g.groupWindow, WM_COMMAND, IDM_PASTE, 0);
        RunLoop();
        QCOMPARE(Captions(), QStringList{"Qorn-test-tool"});
    }

    // Edit's commands are there when they can do something.
    void editMenuFollowsTheGroupAndTheClipboard() {
        QGuiApplication::clipboard()->clear();
        HMENU menu = GetMenu(g.groupWindow);
        auto greyed = [&](int id) {
            SendMessage(g.groupWindow, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
            return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
        };
        QVERIFY(greyed(IDM_CUT) && greyed(IDM_COPY) && greyed(IDM_PASTE));
        AddItem("A");
        QVERIFY(!greyed(IDM_CUT) && !greyed(IDM_COPY) && greyed(IDM_PASTE));
        PostMessage(g.groupWindow, WM_COMMAND, IDM_COPY, 0);
        RunLoop();
        QVERIFY(!greyed(IDM_PASTE));
    }
};

QORN_TEST_MAIN(ItemTransferTest)
#include "item_transfer_test.moc"
