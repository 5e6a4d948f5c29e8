// Loading and saving a group's items on real group files in a private XDG
// home, with the real item windows as children of a test group window under
// the offscreen platform. Message boxes are answered by a hook that keeps
// what was asked.
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "items/record/program_item_test_hooks.h"
#include "items/window/item_window.h"
#include "items/record/program_item.h"
#include "platform/profile/profile.h"
#include "platform/window/window.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/window/start_up.h"
#include "storage/group_file.h"
#include "tests/support/test_env.h"
#include "tests/support/test_main.h"

using namespace platform;
using namespace qorn;
using qorn_test::ReadFile;
using qorn_test::ScopedXdgHome;
using qorn_test::WriteFile;

namespace {

// Tests how a group file becomes the item table and is written back, on real files. A typical test
// writes a file, loads it, so that item windows appear under a group window and their handles fill
// g.items, changes some of them, saves, and inspects the file as plain text. The globals in g, the
// recorded message boxes and the private home are shared, so init builds them anew for each data
// row and cleanup takes them down. The file text is parsed by helpers of the test, independent of
// the profile code.
struct Box {
    HWND owner;
    QString text;
    QString caption;
    UINT type = 0;
};
std::vector<Box> g_boxes;

// Stands in for the user: it answers OK at once, so a load that reports a bad position goes on.
// The texts are copied into QStrings, so they can be compared after the caller's buffers are gone.
int RecordBox(HWND owner, const char* text, const char* caption, UINT type) {
    g_boxes.push_back({owner, QString::fromUtf8(text), QString::fromUtf8(caption), type});
    return IDOK;
}

LRESULT TestGroupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

constexpr const char* kTestGroupClass = "QornGroupFileTest";

// One section of the file as written: its keys in file order.
using Section = QList<QPair<QString, QString>>;

// Reads the file as text, the way a user's editor shows it, so the tests see
// the spelling and order of what was written, not the profile's view of it.
QList<QPair<QString, Section>> ParseIni(const QByteArray& text) {
    // Splits on line ends and trims, so blanks around keys and values do not show in the
    // comparisons. A section name that occurs twice gives two entries, and lines before the first
    // section are dropped.
    QList<QPair<QString, Section>> sections;
    for (const QByteArray& raw : text.split('\n')) {
        QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            sections.append({line.mid(1, line.size() - 2), {}});
        } else if (!sections.isEmpty() && !line.isEmpty() && !line.startsWith(';')) {
            // The first = divides the line, so a value may hold more of them. A line without one,
            // or with nothing before it, is skipped.
            int eq = line.indexOf('=');
            if (eq > 0)
                sections.last().second.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
        }
    }
    return sections;
}

// Returns the first section whose name matches exactly, case included, which lets a test tell
// Item04 from Item4. A missing section gives nullopt and an empty one an empty list, so the two
// stay apart.
std::optional<Section> FindSection(const QByteArray& text, const QString& name) {
    for (const auto& s : ParseIni(text))
        if (s.first == name)
            return s.second;
    return std::nullopt;
}

// Stands for a key that is not in the file and for an absent item string,
// so that neither compares equal to an empty text.
const QString kAbsent = QStringLiteral("(absent)");

QString ValueIn(const QByteArray& text, const QString& section, const QString& key) {
    if (auto s = FindSection(text, section))
        for (const auto& kv : *s)
            if (kv.first == key)
                return kv.second;
    return kAbsent;
}

QStringList KeysOf(const Section& section) {
    QStringList keys;
    for (const auto& kv : section)
        keys << kv.first;
    return keys;
}

QString Text(const ItemString& s) { return s ? QString::fromStdString(*s) : kAbsent; }

QStringList Captions() {
    QStringList captions;
    for (int i = 0; i < g.group.count; ++i)
        captions << QString::fromStdString(GetWindowTextString(g.items[i]));
    return captions;
}

// The control id of an item window is the number in its section name: a window with id 4 belongs
// to Item4.
QList<int> Ids() {
    QList<int> ids;
    for (int i = 0; i < g.group.count; ++i)
        ids << GetDlgCtrlID(g.items[i]);
    return ids;
}

QStringList BoxTexts() {
    QStringList texts;
    for (const Box& b : g_boxes)
        texts << b.text;
    return texts;
}

// The positions the Group section lists, 0 to nItem - 1.
QStringList SavedPositions(const QByteArray& text) {
    QStringList positions;
    // A missing nItem gives the kAbsent text, which toInt turns into 0, so the list comes out
    // empty. A position below nItem that has no key appears as kAbsent in the list.
    int n = ValueIn(text, "Group", "nItem").toInt();
    for (int i = 0; i < n; ++i)
        positions << ValueIn(text, "Group", QString::number(i));
    return positions;
}

// Removes an item as deleting it does: the table closes the gap, and the
// window (and with it the record) goes.
void DeleteItem(int index) {
    // The handle is taken first: once RemoveItem has closed the gap, the slot at index holds the
    // next item, and destroying that one would remove the wrong window.
    const HWND window = g.items[index];
    RemoveItem(index);
    DestroyWindow(window);
}

// Plain replacement, not printf: one number goes in for every %d, which lets a pattern name its
// section, caption and path with a single argument.
QByteArray Numbered(const char* pattern, int n) {
    return QByteArray(pattern).replace("%d", QByteArray::number(n));
}

// A group of n items Item0 .. Item<n-1>, captions N0 .., each with a key of
// its own that the program never writes.
QByteArray ManyItems(int n) {
    // The position keys are written first and the sections after them. The value of Own differs
    // per item, so a section that was lost, mixed up or rewritten shows when it is compared with
    // the original.
    QByteArray text = "[Group]\nnItem=" + QByteArray::number(n) + "\n";
    for (int i = 0; i < n; ++i)
        text += Numbered("%d=Item%d\n", i);
    for (int i = 0; i < n; ++i)
        text += Numbered("[Item%d]\nszDesc=N%d\nszFilespec=/usr/bin/prog%d\nbRunMinimized=0\nOwn=mine%d\n", i);
    return text;
}

}  // namespace

class GroupFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedXdgHome> home_;
    // Parent of the item windows and the owner expected for message boxes. init creates it and
    // cleanup destroys it, after the items.
    HWND group_;
    QString file_;

    // Writes the group file and makes it the running group's.
    void UseGroupFile(const QByteArray& content) {
        WriteFile(file_, content);
        g.groupFilePath = file_.toStdString();
    }

    QByteArray Saved() {
        SaveGroupItems();
        return ReadFile(file_);
    }

private slots:
    // Runs once before all tests. The hook has to be in place before the first load, or a message
    // would not be recorded, and both window classes before init and the loads create windows of
    // them.
    void initTestCase() {
        SetMessageBoxHook(RecordBox);
        WNDCLASS wc;
        wc.lpfnWndProc = TestGroupProc;
        wc.hInstance = GetInstance();
        wc.lpszClassName = kTestGroupClass;
        QVERIFY(RegisterClass(&wc));
        QVERIFY(RegisterItemWindowClass(GetInstance()));
    }

    void init() {
        ResetGlobals();
        g.instance = GetInstance();
        g_boxes.clear();
        home_ = std::make_unique<ScopedXdgHome>();
        file_ = home_->dataHome() + "/quorlane/test.qrn";
        group_ = CreateWindow(kTestGroupClass, "Test", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, HWND(), nullptr,
                              g.instance, nullptr);
        QVERIFY(group_);
        g.groupWindow = group_;
        // Variables set in the environment of the person running the tests, or left by an earlier
        // row, would change what %NAME% expands to.
        qunsetenv("TOOLS");
        qunsetenv("TEMP");
        qunsetenv("NOSUCH");
        qunsetenv("EMPTY");
    }

    void cleanup() {
        // A test that fails midway returns early, so the allocation failure may still be armed; it
        // is switched off first. Items go before their parent window, and the home goes last,
        // after the globals that hold a path in it.
        FailItemAllocationAfter(0);
        ClearItems();
        DestroyWindow(group_);
        ResetGlobals();
        home_.reset();
    }

    void loadsTheExampleGroupInDisplayOrder() {
        qputenv("TOOLS", "D:\\TOOLS");
        UseGroupFile(
            "[Group]\nszDesc=Office tools\nszIconModule=D:\\TOOLS\\QORN.EXE\nnIconIndex=2\nuAuthority=0\n"
            "nItem=3\n0=Item4\n1=Item0\n2=Item1\n\n"
            "[Item0]\nszDesc=Edit\nszFilespec=D:\\DOS\\EDIT.COM\nbRunMinimized=0\nnIconIndex=0\n\n"
            "[Item1]\nszDesc=Calc\nszFilespec=%TOOLS%\\CALC.EXE\nbRunMinimized=0\nnIconIndex=0\n\n"
            "[Item4]\nszDesc=Notes\nszFilespec=D:\\DOCS\\NOTES.TXT\nszWorkDir=D:\\DOCS\nbRunMinimized=1\n"
            "szIconModule=D:\\WINDOWS\\NOTEPAD.EXE\nnIconIndex=0\n");

        QVERIFY(LoadGroupItems(group_));
        // Display order comes from the position keys 0, 1 and 2, not from the order of the
        // sections. The ids keep the numbers of the sections, so 0=Item4 puts id 4 first.
        QCOMPARE(Captions(), (QStringList{"Notes", "Edit", "Calc"}));
        QCOMPARE(Ids(), (QList<int>{4, 0, 1}));
        QCOMPARE(g.lastItemId, 4);
        QVERIFY(g_boxes.empty());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(GetParent(g.items[i]), group_);

        const ProgramItem* notes = ItemOfWindow(g.items[0]);
        QVERIFY(notes);
        QCOMPARE(Text(notes->szWorkDir), QString("D:\\DOCS"));
        QVERIFY(notes->bRunMinimized);
        QCOMPARE(Text(notes->szIconModule), QString("D:\\WINDOWS\\NOTEPAD.EXE"));
        // A key that is not in the section leaves the optional field unset. The save then writes
        // no such key either, as the last check of this test shows.
        QVERIFY(!notes->szCmdArg);
        QCOMPARE(Text(ItemOfWindow(g.items[2])->szFilespec), QString("D:\\TOOLS\\CALC.EXE"));

        // The next new item is numbered past the highest id loaded.
        HITEM fresh = new ProgramItem{};
        fresh->szFilespec = MakeItemString("/usr/bin/xterm");
        // CreateItemWindow takes the next id, 4 + 1 = 5, and ties the record to the window. The
        // window joins the item table with AppendItem, so both calls are needed before the save
        // can list Item5.
        HWND created = CreateItemWindow(group_, fresh);
        QVERIFY(created);
        AppendItem(created);

        QByteArray saved = Saved();
        QCOMPARE(SavedPositions(saved), (QStringList{"Item4", "Item0", "Item1", "Item5"}));
        QCOMPARE(ValueIn(saved, "Item5", "szFilespec"), QString("/usr/bin/xterm"));
        // The item runs the expanded path; the file keeps the variable the
        // user wrote.
        QCOMPARE(ValueIn(saved, "Item1", "szFilespec"), QString("%TOOLS%\\CALC.EXE"));
        QCOMPARE(ValueIn(saved, "Group", "szDesc"), QString("Office tools"));
        QCOMPARE(ValueIn(saved, "Group", "szIconModule"), QString("D:\\TOOLS\\QORN.EXE"));
        QCOMPARE(ValueIn(saved, "Group", "nIconIndex"), QString("2"));
        QCOMPARE(ValueIn(saved, "Item4", "bRunMinimized"), QString("1"));
        QCOMPARE(ValueIn(saved, "Item4", "szCmdArg"), kAbsent);
    }

    // Each row gives a file, what the load should show and report, and the position list a save
    // should leave behind. Positions that fail are reported by their number and dropped from the
    // saved list, which closes up: with 0 and 2 loaded and 1 missing, the save writes 0=Item0 and
    // 1=Item2.
    void loadsPositions_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("savedPositions");

        const QByteArray a = "[Item0]\nszDesc=A\nszFilespec=/bin/a\n";
        const QByteArray b = "[Item1]\nszDesc=B\nszFilespec=/bin/b\n";
        const QByteArray c = "[Item2]\nszDesc=C\nszFilespec=/bin/c\n";
        QTest::newRow("no nItem") << ("[Group]\n0=Item0\n" + a) << QStringList{} << QList<int>{} << QStringList{}
                                  << QStringList{};
        QTest::newRow("nItem 0") << ("[Group]\nnItem=0\n0=Item0\n" + a) << QStringList{} << QList<int>{}
                                 << QStringList{} << QStringList{};
        QTest::newRow("no file at all") << QByteArray() << QStringList{} << QList<int>{} << QStringList{}
                                        << QStringList{};
        QTest::newRow("position key missing")
            << ("[Group]\nnItem=3\n0=Item0\n2=Item2\n" + a + b + c) << QStringList{"A", "C"} << QList<int>{0, 2}
            << QStringList{"Unable to create program item #1"} << QStringList{"Item0", "Item2"};
        QTest::newRow("position value empty")
            << ("[Group]\nnItem=2\n0=\n1=Item1\n" + b) << QStringList{"B"} << QList<int>{1}
            << QStringList{"Unable to create program item #0"} << QStringList{"Item1"};
        // The prefix Item is matched with its case, so item4 is refused although a section of that
        // exact name exists.
        QTest::newRow("lower-case item4")
            << QByteArray("[Group]\nnItem=2\n0=item4\n1=Item1\n[item4]\nszFilespec=/bin/x\n" + b)
            << QStringList{"B"} << QList<int>{1} << QStringList{"Unable to create program item #0"}
            << QStringList{"Item1"};
        QTest::newRow("Item04 read, saved as Item4")
            << QByteArray("[Group]\nnItem=1\n0=Item04\n[Item04]\nszDesc=Four\nszFilespec=/bin/four\n")
            << QStringList{"Four"} << QList<int>{4} << QStringList{} << QStringList{"Item4"};
        QTest::newRow("two positions, one section")
            << ("[Group]\nnItem=2\n0=Item0\n1=Item0\n" + a) << QStringList{"A", "A"} << QList<int>{0, 0}
            << QStringList{} << QStringList{"Item0", "Item0"};
        QTest::newRow("section without szFilespec")
            << ("[Group]\nnItem=2\n0=Item0\n1=Item1\n" + a + "[Item1]\nszDesc=B\n") << QStringList{"A"}
            << QList<int>{0} << QStringList{"Unable to create program item #1"} << QStringList{"Item0"};
        QTest::newRow("section missing")
            << ("[Group]\nnItem=2\n0=Item9\n1=Item0\n" + a) << QStringList{"A"} << QList<int>{0}
            << QStringList{"Unable to create program item #0"} << QStringList{"Item0"};
        // 70000 does not fit in 16 bits; cut to 16 bits it would become 4464 and stand for another
        // item's section. The position is reported instead.
        QTest::newRow("id beyond 16 bits")
            << ("[Group]\nnItem=2\n0=Item70000\n1=Item0\n[Item70000]\nszFilespec=/bin/x\n" + a)
            << QStringList{"A"} << QList<int>{0} << QStringList{"Unable to create program item #0"}
            << QStringList{"Item0"};
        QTest::newRow("last position missing")
            << ("[Group]\nnItem=2\n0=Item0\n" + a) << QStringList{"A"} << QList<int>{0}
            << QStringList{"Unable to create program item #1"} << QStringList{"Item0"};
        // Neighbouring positions that fail are gathered in one message. Here 0 and 1 load and 2 to
        // 99999 fail, which would otherwise mean 99998 boxes to answer.
        QTest::newRow("nItem far past the keys")
            << ("[Group]\nnItem=100000\n0=Item0\n1=Item1\n" + a + b) << QStringList{"A", "B"} << QList<int>{0, 1}
            << QStringList{"Unable to create program items #2 to #99999"} << QStringList{"Item0", "Item1"};
        // A position key has to be spelled exactly: neither the commented 2 nor 02 stands for
        // position 2. With no key for 1 either, the two are told as one range.
        QTest::newRow("comment and spelling variants are not position keys")
            << ("[Group]\nnItem=3\n; 2=Item2\n0=Item0\n02=Item2\n" + a + c) << QStringList{"A"} << QList<int>{0}
            << QStringList{"Unable to create program items #1 to #2"} << QStringList{"Item0"};
    }

    void loadsPositions() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, savedPositions);
        if (file.isEmpty())
            g.groupFilePath = file_.toStdString();
        else
            UseGroupFile(file);

        QCOMPARE(LoadGroupItems(group_), !captions.isEmpty());
        QCOMPARE(Captions(), captions);
        QCOMPARE(Ids(), ids);
        QCOMPARE(BoxTexts(), messages);
        for (const Box& box : g_boxes) {
            QCOMPARE(box.owner, group_);
            QCOMPARE(box.caption, QString("Quorlane"));
            QCOMPARE(box.type, MB_ICONEXCLAMATION);
        }
        int highest = -1;
        for (int id : ids)
            highest = std::max(highest, id);
        QCOMPARE(g.lastItemId, highest);

        QByteArray saved = Saved();
        QCOMPARE(ValueIn(saved, "Group", "nItem"), QString::number(savedPositions.size()));
        QCOMPARE(SavedPositions(saved), savedPositions);
    }

    // No memory for a record while loading: that position is told and
    // skipped like any other that cannot become an item, the rest load, and
    // the file keeps what it held, the failed item's section too.
    void loadSurvivesAnAllocationFailure() {
        const QByteArray file = "[Group]\nnItem=3\n0=Item0\n1=Item1\n2=Item2\n"
                                "[Item0]\nszDesc=A\nszFilespec=/bin/a\n[Item1]\nszDesc=B\nszFilespec=/bin/b\n"
                                "[Item2]\nszDesc=C\nszFilespec=/bin/c\n";
        UseGroupFile(file);
        // The count makes the second record allocation fail and lets the third through, so Item1
        // is hit in the middle of the load. Passing 0 switches the failure off again, which has to
        // happen before other records are made.
        FailItemAllocationAfter(2);
        QVERIFY(LoadGroupItems(group_));
        FailItemAllocationAfter(0);
        QCOMPARE(Captions(), (QStringList{"A", "C"}));
        QCOMPARE(Ids(), (QList<int>{0, 2}));
        QCOMPARE(BoxTexts(), QStringList{"Unable to create program item #1"});
        // Loading writes nothing: the bytes on disk are the same until the save. The save then
        // drops Item1 from the position list but leaves its section, so the user's data is not
        // lost with the listing.
        QCOMPARE(ReadFile(file_), file);
        const QByteArray saved = Saved();
        QCOMPARE(SavedPositions(saved), (QStringList{"Item0", "Item2"}));
        QCOMPARE(FindSection(saved, "Item1"), FindSection(file, "Item1"));
    }

    // Item04 is saved under the id's own spelling, in the order of the keys
    // the save writes; the section it came from stays.
    void savesIntoTheSectionOfTheId() {
        UseGroupFile("[Group]\nnItem=1\n0=Item04\n[Item04]\nszDesc=Four\nszFilespec=/bin/four\n"
                     "szCmdArg=-x\nszWorkDir=/tmp\nbRunMinimized=1\nszIconModule=/icons/four.png\nnIconIndex=3\n");
        QVERIFY(LoadGroupItems(group_));
        QByteArray saved = Saved();
        auto section = FindSection(saved, "Item4");
        QVERIFY(section);
        // Item04 has the id 4, and the save builds the section name from the id, so a new section
        // Item4 appears. Comparing the whole list of keys also shows that nothing else was written
        // there.
        QCOMPARE(KeysOf(*section), (QStringList{"szDesc", "szFilespec", "szCmdArg", "szWorkDir", "bRunMinimized",
                                                "szIconModule", "nIconIndex"}));
        QCOMPARE(ValueIn(saved, "Item4", "szWorkDir"), QString("/tmp"));
        QCOMPARE(ValueIn(saved, "Item4", "nIconIndex"), QString("3"));
        QCOMPARE(ValueIn(saved, "Item04", "szDesc"), QString("Four"));
        // The position key comes before the item's section in the file.
        QVERIFY(saved.indexOf("0=Item4") < saved.indexOf("[Item4]"));
    }

    // The section column is the body of [Item0], and env is one NAME=value to set before loading.
    // The other columns are what the record should hold; the test body works out from section and
    // caption what the save should write.
    void readsItemFields_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("env");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("filespec");
        QTest::addColumn<QString>("cmdArg");
        QTest::addColumn<QString>("workDir");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<QString>("iconModule");
        QTest::addColumn<int>("iconIndex");
        const QString none = kAbsent;

        // With no szDesc the caption is the base name: its first character is kept and the ASCII
        // letters after it are lowered, so EDIT gives Edit, edit stays edit and MyTool gives
        // Mytool.
        QTest::newRow("caption from a capital file name")
            << QByteArray("szFilespec=D:\\APPS\\EDIT.COM") << QByteArray() << "Edit" << "D:\\APPS\\EDIT.COM" << none
            << none << false << none << 0;
        QTest::newRow("caption from a lower-case file name")
            << QByteArray("szFilespec=d:\\apps\\edit.com") << QByteArray() << "edit" << "d:\\apps\\edit.com" << none
            << none << false << none << 0;
        QTest::newRow("caption from a Linux path, not cut to 8")
            << QByteArray("szFilespec=/usr/bin/gnome-calculator") << QByteArray() << "gnome-calculator"
            << "/usr/bin/gnome-calculator" << none << none << false << none << 0;
        QTest::newRow("caption of a hidden file keeps its dot")
            << QByteArray("szFilespec=/home/u/.Profile") << QByteArray() << ".profile" << "/home/u/.Profile"
            << none << none << false << none << 0;
        // Ä and Ü are not ASCII and stay as they are, wherever they stand, while the capital
        // letters after them are lowered.
        QTest::newRow("caption lowers only ASCII letters")
            << QByteArray("szFilespec=/data/ÄRGER ÜBER.txt") << QByteArray() << "Ärger Über" << "/data/ÄRGER ÜBER.txt"
            << none << none << false << none << 0;
        QTest::newRow("empty szDesc derives")
            << QByteArray("szDesc=\nszFilespec=/opt/MyTool.AppImage") << QByteArray() << "Mytool"
            << "/opt/MyTool.AppImage" << none << none << false << none << 0;
        QTest::newRow("long szDesc cut to 30, kept whole in the file")
            << QByteArray("szDesc=0123456789012345678901234567890123\nszFilespec=/bin/x") << QByteArray()
            << "012345678901234567890123456789" << "/bin/x" << none << none << false << none << 0;
        QTest::newRow("all fields")
            << QByteArray("szDesc=Shell\nszFilespec=/bin/sh\nszCmdArg=-c 'echo hi'\nszWorkDir=/tmp\n"
                          "bRunMinimized=1\nszIconModule=/icons/sh.png\nnIconIndex=2")
            << QByteArray() << "Shell" << "/bin/sh" << "-c 'echo hi'" << "/tmp" << true << "/icons/sh.png" << 2;
        QTest::newRow("unset variable kept as written")
            << QByteArray("szFilespec=%NOSUCH%\\X.EXE") << QByteArray() << "X" << "%NOSUCH%\\X.EXE" << none << none
            << false << none << 0;
        // The variable name is what stands between the first two percents, here Y-. No variable is
        // called that, so the whole field stays as written.
        QTest::newRow("a date format that begins with a percent")
            << QByteArray("szFilespec=/bin/date\nszCmdArg=%Y-%m-%d") << QByteArray() << "date" << "/bin/date"
            << "%Y-%m-%d" << none << false << none << 0;
        QTest::newRow("an unset variable as the whole field")
            << QByteArray("szFilespec=/bin/x\nszWorkDir=%NOSUCH%") << QByteArray() << "x" << "/bin/x" << none
            << "%NOSUCH%" << false << none << 0;
        QTest::newRow("a lone percent and percents only")
            << QByteArray("szFilespec=/bin/x\nszCmdArg=%\nszWorkDir=%%") << QByteArray() << "x" << "/bin/x" << "%"
            << "%%" << false << none << 0;
        QTest::newRow("an unclosed name that is not set")
            << QByteArray("szFilespec=/bin/x\nszIconModule=%NOSUCH") << QByteArray() << "x" << "/bin/x" << none
            << none << false << "%NOSUCH" << 0;
        QTest::newRow("variable as the whole directory")
            << QByteArray("szFilespec=/bin/x\nszWorkDir=%TEMP%") << QByteArray("TEMP=D:\\TMP") << "x" << "/bin/x"
            << none << "D:\\TMP" << false << none << 0;
        // Both percents at the start are skipped before the name is read. After the closing
        // percent the rest is copied as it is, so %TOOLS%%50 gives /opt/t followed by %50.
        QTest::newRow("leading percents skipped, later ones kept")
            << QByteArray("szFilespec=%%TOOLS%/run\nszCmdArg=%TOOLS%%50") << QByteArray("TOOLS=/opt/t") << "run"
            << "/opt/t/run" << "/opt/t%50" << none << false << none << 0;
        QTest::newRow("unclosed name runs to the end")
            << QByteArray("szFilespec=/bin/x\nszIconModule=%TOOLS") << QByteArray("TOOLS=/opt/t/icon.png") << "x"
            << "/bin/x" << none << none << false << "/opt/t/icon.png" << 0;
        // The field begins with +, and a variable is looked for only at the start, so %Y stays
        // although Y is set.
        QTest::newRow("percent inside a text stays")
            << QByteArray("szFilespec=/bin/date\nszCmdArg=+%Y-%m-%d 100%") << QByteArray("Y=no") << "date"
            << "/bin/date" << "+%Y-%m-%d 100%" << none << false << none << 0;
        // The value is put in as it is and not expanded further: the dollar sign, the brackets and
        // the backticks reach the record as plain characters.
        QTest::newRow("value is substituted as text only")
            << QByteArray("szFilespec=/bin/echo\nszCmdArg=%TOOLS% done") << QByteArray("TOOLS=$(touch pwned); `id`")
            << "echo" << "/bin/echo" << "$(touch pwned); `id` done" << none << false << none << 0;
        // EMPTY is set but empty, unlike an unset variable, so the field expands to nothing and
        // the record has no file. The item still loads, because szFilespec had text in the file;
        // its caption is empty, as there is no name to derive it from.
        QTest::newRow("expansion to nothing leaves the file absent")
            << QByteArray("szFilespec=%EMPTY%") << QByteArray("EMPTY=") << "" << none << none << none << false << none
            << 0;
        QTest::newRow("bRunMinimized 5")
            << QByteArray("szFilespec=/bin/x\nbRunMinimized=5") << QByteArray() << "x" << "/bin/x" << none << none
            << true << none << 0;
        // A negative index is kept in the record but not written; after the save and a second load
        // it is 0.
        QTest::newRow("negative index")
            << QByteArray("szFilespec=/bin/x\nszIconModule=/i.png\nnIconIndex=-4") << QByteArray() << "x"
            << "/bin/x" << none << none << false << "/i.png" << -4;
    }

    void readsItemFields() {
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, env);
        QFETCH(QString, caption);
        QFETCH(QString, filespec);
        QFETCH(QString, cmdArg);
        QFETCH(QString, workDir);
        QFETCH(bool, minimized);
        QFETCH(QString, iconModule);
        QFETCH(int, iconIndex);
        if (!env.isEmpty()) {
            // Splits at the first =, so EMPTY= sets a variable that exists and is empty. It has to
            // be set before the load, since the load does the expanding.
            int eq = env.indexOf('=');
            qputenv(env.left(eq).constData(), env.mid(eq + 1));
        }
        UseGroupFile("[Group]\nnItem=1\n0=Item0\n[Item0]\n" + section + "\n");

        QVERIFY(LoadGroupItems(group_));
        QVERIFY(g_boxes.empty());
        const ProgramItem* item = ItemOfWindow(g.items[0]);
        QVERIFY(item);
        QCOMPARE(QString::fromUtf8(item->szDesc), caption);
        QCOMPARE(QString::fromStdString(GetWindowTextString(g.items[0])), caption);
        QCOMPARE(Text(item->szFilespec), filespec);
        QCOMPARE(Text(item->szCmdArg), cmdArg);
        QCOMPARE(Text(item->szWorkDir), workDir);
        QCOMPARE(item->bRunMinimized != 0, minimized);
        QCOMPARE(Text(item->szIconModule), iconModule);
        QCOMPARE(item->nIconIndex, iconIndex);

        // Every text goes back as the file held it, expanded or cut in the
        // record or not; a missing description as the one derived.
        QByteArray saved = Saved();
        const QByteArray input = "[Item0]\n" + section + "\n";
        // Looks up what the row's own input held. An empty value counts as absent: with szDesc=
        // the caption is derived and written as if the key had been missing.
        auto written = [&](const char* key) {
            const QString v = ValueIn(input, "Item0", key);
            return v.isEmpty() ? kAbsent : v;
        };
        // Three cases: the file's own text, such as all 34 digits and not the 30 shown; the
        // derived caption where the file had none; or no key when the caption is empty too, as in
        // the EMPTY row.
        QCOMPARE(ValueIn(saved, "Item0", "szDesc"),
                 written("szDesc") != kAbsent ? written("szDesc") : caption.isEmpty() ? kAbsent : caption);
        for (const char* key : {"szFilespec", "szCmdArg", "szWorkDir", "szIconModule"})
            QCOMPARE(ValueIn(saved, "Item0", key), written(key));
        QCOMPARE(ValueIn(saved, "Item0", "bRunMinimized"), QString(minimized ? "1" : "0"));
        QCOMPARE(ValueIn(saved, "Item0", "nIconIndex"), iconIndex >= 0 ? QString::number(iconIndex) : kAbsent);

        // What was saved loads again as the same item; a negative index was
        // dropped and reads as 0.
        ClearItems();
        g.lastItemId = -1;
        QVERIFY(LoadGroupItems(group_));
        item = ItemOfWindow(g.items[0]);
        QCOMPARE(QString::fromUtf8(item->szDesc), caption);
        QCOMPARE(Text(item->szFilespec), filespec);
        QCOMPARE(Text(item->szCmdArg), cmdArg);
        QCOMPARE(Text(item->szWorkDir), workDir);
        QCOMPARE(Text(item->szIconModule), iconModule);
        QCOMPARE(item->nIconIndex, std::max(iconIndex, 0));
        // A second save finds nothing to change, but the dropped index.
        if (iconIndex >= 0)
            QCOMPARE(Saved(), saved);
    }

    // A derived caption is cut to the description's limit and never inside
    // a character.
    void cutsADerivedCaptionWholeCharacters() {
        // Forty letters of two bytes each, longer than a caption may be. A cut through the middle
        // of one would decode to the replacement character, which the last check looks for;
        // startsWith makes sure that the start of the name was kept.
        const QString name = QString(40, QChar(0xE4));
        UseGroupFile(("[Group]\nnItem=1\n0=Item0\n[Item0]\nszFilespec=/d/" + name + ".txt\n").toUtf8());
        QVERIFY(LoadGroupItems(group_));
        const QString caption = QString::fromUtf8(ItemOfWindow(g.items[0])->szDesc);
        QVERIFY(!caption.isEmpty());
        QVERIFY(caption.size() <= kDescChars);
        QVERIFY(name.startsWith(caption));
        QVERIFY(!caption.contains(QChar::ReplacementCharacter));
    }

    void readExpandedKeyCountsTheTextAsRead() {
        qputenv("TOOLS", "/a/much/longer/directory/than/the/name");
        const std::string longText = std::string(100000, 'x');
        UseGroupFile("[S]\nshort=%TOOLS%/x\nempty=\nplain=abc\nlong=" + QByteArray::fromStdString(longText) + "\n");
        std::string out = "stale", written;
        // Returns the length of the text in the file, not of the result: %TOOLS%/x has 9
        // characters while out receives 40. The last argument takes the unexpanded text and may be
        // left out.
        QCOMPARE(ReadExpandedKey("S", "short", &out, &written), 9);
        QCOMPARE(out, std::string("/a/much/longer/directory/than/the/name/x"));
        QCOMPARE(written, std::string("%TOOLS%/x"));
        QCOMPARE(ReadExpandedKey("S", "empty", &out), 0);
        QCOMPARE(out, std::string());
        // A missing key and an empty one both give 0, so the return value cannot tell them apart.
        QCOMPARE(ReadExpandedKey("S", "missing", &out), 0);
        QCOMPARE(ReadExpandedKey("S", "plain", &out), 3);
        QCOMPARE(out, std::string("abc"));
        // Read whole, however long.
        QCOMPARE(ReadExpandedKey("S", "long", &out), 100000);
        QCOMPARE(out, longText);
    }

    // A value the program did not edit goes back to the file whole: a
    // hand-written one of any length, and a description longer than the
    // caption it gives.
    void keepsLongValuesWhole_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("length");
        QTest::newRow("szFilespec") << QByteArray("szFilespec") << 200000;
        QTest::newRow("szCmdArg") << QByteArray("szCmdArg") << 200000;
        QTest::newRow("szWorkDir") << QByteArray("szWorkDir") << 200000;
        QTest::newRow("szIconModule") << QByteArray("szIconModule") << 200000;
        QTest::newRow("szDesc past the shared buffer") << QByteArray("szDesc") << 2000;
    }
    void keepsLongValuesWhole() {
        QFETCH(QByteArray, key);
        QFETCH(int, length);
        // Multi-byte characters, so that a cut anywhere would show.
        const QByteArray value = "/" + QString((length - 1) / 2, QChar(0xE4)).toUtf8();
        // The item needs a szFilespec to load, so a plain one is put in unless szFilespec is the
        // key under test; there the default is left out so that the key does not appear twice.
        QByteArray section = "[Item0]\nszFilespec=/bin/x\n";
        if (key == "szFilespec")
            section = "[Item0]\n";
        section += key + "=" + value + "\n";
        UseGroupFile("[Group]\nnItem=1\n0=Item0\n" + section);
        QVERIFY(LoadGroupItems(group_));
        const ProgramItem* item = ItemOfWindow(g.items[0]);
        // szDesc is not an ItemString like the others and is held cut to the caption limit, so
        // there is no field to point at and the other branch below checks it.
        const ItemString* field = key == "szFilespec" ? &item->szFilespec
                                  : key == "szCmdArg" ? &item->szCmdArg
                                  : key == "szWorkDir" ? &item->szWorkDir
                                  : key == "szIconModule" ? &item->szIconModule
                                                          : nullptr;
        if (field)
            QCOMPARE(field->value_or(std::string()).size(), std::size_t(value.size()));
        else
            QCOMPARE(QString::fromUtf8(item->szDesc), QString::fromUtf8(value).left(kDescChars));
        const QByteArray saved = Saved();
        QCOMPARE(ValueIn(saved, "Item0", key).toUtf8(), value);
    }

    // The record runs what the file's text expands to and shows a cut
    // description; a save after an edit of other fields (Properties edits a
    // copy that replaces the record) writes back the user's text for every
    // field left as it was, and what the user typed for the others.
    void aSaveKeepsWhatTheUserWrote() {
        qputenv("TOOLS", "/opt/tools");
        const QByteArray longDesc = "A description longer than thirty characters";
        UseGroupFile("[Group]\nnItem=1\n0=Item0\n[Item0]\nszDesc=" + longDesc +
                     "\nszFilespec=%TOOLS%/bin/run\nszCmdArg=%Y-%m-%d\nszWorkDir=%TOOLS%\n");
        QVERIFY(LoadGroupItems(group_));
        QCOMPARE(Text(ItemOfWindow(g.items[0])->szFilespec), QString("/opt/tools/bin/run"));

        // The clone carries along the text each field had in the file. That is what lets the save
        // write %TOOLS% back for fields that are unchanged, even though the record put in place is
        // a different object.
        HITEM copy = CloneProgramItem(g.items[0]);
        QVERIFY(copy);
        copy->bRunMinimized = 1;
        // A changed field loses its tie to the file's text: the new +%H:%M is written and not the
        // old date format.
        copy->szCmdArg = MakeItemString("+%H:%M");
        ReplaceItemRecord(g.items[0], copy);
        QByteArray saved = Saved();
        QCOMPARE(ValueIn(saved, "Item0", "szDesc").toUtf8(), longDesc);
        QCOMPARE(ValueIn(saved, "Item0", "szFilespec"), QString("%TOOLS%/bin/run"));
        QCOMPARE(ValueIn(saved, "Item0", "szWorkDir"), QString("%TOOLS%"));
        QCOMPARE(ValueIn(saved, "Item0", "szCmdArg"), QString("+%H:%M"));
        QCOMPARE(ValueIn(saved, "Item0", "bRunMinimized"), QString("1"));

        // Text typed over the expanded one is what the user wants kept.
        copy = CloneProgramItem(g.items[0]);
        QVERIFY(copy);
        SetItemDesc(copy, "Run");
        copy->szFilespec = MakeItemString("/opt/tools/bin/other");
        copy->szWorkDir.reset();
        ReplaceItemRecord(g.items[0], copy);
        saved = Saved();
        QCOMPARE(ValueIn(saved, "Item0", "szDesc"), QString("Run"));
        // The new path begins with the value of TOOLS, but it is not turned back into %TOOLS%;
        // what was typed is written.
        QCOMPARE(ValueIn(saved, "Item0", "szFilespec"), QString("/opt/tools/bin/other"));
        QCOMPARE(ValueIn(saved, "Item0", "szWorkDir"), kAbsent);
    }

    // The group's own description and icon module are read whole as
    // well: the Group Description command writes them back as the file had
    // them, unless the user changed them.
    void groupDescriptionGoesBackWhole() {
        const QByteArray desc = "The group's own description, longer than a caption";
        const QByteArray module = "/" + QByteArray(3000, 'm') + ".png";
        UseGroupFile("[Group]\nszDesc=" + desc + "\nszIconModule=" + module + "\nnIconIndex=2\nnItem=0\n");
        std::strcpy(g.group.groupName, "Test");
        LoadGroupDescription();
        QCOMPARE(QString::fromUtf8(g.group.groupItem.szDesc), QString::fromUtf8(desc.left(kDescChars)));
        // Saved at once without a change: the cut description in groupItem stands for the whole
        // text of the file, so all of it is written and not the shortened form.
        QVERIFY(SaveGroupDescription(g.group.groupItem));
        QByteArray saved = ReadFile(file_);
        QCOMPARE(ValueIn(saved, "Group", "szDesc").toUtf8(), desc);
        QCOMPARE(ValueIn(saved, "Group", "szIconModule").toUtf8(), module);
        QCOMPARE(ValueIn(saved, "Group", "nIconIndex"), QString("2"));

        // Changing the description frees just that field from the file's text; the icon module of
        // over 3000 characters still goes back whole.
        SetItemDesc(&g.group.groupItem, "Short");
        QVERIFY(SaveGroupDescription(g.group.groupItem));
        saved = ReadFile(file_);
        QCOMPARE(ValueIn(saved, "Group", "szDesc"), QString("Short"));
        QCOMPARE(ValueIn(saved, "Group", "szIconModule").toUtf8(), module);
    }

    // A path far longer than DOS allowed is neither cut on reading nor on
    // writing.
    void keepsLongPaths() {
        const QString dir = "/" + QString("deep/").repeated(60) + "bin";
        const QString prog = dir + "/tool";
        UseGroupFile(("[Group]\nnItem=1\n0=Item0\n[Item0]\nszFilespec=" + prog + "\nszWorkDir=" + dir + "\n").toUtf8());
        QVERIFY(LoadGroupItems(group_));
        QCOMPARE(Text(ItemOfWindow(g.items[0])->szFilespec), prog);
        QByteArray saved = Saved();
        QCOMPARE(ValueIn(saved, "Item0", "szFilespec"), prog);
        QCOMPARE(ValueIn(saved, "Item0", "szWorkDir"), dir);
    }

    // 70 listed items: 64 shown and one message; the save keeps the other six
    // where a later load finds them once there is room.
    void keepsItemsPastTheTable() {
        const QByteArray original = ManyItems(70);
        UseGroupFile(original);
        QVERIFY(LoadGroupItems(group_));
        // The table holds 64 items, so Item64 to Item69 get no window. The save lists them after
        // the shown ones, which is why all 70 positions come back in the old order.
        QCOMPARE(int(g.group.count), 64);
        QCOMPARE(Captions().first(), QString("N0"));
        QCOMPARE(Captions().last(), QString("N63"));
        QCOMPARE(BoxTexts(),
                 QStringList{"This group lists 70 items; only the first 64 are shown. The others stay in the group file."});
        QCOMPARE(g_boxes[0].owner, group_);
        QCOMPARE(g_boxes[0].type, MB_ICONEXCLAMATION);
        // The sections of the unloaded items stay theirs: a new item is
        // numbered past them.
        QCOMPARE(g.lastItemId, 69);

        QByteArray saved = Saved();
        QStringList expected;
        for (int i = 0; i < 70; ++i)
            expected << QString("Item%1").arg(i);
        QCOMPARE(SavedPositions(saved), expected);
        for (int i = 64; i < 70; ++i)
            QCOMPARE(FindSection(saved, QString("Item%1").arg(i)), FindSection(original, QString("Item%1").arg(i)));

        // Two deleted: the six come after the 62 shown, and two of them are
        // shown at the next load.
        DeleteItem(10);
        DeleteItem(0);
        saved = Saved();
        // 62 items shown and 6 kept make 68; the kept ones follow at 62 to 67, right after the
        // shown ones.
        QCOMPARE(ValueIn(saved, "Group", "nItem"), QString("68"));
        QCOMPARE(ValueIn(saved, "Group", "62"), QString("Item64"));
        QCOMPARE(ValueIn(saved, "Group", "67"), QString("Item69"));
        ClearItems();
        g_boxes.clear();
        g.lastItemId = -1;
        QVERIFY(LoadGroupItems(group_));
        QCOMPARE(int(g.group.count), 64);
        QCOMPARE(BoxTexts(),
                 QStringList{"This group lists 68 items; only the first 64 are shown. The others stay in the group file."});
        // The 62 remaining items fill slots 0 to 61, so the first two kept ones, N64 and N65, move
        // into slots 62 and 63.
        QCOMPARE(Captions()[61], QString("N63"));
        QCOMPARE(Captions()[62], QString("N64"));
        QCOMPARE(Captions()[63], QString("N65"));

        // Six more gone: everything fits, nothing is told.
        for (int i = 0; i < 6; ++i)
            DeleteItem(0);
        // Called for the write alone; without it the next load would read the old list. 58 items
        // are left in the table and 4 are still waiting in the file, which gives the 62 expected
        // below.
        Saved();
        ClearItems();
        g_boxes.clear();
        QVERIFY(LoadGroupItems(group_));
        QCOMPARE(int(g.group.count), 62);
        QVERIFY(g_boxes.empty());
        QCOMPARE(Captions().last(), QString("N69"));
    }

    // Items that fail to load do not count toward the 64.
    void failedPositionsDoNotFillTheTable() {
        QByteArray file = ManyItems(66);
        // The line end is part of the match, so prog3 is removed and prog30 to prog39 are not.
        // Item3 then has no szFilespec and cannot load.
        file.replace("szFilespec=/usr/bin/prog3\n", "");
        UseGroupFile(file);
        QVERIFY(LoadGroupItems(group_));
        // Item0 to Item64 without Item3 are 64 items, so Item65 is the one left over. The message
        // still counts 66, the number the file lists.
        QCOMPARE(int(g.group.count), 64);
        QCOMPARE(Captions().last(), QString("N64"));
        QCOMPARE(BoxTexts(), (QStringList{"Unable to create program item #3",
                                          "This group lists 66 items; only the first 64 are shown. The others stay "
                                          "in the group file."}));
        QCOMPARE(SavedPositions(Saved()).last(), QString("Item65"));
    }

    // Stale sections and position keys, comments and keys the program does
    // not know stay in the file; a new item that reuses a stale section's id
    // shows none of the old values.
    void leavesWhatItDoesNotWrite() {
        UseGroupFile("; my launcher\n[Group]\nszDesc=Mine\nuAuthority=0\nWhatever=kept\nnItem=2\n0=Item0\n1=Item1\n"
                     "2=Item1\n\n[Item0]\n; the editor\nszDesc=Ed\nszFilespec=/usr/bin/ed\nHotKey=F5\n\n"
                     "[Item1]\nszDesc=Old\nszFilespec=/bin/old\nszCmdArg=--old\nszWorkDir=/old\nbRunMinimized=1\n"
                     "szIconModule=/old.png\nnIconIndex=7\n\n[Item7]\nszDesc=Deleted long ago\n");
        QVERIFY(LoadGroupItems(group_));
        // Item1 is stale only after it is removed.
        DeleteItem(1);
        QCOMPARE(g.lastItemId, 1);

        HITEM fresh = new ProgramItem{};
        fresh->szFilespec = MakeItemString("/usr/bin/new");
        SetItemDesc(fresh, "New");
        // Made with CreateWindow and an explicit id 1, since CreateItemWindow would number the
        // item 2 and the stale Item1 section would not be reused.
        HWND created = CreateWindow(kItemClass, fresh->szDesc, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, group_,
                                    ControlId(1), g.instance, fresh);
        QVERIFY(created);
        AppendItem(created);

        QByteArray saved = Saved();
        QVERIFY(saved.startsWith("; my launcher\n"));
        QVERIFY(saved.contains("; the editor\n"));
        QCOMPARE(ValueIn(saved, "Group", "Whatever"), QString("kept"));
        QCOMPARE(ValueIn(saved, "Item0", "HotKey"), QString("F5"));
        // Position 2 lies beyond nItem=2 and is ignored on loading, so the save leaves the key as
        // it is.
        QCOMPARE(ValueIn(saved, "Group", "2"), QString("Item1"));
        QCOMPARE(ValueIn(saved, "Item7", "szDesc"), QString("Deleted long ago"));
        QCOMPARE(ValueIn(saved, "Group", "szDesc"), QString("Mine"));
        auto item1 = FindSection(saved, "Item1");
        QVERIFY(item1);
        // The whole section is compared, so the old szCmdArg, szWorkDir and szIconModule have to
        // be gone. Fields without a value are removed from a section that is written, while keys
        // the program does not know, such as HotKey, are left.
        QCOMPARE(*item1, (Section{{"szDesc", "New"}, {"szFilespec", "/usr/bin/new"}, {"bRunMinimized", "0"},
                                  {"nIconIndex", "0"}}));
    }

    // A reordering is saved in table order and renumbers the positions.
    void savesInTableOrder() {
        UseGroupFile("[Group]\nnItem=4\n0=Item0\n1=Item1\n2=Item2\n3=Item3\n"
                     "[Item0]\nszDesc=A\nszFilespec=/a\n[Item1]\nszDesc=B\nszFilespec=/b\n"
                     "[Item2]\nszDesc=C\nszFilespec=/c\n[Item3]\nszDesc=D\nszFilespec=/d\n");
        QVERIFY(LoadGroupItems(group_));
        // Exchanging two handles is all a reordering takes. The table goes from A B C D to D B C
        // A, and with index 1 removed to D C A, saved as Item3, Item2, Item0.
        std::swap(g.items[0], g.items[3]);
        DeleteItem(1);
        QByteArray saved = Saved();
        QCOMPARE(SavedPositions(saved), (QStringList{"Item3", "Item2", "Item0"}));
        // The key of the old fourth position stays; nItem hides it.
        QCOMPARE(ValueIn(saved, "Group", "3"), QString("Item3"));

        ClearItems();
        QVERIFY(LoadGroupItems(group_));
        QCOMPARE(Captions(), (QStringList{"D", "C", "A"}));
    }

    // A save that cannot be written says so, with errno telling why, and
    // leaves the disk as it was: the file byte for byte, no folder made.
    void saveReportsAFileItCannotWrite_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("read-only group file") << "mode 0444" << EACCES;
        QTest::newRow("folder that does not exist") << "missing folder" << ENOENT;
        QTest::newRow("FIFO in its place") << "fifo" << EINVAL;
    }
    void saveReportsAFileItCannotWrite() {
        QFETCH(QString, kind);
        QFETCH(int, error);
        const QByteArray content("[Group]\nnItem=1\n0=Item0\n\n[Item0]\nszDesc=Ed\nszFilespec=/usr/bin/ed\n");
        // Nothing is written here: the folder has to stay missing, and its parent too, so that a
        // save that created folders would be noticed.
        if (kind == "missing folder") {
            file_ = home_->root() + "/typo/deep/x.qrn";
            g.groupFilePath = file_.toStdString();
        } else if (kind == "fifo") {
            // mkfifo does not create directories, so the folder is made first. A plain blocking
            // open of a FIFO waits until the other end is opened, so code that opened it that way
            // would hang the test.
            QVERIFY(QDir().mkpath(home_->dataHome() + "/quorlane"));
            QVERIFY(mkfifo(file_.toLocal8Bit(), 0644) == 0);
            g.groupFilePath = file_.toStdString();
        } else {
            UseGroupFile(content);
            QVERIFY(chmod(file_.toLocal8Bit(), 0444) == 0);
        }
        // The FIFO reads at once, as an empty group.
        QCOMPARE(LoadGroupItems(group_), kind == "mode 0444");
        // The file lacks keys that every save writes, so the save changes it.
        errno = 0;
        QVERIFY(!SaveGroupItems());
        QCOMPARE(errno, error);
        if (kind == "missing folder") {
            QVERIFY(!QFileInfo::exists(home_->root() + "/typo"));
        } else if (kind == "fifo") {
            QVERIFY(QFileInfo(file_).isFile() == false && QFileInfo::exists(file_));
        } else {
            QCOMPARE(ReadFile(file_), content);
            QCOMPARE(QFileInfo(file_).permissions() & QFileDevice::WriteOwner, QFileDevice::Permissions());
            // With the permission back, the same items can be saved: the failed attempt did not
            // lose the pending change. bRunMinimized=0 was not in the original text, so its
            // presence proves the write.
            chmod(file_.toLocal8Bit(), 0644);
            QVERIFY(SaveGroupItems());
            QVERIFY(ReadFile(file_).contains("bRunMinimized=0"));
        }
    }

    // The rows start from no file or from one that already has values. In the written columns an
    // empty string means a key with nothing after the =, since a missing key would read as
    // kAbsent.
    void seedsANewGroupFile_data() {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<int>("iconIndex");
        QTest::addColumn<QString>("iconModule");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("writtenDesc");
        QTest::addColumn<QString>("writtenModule");
        QTest::addColumn<QString>("writtenIndex");

        QTest::newRow("new file, no icon") << QByteArray() << 0 << QString() << "Games" << "Games" << "" << "0";
        QTest::newRow("new file, icon") << QByteArray() << 3 << "/icons/games.png" << "Games" << "Games"
                                        << "/icons/games.png" << "3";
        // The negative index is written as an empty value, not left out as in an item section.
        QTest::newRow("new file, negative index")
            << QByteArray() << -1 << "/icons/games.png" << "Games" << "Games" << "/icons/games.png" << "";
        QTest::newRow("new file, no description") << QByteArray() << 0 << QString() << "" << "" << "" << "0";
        // Values the file already has win over those of the item. The icon module and its index go
        // together: /own.png keeps its 5 and does not get the item's 1.
        QTest::newRow("existing description and icon")
            << QByteArray("[Group]\nszDesc=Spiele\nszIconModule=/own.png\nnIconIndex=5\nnItem=0\n") << 1
            << "/icons/games.png" << "Games" << "Spiele" << "/own.png" << "5";
        // Empty values count as missing and are filled in. The index 9 is replaced by 2 as well,
        // because the module it would belong to now comes from the item.
        QTest::newRow("existing empty values")
            << QByteArray("[Group]\nszDesc=\nszIconModule=\nnIconIndex=9\n") << 2 << "/icons/games.png" << "Games"
            << "Games" << "/icons/games.png" << "2";
        QTest::newRow("description only")
            << QByteArray("[Group]\nszDesc=Spiele\n") << 2 << "/icons/games.png" << "Games" << "Spiele"
            << "/icons/games.png" << "2";
    }

    void seedsANewGroupFile() {
        QFETCH(QByteArray, existing);
        QFETCH(int, iconIndex);
        QFETCH(QString, iconModule);
        QFETCH(QString, desc);
        QFETCH(QString, writtenDesc);
        QFETCH(QString, writtenModule);
        QFETCH(QString, writtenIndex);
        const QString other = home_->dataHome() + "/quorlane/games.qrn";
        if (!existing.isEmpty())
            WriteFile(other, existing);
        ProgramItem item;
        SetItemDesc(&item, desc.toStdString());
        item.szIconModule = MakeItemString(iconModule.toStdString());
        item.nIconIndex = iconIndex;

        QVERIFY(SeedGroupFile(other.toStdString(), item));
        // The new group's process reads the file; a write reaches the disk
        // before any child starts.
        FlushAllPrivateProfiles();
        QByteArray written = ReadFile(other);
        QCOMPARE(ValueIn(written, "Group", "szDesc"), writtenDesc);
        QCOMPARE(ValueIn(written, "Group", "szIconModule"), writtenModule);
        QCOMPARE(ValueIn(written, "Group", "nIconIndex"), writtenIndex);
        if (!existing.isEmpty())
            QVERIFY(written.contains("[Group]"));
    }
};

QORN_TEST_MAIN(GroupFileTest)

#include "group_file_test.moc"
