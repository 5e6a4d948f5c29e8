// The Program Item Properties dialog through its real loop, with real files
// resolved through the real associations: the two-step OK, Browse, Change
// Icon inside it, the limits of the fields and what Cancel leaves behind.
#include <QtTest>

#include <QClipboard>

#include "dialogs/item_properties_dialog.h"
#include "platform/dialog/dialog.h"
#include "platform/icons/icons.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/test_main.h"

using namespace platform;
using namespace qorn;
using namespace qorn_test;

namespace {

QString g_browsePath;
BOOL AnswerBrowse(OPENFILENAME* ofn) {
    if (g_browsePath.isEmpty())
        return FALSE;
    QByteArray path = g_browsePath.toUtf8();
    std::memcpy(ofn->lpstrFile, path.constData(), static_cast<size_t>(path.size()) + 1);
    return TRUE;
}

QString Text(const ItemString& s) { return s ? QString::fromStdString(*s) : QStringLiteral("<absent>"); }

HICON ShownIcon(HWND dialog) { return reinterpret_cast<HICON>(SendDlgItemMessage(dialog, IDC_ICON, STM_GETICON, 0, 0)); }

}  // namespace

class ItemPropertiesDialogTest : public QObject {
    Q_OBJECT

    HWND owner_;
    ScopedXdgHome* home_ = nullptr;
    QString bin_;      // on PATH
    QString tool_;     // an executable script in bin_
    QString viewer_;   // the program that opens text files
    QString notes_;    // a text file
    QString unknown_;  // a file nothing opens
    HITEM item_ = nullptr;

    bool Run(const std::function<void(HWND)>& script) {
        return RunShown([&] { return EditItemProperties(owner_, item_); }, script);
    }

private slots:
    void initTestCase() {
        // GIO reads the XDG directories once per process, so they stay for
        // every case.
        home_ = new ScopedXdgHome;
        SetResources(&ProgramResources());
        g.instance = GetInstance();
        SetMessageBoxHook(RecordBox);
        SetOpenFileNameHook(AnswerBrowse);
        bin_ = home_->root() + "/bin";
        tool_ = MakeProgram(bin_ + "/qorn-test-tool");
        viewer_ = MakeProgram(bin_ + "/qorn-test-viewer");
        qputenv("PATH", (bin_ + ":" + qgetenv("PATH")).toUtf8());
        SetTextViewer(*home_, viewer_);
        notes_ = WriteFile(home_->root() + "/docs/notes.txt", "some notes\n");
        unknown_ = WriteFile(home_->root() + "/docs/blob.qzx", QByteArray("\x01\x02\x03\x00\xff", 5));
        owner_ = CreateOwnerWindow("Owner", 100, 80, 400, 300);
        QVERIFY(owner_);
    }

    void cleanupTestCase() { delete home_; }

    void init() {
        Boxes().clear();
        g_browsePath.clear();
        item_ = NewProgramItem(HWND());
    }

    void cleanup() {
        FreeProgramItem(item_);
        item_ = nullptr;
    }

    void freshRecordIsCreateProgramItem() {
        QVERIFY(!Run([&](HWND dialog) {
            QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)), QStringLiteral("Create Program Item"));
            QCOMPARE(ControlText(dialog, IDC_FILESPEC), QString());
            QVERIFY(!ShownIcon(dialog));
            QCOMPARE(QApplication::focusWidget(), Control(dialog, IDC_DESCRIPTION));
            Key(Qt::Key_Escape);
        }));
    }

    // The first OK resolves what was typed and shows its icon; the second
    // closes. A document takes its icon from its program; a program named
    // by the very path it resolves to takes it from itself.
    void typedExecutableResolvesThenCloses_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("iconModule");
        QTest::newRow("a program's full path") << "@tool" << "<absent>";
        QTest::newRow("a bare name on PATH") << "qorn-test-tool" << "@tool";
        QTest::newRow("a document") << "@notes" << "@viewer";
    }
    void typedExecutableResolvesThenCloses() {
        QFETCH(QString, typed);
        QFETCH(QString, iconModule);
        auto resolve = [&](QString s) {
            return s.replace("@tool", tool_).replace("@notes", notes_).replace("@viewer", viewer_);
        };
        item_->nIconIndex = 5;
        QVERIFY(Run([&](HWND dialog) {
            Type(dialog, IDC_DESCRIPTION, "Tool");
            Type(dialog, IDC_FILESPEC, resolve(typed));
            Type(dialog, IDC_CMDARG, "-v --all");
            Key(Qt::Key_Return);
            QVERIFY(StaysOpen(dialog));
            QVERIFY(Boxes().isEmpty());
            QVERIFY(ShownIcon(dialog));
            QCOMPARE(ShownIcon(dialog), item_->hIcon);
            QCOMPARE(Text(item_->szFilespec), resolve(typed));
            Key(Qt::Key_Return);
        }));
        QCOMPARE(QString::fromUtf8(item_->szDesc), QStringLiteral("Tool"));
        QCOMPARE(Text(item_->szIconModule), resolve(iconModule));
        QCOMPARE(item_->nIconIndex, 0);
        QCOMPARE(Text(item_->szCmdArg), QStringLiteral("-v --all"));
        QVERIFY(!item_->szWorkDir);
        QCOMPARE(item_->bRunMinimized, 0);
    }

    // Until the text resolves, every OK says why it does not; the record
    // keeps what it had.
    void failedAssociationIsToldAtEveryOk_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such file") << "@home/nothing-here" << "The file does not exist.";
        QTest::newRow("no such directory") << "@home/no/dir/x" << "Its directory does not exist.";
        QTest::newRow("nothing opens it") << "@unknown" << "No program is set to open files of this kind.";
        QTest::newRow("a bare name on no PATH") << "qorn-no-such-program" << "The file does not exist.";
    }
    void failedAssociationIsToldAtEveryOk() {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        typed.replace("@home", home_->root()).replace("@unknown", unknown_);
        item_->szFilespec = MakeItemString(tool_.toStdString());
        QVERIFY(Run([&](HWND dialog) {
            Type(dialog, IDC_FILESPEC, typed);
            Click(dialog, IDOK);
            Click(dialog, IDOK);
            QVERIFY(StaysOpen(dialog));
            const QString message = "There is no association for " + typed;
            QCOMPARE(BoxLines(), (QStringList{message, message}));
            QCOMPARE(Boxes().front().text, message + "\n\n" + reason);
            QCOMPARE(Boxes().front().type, UINT(MB_ICONEXCLAMATION));
            QCOMPARE(Text(item_->szFilespec), tool_);
            Type(dialog, IDC_FILESPEC, tool_);
            Click(dialog, IDOK);
            QVERIFY(StaysOpen(dialog));
            QCOMPARE(Boxes().size(), 2);
            Click(dialog, IDOK);
        }));
    }

    void emptyExecutableIsAskedFor() {
        QVERIFY(!Run([&](HWND dialog) {
            Type(dialog, IDC_DESCRIPTION, "Nothing");
            Click(dialog, IDOK);
            QVERIFY(StaysOpen(dialog));
            QCOMPARE(BoxLines(), QStringList{"Please enter item file name"});
            QCOMPARE(Boxes().front().type, UINT(MB_ICONHAND));
            QCOMPARE(QApplication::focusWidget(), Control(dialog, IDC_FILESPEC));
            Click(dialog, IDCANCEL);
        }));
    }

    // An existing record: its fields show, emptied ones end absent, and the
    // description keeps 30 characters whatever their width in bytes.
    void fieldsAreStoredAsEdited_data() {
        QTest::addColumn<QString>("typedDesc");
        QTest::addColumn<QString>("storedDesc");
        QTest::newRow("31 letters") << QString(31, u'd') << QString(30, u'd');
        QTest::newRow("31 two-byte letters") << QString(31, u'ö') << QString(30, u'ö');
        QTest::newRow("31 four-byte letters") << QString::fromUcs4(std::u32string(31, U'\U0001F600').c_str())
                                              << QString::fromUcs4(std::u32string(30, U'\U0001F600').c_str());
        QTest::newRow("emptied") << "" << "";
    }
    void fieldsAreStoredAsEdited() {
        QFETCH(QString, typedDesc);
        QFETCH(QString, storedDesc);
        SetItemDesc(item_, "Old");
        item_->szFilespec = MakeItemString(tool_.toStdString());
        item_->szCmdArg = MakeItemString("--old");
        item_->szWorkDir = MakeItemString("/tmp");
        item_->bRunMinimized = 1;
        QVERIFY(Run([&](HWND dialog) {
            QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)), QStringLiteral("Program Item Properties"));
            QCOMPARE(ControlText(dialog, IDC_DESCRIPTION), QStringLiteral("Old"));
            QCOMPARE(ControlText(dialog, IDC_FILESPEC), tool_);
            QCOMPARE(ControlText(dialog, IDC_WORKDIR), QStringLiteral("/tmp"));
            QCOMPARE(IsDlgButtonChecked(dialog, IDC_RUNMINIMIZED), UINT(BST_CHECKED));
            Type(dialog, IDC_DESCRIPTION, typedDesc);
            Type(dialog, IDC_CMDARG, "");
            Type(dialog, IDC_WORKDIR, "");
            Click(dialog, IDC_RUNMINIMIZED);
            // Nothing was typed into the executable: the first OK closes.
            Click(dialog, IDOK);
        }));
        QCOMPARE(QString::fromUtf8(item_->szDesc), storedDesc);
        QVERIFY(!item_->szCmdArg);
        QVERIFY(!item_->szWorkDir);
        QCOMPARE(item_->bRunMinimized, 0);
        QCOMPARE(Text(item_->szFilespec), tool_);
    }

    // The limits hold for typing: fields the user leaves as they are go
    // back to the record whole, however long the group file had them.
    void untouchedLongFieldsStayWhole() {
        item_->szFilespec = MakeItemString(tool_.toStdString());
        const std::string args = "--x=" + QString(100000, QChar(0xE4)).toStdString();
        const std::string dir = "/" + std::string(70000, 'd');
        item_->szCmdArg = MakeItemString(args);
        item_->szWorkDir = MakeItemString(dir);
        QVERIFY(Run([&](HWND dialog) {
            Type(dialog, IDC_DESCRIPTION, "Long");
            Click(dialog, IDOK);
        }));
        QCOMPARE(QString::fromUtf8(item_->szDesc), QStringLiteral("Long"));
        QCOMPARE(item_->szCmdArg.value_or(std::string()).size(), args.size());
        QVERIFY(item_->szCmdArg == args);
        QVERIFY(item_->szWorkDir == dir);
    }

    // A pasted path longer than the platform allows is cut at the limit,
    // which names no file: the user is told, and the record is unchanged.
    void pathLongerThanTheLimitIsRefused() {
        item_->szFilespec = MakeItemString(tool_.toStdString());
        QString longPath = home_->root() + "/" + QString(MAX_PATH_TEXT + 100, u'p');
        QVERIFY(!Run([&](HWND dialog) {
            SetFocus(GetDlgItem(dialog, IDC_FILESPEC));
            QApplication::clipboard()->setText(longPath);
            QTest::keyClick(Control(dialog, IDC_FILESPEC), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(Control(dialog, IDC_FILESPEC), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(ControlText(dialog, IDC_FILESPEC).size(), MAX_PATH_TEXT - 1);
            Click(dialog, IDOK);
            QVERIFY(StaysOpen(dialog));
            QCOMPARE(Boxes().size(), 1);
            QVERIFY(Boxes().front().text.startsWith("There is no association for "));
            QCOMPARE(Text(item_->szFilespec), tool_);
            Click(dialog, IDCANCEL);
        }));
    }

    // A file whose name has a line break opens, but the group file could
    // not keep it: Browse says so and takes nothing.
    void browseRefusesANameWithALineBreak() {
        item_->szFilespec = MakeItemString(tool_.toStdString());
        g_browsePath = WriteFile(home_->root() + "/docs/line\nbreak.txt", "text\n");
        QVERIFY(!Run([&](HWND dialog) {
            Click(dialog, IDC_BROWSE);
            QCOMPARE(Boxes().size(), 1);
            QCOMPARE(Boxes().front().text, "Unable to use \"" + g_browsePath +
                                               "\"\n\nIts name has a line break, which a group file cannot keep.");
            QCOMPARE(ControlText(dialog, IDC_FILESPEC), tool_);
            QCOMPARE(Text(item_->szFilespec), tool_);
            Click(dialog, IDCANCEL);
        }));
    }

    // Browse resolves and takes the file at once and makes OK the default:
    // the next OK closes. Cancel afterwards still leaves the record holding
    // the new file, as the caller's copy is what is thrown away.
    void browseTakesTheFileAtOnce_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void browseTakesTheFileAtOnce() {
        QFETCH(bool, accept);
        g_browsePath = notes_;
        bool result = Run([&](HWND dialog) {
            Click(dialog, IDC_BROWSE);
            QCOMPARE(ControlText(dialog, IDC_FILESPEC), notes_);
            QVERIFY(!SendDlgItemMessage(dialog, IDC_FILESPEC, EM_GETMODIFY, 0, 0));
            QCOMPARE(ShownIcon(dialog), item_->hIcon);
            QCOMPARE(QApplication::focusWidget(), Control(dialog, IDOK));
            QCOMPARE(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE) & 0xF, LONG(BS_DEFPUSHBUTTON));
            QCOMPARE(GetWindowLong(GetDlgItem(dialog, IDC_BROWSE), GWL_STYLE) & 0xF, LONG(BS_PUSHBUTTON));
            Key(accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        QCOMPARE(result, accept);
        QCOMPARE(Text(item_->szFilespec), notes_);
        QCOMPARE(Text(item_->szIconModule), viewer_);
        QVERIFY(Boxes().isEmpty());
    }

    void browseOfAFileNothingOpensChangesNothing() {
        g_browsePath = unknown_;
        QVERIFY(!Run([&](HWND dialog) {
            Click(dialog, IDC_BROWSE);
            QCOMPARE(BoxLines(), QStringList{"There is no association for " + unknown_});
            QCOMPARE(ControlText(dialog, IDC_FILESPEC), QString());
            QCOMPARE(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE) & 0xF, LONG(BS_DEFPUSHBUTTON));
            Click(dialog, IDCANCEL);
        }));
        QVERIFY(!item_->szFilespec);
    }

    // The icon chosen in Change Icon shows in this dialog at once; Cancel
    // here then leaves it in the record all the same.
    void changeIconShowsAtOnce() {
        item_->szFilespec = MakeItemString(tool_.toStdString());
        item_->hIcon = ExtractIcon(g.instance, "qorn", 1);
        const int liveBefore = LiveIconCount();
        QVERIFY(!Run([&](HWND dialog) {
            OnNextDialog(dialog, [&](HWND changeIcon) {
                QCOMPARE(QString::fromStdString(GetWindowTextString(changeIcon)), QStringLiteral("Change Icon"));
                // The tool holds no icon of its own: the list is empty.
                QCOMPARE(ControlText(changeIcon, IDC_FILESPEC), tool_);
                Type(changeIcon, IDC_FILESPEC, "qorn");
                Key(Qt::Key_Return);
                QVERIFY(StaysOpen(changeIcon));
                Key(Qt::Key_Tab);
                Key(Qt::Key_Right);
                Key(Qt::Key_Right);
                Key(Qt::Key_Return);
            });
            Click(dialog, IDC_CHANGEICON);
            QVERIFY(StaysOpen(dialog));
            QCOMPARE(item_->nIconIndex, 2);
            QCOMPARE(ShownIcon(dialog), item_->hIcon);
            Click(dialog, IDCANCEL);
        }));
        QCOMPARE(Text(item_->szIconModule), QStringLiteral("qorn"));
        QCOMPARE(item_->nIconIndex, 2);
        // The icon replaced was freed, and so were those not chosen.
        QCOMPARE(LiveIconCount(), liveBefore);
    }
};

QORN_TEST_MAIN(ItemPropertiesDialogTest)

#include "item_properties_dialog_test.moc"
