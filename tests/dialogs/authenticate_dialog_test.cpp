// "Authenticate" through the real dialog loop: which entries it takes, what
// a wrong one leaves, and that a guarded command cancelled there changes and
// saves nothing.
#include <QtTest>

#include "dialogs/authenticate_dialog.h"
#include "items/commands/launch.h"
#include "items/commands/launch_test_hooks.h"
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

namespace {

// Text and box type joined by a bar, the form in which BoxTextsAndTypes gives the recorded boxes.
const QString kRefused = QStringLiteral("Password incorrect|%1").arg(MB_ICONHAND);

// Lives outside the class because CountLaunch is a plain function and can't reach a test object;
// init sets it back to 0.
int g_launches = 0;
std::intptr_t CountLaunch(HWND, const char*, const char*, const char*, const char*, int, ShellFailure*) {
    ++g_launches;
    // By the ShellExecute convention a value above 32 means success, so 33 reports a start that
    // worked.
    return 33;
}

}  // namespace

// Every test gets a fresh home directory and group file. The group record g is global, so tests
// that need a password put it there after opening the window.
class AuthenticateDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qorn_test::ScopedXdgHome> home_;
    QString file_;

    // Types each entry in turn and presses Enter; after the last one the
    // dialog must have ended, before it the entry must have been refused.
    bool AuthenticateWith(const QStringList& entries, bool cancelAtEnd) {
        // RunModal hands back what its first function returned, so 1 here means that Authenticate
        // granted access.
        return qorn_test::RunModal([] { return Authenticate(g.groupWindow) ? 1 : 0; },
                                   [&](HWND dialog) {
                                       QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)),
                                                QStringLiteral("Authenticate"));
                                       for (const QString& entry : entries) {
                                           // A refused entry is still in the control, so it is
                                           // emptied first and each entry is tried by itself.
                                           SetDlgItemText(dialog, IDC_PASSWORD, "");
                                           qorn_test::Type(dialog, IDC_PASSWORD, entry);
                                           QTest::keyClick(qorn_test::Control(dialog, IDC_PASSWORD), Qt::Key_Return);
                                           // Lets the answer to Enter be handled before the next
                                           // entry is typed or the state is checked.
                                           PumpPendingMessages();
                                       }
                                       if (cancelAtEnd) {
                                           // A refused entry stays as typed.
                                           QVERIFY(IsWindowVisible(dialog));
                                           // With no entries the index is -1, for which value()
                                           // gives an empty string: the untouched control must
                                           // then be empty.
                                           QCOMPARE(qorn_test::ControlText(dialog, IDC_PASSWORD),
                                                    entries.value(entries.size() - 1));
                                           QTest::keyClick(qorn_test::Control(dialog, IDC_PASSWORD), Qt::Key_Escape);
                                       }
                                       // Without a cancel, this wait is what proves that the last
                                       // entry was accepted.
                                       QTRY_VERIFY(qorn_test::Ended(dialog));
                                       // What was typed does not stay in the control.
                                       QCOMPARE(qorn_test::ControlText(dialog, IDC_PASSWORD), QString());
                                   }) == 1;
    }

private slots:
    void initTestCase() {
        SetResources(&ProgramResources());
        // Message boxes are recorded instead of shown, so a refusal doesn't leave a box waiting
        // for an answer.
        SetMessageBoxHook(qorn_test::RecordBox);
    }

    void init() {
        home_ = std::make_unique<qorn_test::ScopedXdgHome>();
        file_ = home_->dataHome() + "/quorlane/games.qrn";
        qorn_test::Boxes().clear();
        g_launches = 0;
    }

    void cleanup() {
        // Drops the counting function, so that it can't take the launches of a later test.
        SetLaunchShellForTesting(nullptr);
        // The window is closed before the home goes, as its group file lies in there.
        qorn_test::CloseGroupWindow();
        home_.reset();
    }

    void takesOnlyThePassword_data() {
        QTest::addColumn<QByteArray>("stored");  // "digest": a digest of "Secret"
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("cancelAtEnd");
        QTest::addColumn<int>("refusals");

        // An empty stored password is matched by the empty entry alone; the next row shows that
        // "x" is refused.
        QTest::newRow("no password, empty entry") << QByteArray() << QStringList{""} << false << 0;
        QTest::newRow("no password, any entry refused") << QByteArray() << QStringList{"x"} << true << 1;
        QTest::newRow("digest, right at once") << QByteArray("digest") << QStringList{"Secret"} << false << 0;
        QTest::newRow("digest, wrong case then right")
            << QByteArray("digest") << QStringList{"secret", "Secret"} << false << 1;
        QTest::newRow("digest, empty entry refused") << QByteArray("digest") << QStringList{""} << true << 1;
        // An empty list skips the typing loop, so Escape is the only key pressed and no refusal is
        // expected.
        QTest::newRow("digest, cancelled untried") << QByteArray("digest") << QStringList{} << true << 0;
        QTest::newRow("clear value from an old file") << QByteArray("Secret") << QStringList{"Secret"} << false << 0;
        QTest::newRow("clear value, wrong") << QByteArray("Secret") << QStringList{"Secre"} << true << 1;
    }
    void takesOnlyThePassword() {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, entries);
        QFETCH(bool, cancelAtEnd);
        QFETCH(int, refusals);
        QVERIFY(qorn_test::OpenGroupWindow(file_, "Games"));
        // The word "digest" is only a marker, replaced here by a real digest of "Secret". Other
        // values go into the record as they are, which covers passwords held in the clear.
        g.group.szPassword = stored == "digest" ? MakeStoredPassword("Secret") : stored.toStdString();
        bool granted = AuthenticateWith(entries, cancelAtEnd);
        // A failed check inside the dialog script leaves only that lambda, so the test has to stop
        // here by itself.
        QVERIFY(!QTest::currentTestFailed());
        // The rows that don't cancel end with a right entry, so access is granted exactly when
        // cancelAtEnd is false.
        QCOMPARE(granted, !cancelAtEnd);
        QStringList expected;
        // One box for each refusal: "secret" then "Secret" gives one, for the wrong case, and none
        // for the entry accepted after it.
        for (int i = 0; i < refusals; ++i)
            expected << kRefused;
        QCOMPARE(qorn_test::BoxTextsAndTypes(), expected);
    }

    // After a refusal the user just types again, by the keyboard alone: the
    // refused entry is replaced, not added to.
    void retypingAfterARefusalReplacesTheEntry() {
        QVERIFY(qorn_test::OpenGroupWindow(file_, "Games"));
        g.group.szPassword = MakeStoredPassword("Secret");
        QCOMPARE(qorn_test::RunModal([] { return Authenticate(g.groupWindow) ? 1 : 0; },
                                     [&](HWND dialog) {
                                         QWidget* edit = qorn_test::Control(dialog, IDC_PASSWORD);
                                         // Keys go straight to the control and nothing clears it
                                         // in between, unlike in AuthenticateWith, so what the
                                         // refusal does to the text and focus is put to the test.
                                         QTest::keyClicks(edit, "Secrte");
                                         QTest::keyClick(edit, Qt::Key_Return);
                                         PumpPendingMessages();
                                         QVERIFY(IsWindowVisible(dialog));
                                         QCOMPARE(qorn_test::ControlText(dialog, IDC_PASSWORD), QStringLiteral("Secrte"));
                                         QCOMPARE(QApplication::focusWidget(), edit);
                                         // If the refused text were kept, the entry would hold
                                         // both words, be refused again, and the dialog would not
                                         // end.
                                         QTest::keyClicks(edit, "Secret");
                                         QTest::keyClick(edit, Qt::Key_Return);
                                         QTRY_VERIFY(qorn_test::Ended(dialog));
                                     }),
                 1);
        QCOMPARE(qorn_test::BoxTextsAndTypes(), QStringList{kRefused});
    }

    void entryStopsAtThirtyCharacters() {
        QVERIFY(qorn_test::OpenGroupWindow(file_, "Games"));
        qorn_test::RunModal([] { return Authenticate(g.groupWindow) ? 1 : 0; },
                            [&](HWND dialog) {
                                // Types one character more than fits: of 31, the first 30 stay and
                                // the last is dropped.
                                qorn_test::Type(dialog, IDC_PASSWORD, QString(31, u'a'));
                                QCOMPARE(qorn_test::ControlText(dialog, IDC_PASSWORD), QString(30, u'a'));
                                QTest::mouseClick(qorn_test::Control(dialog, IDCANCEL), Qt::LeftButton);
                                QTRY_VERIFY(qorn_test::Ended(dialog));
                            });
    }

    void helpShowsItsTopicAndTheDialogStays() {
        QVERIFY(qorn_test::OpenGroupWindow(file_, "Games"));
        qorn_test::RunModal([] { return Authenticate(g.groupWindow) ? 1 : 0; },
                            [&](HWND dialog) {
                                qorn_test::CheckHelpTopic(dialog, "Authenticate");
                                // Cancel still has to work after the help was shown, which proves
                                // that the dialog is running.
                                QTest::mouseClick(qorn_test::Control(dialog, IDCANCEL), Qt::LeftButton);
                                QTRY_VERIFY(qorn_test::Ended(dialog));
                            });
    }

    // Launch cancelled at the password: no start, and a changed group is
    // not saved either, since the save belongs to the start.
    void launchCancelledAtThePasswordDoesNothing() {
        // Flag 2 guards launching. The file stores no password, yet the command must still ask,
        // since the flag alone decides that.
        qorn_test::WriteFile(file_, "[Group]\nuAuthority=2\nnItem=1\n0=Item0\n[Item0]\nszFilespec=/bin/true\n");
        // Taken before the window opens, so that a write at any later point shows up as a
        // difference.
        const QByteArray before = qorn_test::ReadFile(file_);
        QVERIFY(qorn_test::OpenGroupWindow(file_, "Games"));
        qorn_test::RunProgramLoop();
        SetLaunchShellForTesting(CountLaunch);
        // Marks the group as changed by hand; a save would have something to write, and the mark
        // must still be there at the end.
        g.group.modified = 1;
        bool asked = false;
        // SendMessage returns only when the command is done, so the password dialog runs inside
        // this call.
        qorn_test::RunModal([] { SendMessage(g.groupWindow, WM_COMMAND, IDM_OPEN, 0); return 0; },
                            [&](HWND dialog) {
                                asked = GetWindowTextString(dialog) == "Authenticate";
                                QTest::mouseClick(qorn_test::Control(dialog, IDCANCEL), Qt::LeftButton);
                                QTRY_VERIFY(qorn_test::Ended(dialog));
                            });
        // Without this the test would also pass if the command had done nothing at all.
        QVERIFY(asked);
        // Gives a start or save that was merely posted the chance to run before the checks below.
        qorn_test::RunProgramLoop();
        QCOMPARE(g_launches, 0);
        QCOMPARE(g.group.modified, short(1));
        QCOMPARE(qorn_test::ReadFile(file_), before);
        // Cancelling is no wrong entry, so no box may appear.
        QCOMPARE(qorn_test::BoxTextsAndTypes(), QStringList());
    }
};

QORN_TEST_MAIN(AuthenticateDialogTest)

#include "authenticate_dialog_test.moc"
