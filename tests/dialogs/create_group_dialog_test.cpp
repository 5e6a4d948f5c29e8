// "Create Group" through the real dialog loop: the record OK leaves, the
// program's own icon, the limits, the refusal of an empty name, and Change
// Icon on the record.
#include <QtTest>

#include "dialogs/create_group_dialog.h"
#include "platform/icons/icons.h"
#include "platform/shell/shell.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/owner_window.h"
#include "tests/support/test_env.h"
#include "tests/support/test_main.h"

using namespace qorn;
using namespace platform;
using namespace qorn_test;

namespace {

QString Text(const ItemString& s) { return s ? QString::fromStdString(*s) : QStringLiteral("<absent>"); }

HICON ShownIcon(HWND dialog) { return reinterpret_cast<HICON>(SendDlgItemMessage(dialog, IDC_ICON, STM_GETICON, 0, 0)); }

}  // namespace

class CreateGroupDialogTest : public QObject {
    Q_OBJECT

    ScopedXdgHome* home_ = nullptr;
    HWND owner_;
    HITEM item_ = nullptr;
    QByteArray path_;

    // Runs the dialog on item_ with the script inside; the dialog's result.
    bool Run(const std::function<void(HWND)>& script) {
        return RunShown([&] { return CreateGroupDialog(owner_, item_); },
                        [&](HWND dialog) {
                            QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)), QStringLiteral("Create Group"));
                            script(dialog);
                        });
    }

    // The program is found by its bare name as the desktop finds it.
    void PutProgramOnPath(bool on) {
        qputenv("PATH", on ? (BinaryDir() + ":" + QString::fromUtf8(path_)).toUtf8() : QByteArray("/nonexistent"));
    }

private slots:
    void initTestCase() {
        home_ = new ScopedXdgHome;
        SetResources(&ProgramResources());
        g.instance = GetInstance();
        SetMessageBoxHook(RecordBox);
        owner_ = CreateOwnerWindow("Owner", 100, 80, 400, 300);
        QVERIFY(owner_);
        path_ = qgetenv("PATH");
    }

    void cleanupTestCase() {
        qputenv("PATH", path_);
        delete home_;
    }

    void init() {
        Boxes().clear();
        item_ = NewProgramItem(HWND());
        PutProgramOnPath(true);
    }

    void cleanup() {
        FreeProgramItem(item_);
        item_ = nullptr;
    }

    void okLeavesAnItemThatStartsThisProgramOnTheGroup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("caption");
        QTest::newRow("with a description") << "Tools" << "My tools" << "My tools";
        QTest::newRow("no description: the name") << "Tools" << "" << "Tools";
        QTest::newRow("a name of 9 characters keeps 8") << "Utilities" << "" << "Utilitie";
        QTest::newRow("31 characters of description keep 30")
            << "Tools" << QString(31, u'd') << QString(30, u'd');
    }
    void okLeavesAnItemThatStartsThisProgramOnTheGroup() {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, caption);
        QVERIFY(Run([&](HWND dialog) {
            // The program's own icon, the group icon, shows from the start.
            QVERIFY(ShownIcon(dialog));
            QCOMPARE(ShownIcon(dialog), item_->hIcon);
            QCOMPARE(Text(item_->szIconModule), BinaryDir() + "/qorn");
            QCOMPARE(item_->nIconIndex, 0);
            Type(dialog, IDC_FILESPEC, name);
            Type(dialog, IDC_DESCRIPTION, description);
            Click(dialog, IDOK);
        }));
        QCOMPARE(Text(item_->szFilespec), QString::fromStdString(ProgramExecutablePath()));
        QCOMPARE(Text(item_->szCmdArg), name.left(8));
        QCOMPARE(QString::fromUtf8(item_->szDesc), caption);
        QCOMPARE(BoxTextsAndTypes(), QStringList());
    }

    // Without a name nothing closes; the program's path is in the record
    // already, as the dialog set it before it looked at the name.
    // A name that is empty, more than one word, only dots, or that points
    // into another folder, is asked for again: the item opens the group by its bare name,
    // so a file made elsewhere would never be the one it opens.
    void unusableNameIsAskedFor_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString path = "Please enter a Group name of one word, without /, \\, : or %\n\n"
                             "The group is kept with the other groups under that name, and its item opens it by "
                             "that name.";
        QTest::newRow("empty") << "" << "Please enter a Group name";
        QTest::newRow("a directory") << "/tmp/zz" << path;
        QTest::newRow("a parent directory") << "..\\zz" << path;
        QTest::newRow("a drive") << "c:zz" << path;
        QTest::newRow("two words") << "my grp" << path;
        QTest::newRow("a variable's mark") << "%HOME%" << path;
        const QString dots = "Please enter a Group name with a letter or digit in it, not only dots\n\n"
                             "The group is kept in a file named after it, and a name of dots alone would make that "
                             "file hidden.";
        QTest::newRow("one dot") << "." << dots;
        QTest::newRow("two dots") << ".." << dots;
        QTest::newRow("eight dots") << "........" << dots;
    }
    void unusableNameIsAskedFor() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY(Run([&](HWND dialog) {
            Type(dialog, IDC_FILESPEC, name);
            Type(dialog, IDC_DESCRIPTION, "No name");
            Click(dialog, IDOK);
            QVERIFY(StaysOpen(dialog));
            QCOMPARE(BoxTextsAndTypes(), QStringList{QStringLiteral("%1|%2").arg(message).arg(MB_ICONEXCLAMATION)});
            QCOMPARE(QApplication::focusWidget(), Control(dialog, IDC_FILESPEC));
            QCOMPARE(Text(item_->szFilespec), QString::fromStdString(ProgramExecutablePath()));
            QVERIFY(!item_->szCmdArg);
            Type(dialog, IDC_FILESPEC, "Named");
            Click(dialog, IDOK);
        }));
        QCOMPARE(Text(item_->szCmdArg), QStringLiteral("Named"));
        QCOMPARE(QString::fromUtf8(item_->szDesc), QStringLiteral("No name"));
    }

    // The program that nothing finds by its name: said while the dialog
    // opens, which then has no icon but still makes the group.
    void programWithoutAnAssociationStillMakesTheGroup() {
        PutProgramOnPath(false);
        QVERIFY(Run([&](HWND dialog) {
            QCOMPARE(BoxTextsAndTypes().size(), 1);
            QVERIFY(BoxTextsAndTypes()[0].startsWith("There is no association for qorn"));
            QVERIFY(!ShownIcon(dialog));
            Type(dialog, IDC_FILESPEC, "Tools");
            Click(dialog, IDOK);
        }));
        QCOMPARE(Text(item_->szCmdArg), QStringLiteral("Tools"));
        QCOMPARE(Text(item_->szFilespec), QString::fromStdString(ProgramExecutablePath()));
    }

    void cancelReturnsFalse() {
        QVERIFY(!Run([&](HWND dialog) {
            Type(dialog, IDC_FILESPEC, "Tools");
            Click(dialog, IDCANCEL);
        }));
        QVERIFY(!item_->szCmdArg);
    }

    // Change Icon opens on the program's own icons here: in this test the
    // program found by name is another file than the one running.
    void changeIconChoosesTheGroupsIcon() {
        PutProgramOnPath(false);
        QVERIFY(Run([&](HWND dialog) {
            OnNextDialog(dialog, [&](HWND changeIcon) {
                QCOMPARE(QString::fromStdString(GetWindowTextString(changeIcon)), QStringLiteral("Change Icon"));
                SendDlgItemMessage(changeIcon, IDC_ICONLIST, LB_SETCURSEL, 3, 0);
                Click(changeIcon, IDOK);
            });
            Click(dialog, IDC_CHANGEICON);
            QVERIFY(StaysOpen(dialog));
            QCOMPARE(item_->nIconIndex, 3);
            QCOMPARE(ShownIcon(dialog), item_->hIcon);
            CheckHelpTopic(dialog, "Create Group");
            Type(dialog, IDC_FILESPEC, "Tools");
            Click(dialog, IDOK);
        }));
        QCOMPARE(item_->nIconIndex, 3);
    }
};

QORN_TEST_MAIN(CreateGroupDialogTest)
#include "create_group_dialog_test.moc"
