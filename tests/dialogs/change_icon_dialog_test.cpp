// The Change Icon dialog through its real loop: the file it opens on, the
// row of icons, choosing by keys, typed files, files without icons, Browse,
// and that only OK changes the record.
#include <QtTest>

#include <QListWidget>

#include "dialogs/change_icon_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/icons/icons.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/platform/icons/icon_fixtures.h"
#include "tests/support/test_env.h"
#include "tests/support/test_main.h"

using namespace platform;
using namespace qorn;
using namespace qorn_test;

namespace {

// Drives the Change Icon dialog in its real modal loop and checks both what it shows and what it
// leaves in the item record. Before each case or data row, init makes a new home, sample files and
// record. Run then opens the dialog on that record, plays the case's script inside it and returns
// the dialog's result, after which the case inspects the record. Message boxes and the Browse
// picker are replaced by hooks that talk to the cases through shared globals, so init empties the
// recorded boxes and the path to be picked.
QListWidget* IconListWidget(HWND dialog) { return qobject_cast<QListWidget*>(Control(dialog, IDC_ICONLIST)); }

int ListCount(HWND dialog) { return static_cast<int>(SendDlgItemMessage(dialog, IDC_ICONLIST, LB_GETCOUNT, 0, 0)); }
int ListSelection(HWND dialog) { return static_cast<int>(SendDlgItemMessage(dialog, IDC_ICONLIST, LB_GETCURSEL, 0, 0)); }

// A module with three group icons, as an icon library holds them.
QByteArray ThreeIconModule() {
    using namespace icon_fixtures;
    ResourceMap r;
    // Group i names image i and nothing else, so the module offers three separate icons and the
    // list gets three entries, with indexes 0 to 2.
    for (int i = 1; i <= 3; ++i) {
        r[3][i] = DibIconImage(32, 8);
        r[14][i] = GroupDirectory({i}, {32});
    }
    return TinyPe(r);
}

OpenFileNameHook g_browseAnswer = nullptr;
QString g_browsePath;
QString g_browseStart;
// Stands in for the file picker. With g_browsePath empty it returns FALSE, as a cancelled picker
// does; otherwise it hands back that path.
BOOL AnswerBrowse(OPENFILENAME* ofn) {
    // The same buffer carries the starting name in and the chosen path out, so it has to be read
    // before the copy below overwrites it.
    g_browseStart = QString::fromUtf8(ofn->lpstrFile);
    if (g_browsePath.isEmpty())
        return FALSE;
    QByteArray path = g_browsePath.toUtf8();
    std::memcpy(ofn->lpstrFile, path.constData(), static_cast<size_t>(path.size()) + 1);
    return TRUE;
}

}  // namespace

class ChangeIconDialogTest : public QObject {
    Q_OBJECT

    HWND owner_;
    std::unique_ptr<ScopedXdgHome> home_;
    // Made in init and freed in cleanup. Scripts may read it while the dialog is open, since the
    // dialog works on this same record.
    HITEM item_ = nullptr;
    QString module_;  // three icons
    QString text_;    // no icons

    // Runs the dialog on item_ with the script inside; the dialog's result.
    bool Run(const std::function<void(HWND)>& script) {
        // Cases ended by an accepted OK expect true here; those ended by Cancel or Escape expect
        // false.
        return RunShown([&] { return ChangeItemIcon(owner_, item_); }, script);
    }

private slots:
    void initTestCase() {
        SetResources(&ProgramResources());
        g.instance = GetInstance();
        // A refusal is recorded and answered at once, so no message box waits for a user in the
        // middle of a script.
        SetMessageBoxHook(RecordBox);
        owner_ = CreateOwnerWindow("Owner", 100, 80, 400, 300);
        QVERIFY(owner_);
    }

    void init() {
        home_ = std::make_unique<ScopedXdgHome>();
        // The home must exist by now, as both sample files are written below its root.
        module_ = WriteFile(home_->root() + "/icons/three.dll", ThreeIconModule());
        text_ = WriteFile(home_->root() + "/notes.txt", "no icons in here\n");
        Boxes().clear();
        item_ = NewProgramItem(HWND());
        SetOpenFileNameHook(AnswerBrowse);
        g_browsePath.clear();
    }

    // Qt Test runs this after a failed case too, so neither the record nor the Browse hook carries
    // over to the next one.
    void cleanup() {
        FreeProgramItem(item_);
        item_ = nullptr;
        SetOpenFileNameHook(nullptr);
    }

    void opensOnTheRecordsFile_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("filespec");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");  // "@module" for the module file
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::newRow("neither: the program's own file") << "" << "" << 0 << "qorn" << 16 << 0;
        QTest::newRow("the icon module first") << "@module" << "/usr/bin/true" << 2 << "@module" << 3 << 2;
        QTest::newRow("else the program file") << "" << "@module" << 1 << "@module" << 3 << 1;
        // The module has indexes 0 to 2, so 7 matches no entry and the selection reads -1. OK then
        // stores index 0.
        QTest::newRow("an index past the icons selects none") << "@module" << "" << 7 << "@module" << 3 << -1;
        QTest::newRow("a negative index selects none") << "@module" << "" << -1 << "@module" << 3 << -1;
    }
    void opensOnTheRecordsFile() {
        QFETCH(QString, module);
        QFETCH(QString, filespec);
        QFETCH(int, index);
        QFETCH(QString, shown);
        QFETCH(int, count);
        QFETCH(int, selected);
        // Takes its argument by value because replace edits the string in place; a text without
        // the marker, such as "qorn", comes back unchanged.
        auto resolve = [&](QString s) { return s.replace("@module", module_); };
        item_->szIconModule = MakeItemString(resolve(module).toStdString());
        item_->szFilespec = MakeItemString(resolve(filespec).toStdString());
        item_->nIconIndex = index;
        // Counted before the dialog loads any icons, so that afterwards the one icon kept by the
        // record is the only difference allowed.
        const int liveBefore = LiveIconCount();
        QVERIFY(Run([&](HWND dialog) {
            QCOMPARE(ControlText(dialog, IDC_FILESPEC), resolve(shown));
            // Text filled in at opening must not count as typed: a single OK closes the dialog
            // below, whereas after typing the first OK only loads the file.
            QVERIFY(!SendDlgItemMessage(dialog, IDC_FILESPEC, EM_GETMODIFY, 0, 0));
            QCOMPARE(ListCount(dialog), count);
            QCOMPARE(ListSelection(dialog), selected);
            // One row of square entries, as high as the list's client area.
            QListWidget* list = IconListWidget(dialog);
            QRect first = list->visualItemRect(list->item(0));
            QCOMPARE(first.width(), list->viewport()->height());
            QCOMPARE(first.height(), list->viewport()->height());
            if (count > 1)
                QCOMPARE(list->visualItemRect(list->item(1)).top(), first.top());
            Click(dialog, IDOK);
        }));
        // OK without a selection takes the first icon.
        QCOMPARE(item_->nIconIndex, selected < 0 ? 0 : selected);
        // In the row that names only a program file, the module starts out empty and holds that
        // file after OK.
        QCOMPARE(QString::fromStdString(ItemText(item_->szIconModule)), resolve(shown));
        QVERIFY(IsIcon(item_->hIcon));
        // The icons not chosen were freed with the list.
        QCOMPARE(LiveIconCount(), liveBefore + 1);
    }

    // Tab to the list, arrows, Enter: the program's own file offers a real
    // choice, and the module stored is the file the list shows.
    void choosesByKeys() {
        QVERIFY(Run([&](HWND dialog) {
            QCOMPARE(QApplication::focusWidget(), Control(dialog, IDC_FILESPEC));
            Key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), IconListWidget(dialog));
            // Each press moves one entry along the row, from 0 through 1 and 2 to 3.
            Key(Qt::Key_Right);
            Key(Qt::Key_Right);
            Key(Qt::Key_Right);
            QCOMPARE(ListSelection(dialog), 3);
            Key(Qt::Key_Return);
        }));
        QCOMPARE(item_->nIconIndex, 3);
        QCOMPARE(QString::fromStdString(ItemText(item_->szIconModule)), QStringLiteral("qorn"));
    }

    void typedFileIsShownFirstThenTaken() {
        QVERIFY(Run([&](HWND dialog) {
            Type(dialog, IDC_FILESPEC, module_);
            // The list still shows the earlier file, so this OK loads the typed one and selects
            // its first icon. The second OK accepts that choice.
            Click(dialog, IDOK);
            QVERIFY(StaysOpen(dialog));
            QCOMPARE(ListCount(dialog), 3);
            QCOMPARE(ListSelection(dialog), 0);
            QVERIFY(Boxes().isEmpty());
            Click(dialog, IDOK);
        }));
        QCOMPARE(QString::fromStdString(ItemText(item_->szIconModule)), module_);
        QCOMPARE(item_->nIconIndex, 0);
    }

    // A text file, a truncated icon file and a huge one all hold no icon.
    void fileWithoutIconsIsRefusedUntilAnotherIsTaken_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        const QString none = "The file holds no icon that can be shown; choose another.";
        QTest::newRow("text") << "text" << none;
        QTest::newRow("truncated icon file") << "truncated" << none;
        QTest::newRow("huge icon file") << "huge" << none;
        // Here both the directory and the file are absent, and the message must name the
        // directory.
        QTest::newRow("missing directory") << "missing" << "Its directory does not exist.";
        QTest::newRow("missing file") << "missing file" << "The file does not exist.";
    }
    void fileWithoutIconsIsRefusedUntilAnotherIsTaken() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QString file = text_;
        if (kind == "truncated") {
            QByteArray ico = icon_fixtures::IcoFile({icon_fixtures::DibIconImage(32, 8)}, {32});
            file = WriteFile(home_->root() + "/cut.ico", ico.left(ico.size() / 2));
        } else if (kind == "huge") {
            // The icon at the front is complete; the resize below only adds bytes after it, so the
            // length alone sets this file apart from a usable one.
            file = WriteFile(home_->root() + "/huge.ico", icon_fixtures::IcoFile({icon_fixtures::DibIconImage(32, 8)}, {32}));
            QFile f(file);
            QVERIFY(f.resize(300LL * 1024 * 1024));  // sparse: no disk is used
        } else if (kind == "missing") {
            file = home_->root() + "/nowhere/x.ico";
        } else if (kind == "missing file") {
            file = home_->root() + "/x.ico";
        }
        // Gives the record an icon of its own, so that the last check can tell whether the refused
        // file or Cancel replaced it.
        HICON before = item_->hIcon = ExtractIcon(g.instance, "qorn", 1);
        QVERIFY(!Run([&](HWND dialog) {
            Type(dialog, IDC_FILESPEC, file);
            Click(dialog, IDOK);
            QVERIFY(StaysOpen(dialog));
            QCOMPARE(ListCount(dialog), 0);
            Click(dialog, IDOK);
            QVERIFY(StaysOpen(dialog));
            Click(dialog, IDOK);
            // Three presses of OK give two boxes, so one press refuses without a box. BoxLines
            // keeps only each first line; the reason is compared separately below.
            QCOMPARE(BoxLines(), (QStringList{"No icon in this module", "No icon in this module"}));
            QCOMPARE(Boxes().front().text, "No icon in this module\n\n" + reason);
            QCOMPARE(Boxes().front().type, UINT(MB_ICONHAND));
            Click(dialog, IDCANCEL);
        }));
        QVERIFY(!item_->szIconModule);
        QCOMPARE(item_->hIcon, before);
    }

    void emptyFileNameIsAskedFor() {
        QVERIFY(!Run([&](HWND dialog) {
            // Typing an empty text still clears the edit, because Type selects and deletes the old
            // contents before it sends any characters.
            Type(dialog, IDC_FILESPEC, "");
            Click(dialog, IDOK);
            QVERIFY(StaysOpen(dialog));
            QCOMPARE(BoxLines(), QStringList{"Please enter icon file name"});
            QCOMPARE(QApplication::focusWidget(), Control(dialog, IDC_FILESPEC));
            // The key goes to the focused edit and ends the dialog as Cancel would, hence the
            // false result.
            Key(Qt::Key_Escape);
        }));
    }

    // Browse starts from the text in the edit, takes the chosen file at
    // once and makes OK the default; Cancel still leaves the record alone.
    void browseTakesTheFileAndCancelKeepsTheRecord() {
        item_->szIconModule = MakeItemString("qorn");
        item_->nIconIndex = 4;
        g_browsePath = module_;
        QVERIFY(!Run([&](HWND dialog) {
            Click(dialog, IDC_BROWSE);
            QCOMPARE(g_browseStart, QStringLiteral("qorn"));
            QCOMPARE(ControlText(dialog, IDC_FILESPEC), module_);
            // A browsed file is loaded at once, with three icons listed and no OK pressed, so the
            // edit must not be left marked as typed.
            QVERIFY(!SendDlgItemMessage(dialog, IDC_FILESPEC, EM_GETMODIFY, 0, 0));
            QCOMPARE(ListCount(dialog), 3);
            QCOMPARE(ListSelection(dialog), 0);
            QCOMPARE(QApplication::focusWidget(), Control(dialog, IDOK));
            // The low four bits of a button's style hold its type. Both buttons are checked
            // because OK must gain the default mark and Browse must not keep it.
            QCOMPARE(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE) & 0xF, LONG(BS_DEFPUSHBUTTON));
            QCOMPARE(GetWindowLong(GetDlgItem(dialog, IDC_BROWSE), GWL_STYLE) & 0xF, LONG(BS_PUSHBUTTON));
            Click(dialog, IDCANCEL);
        }));
        // The dialog was showing another file with entry 0 selected, yet the record keeps its old
        // module and index 4.
        QCOMPARE(QString::fromStdString(ItemText(item_->szIconModule)), QStringLiteral("qorn"));
        QCOMPARE(item_->nIconIndex, 4);
    }
};

QORN_TEST_MAIN(ChangeIconDialogTest)

#include "change_icon_dialog_test.moc"
