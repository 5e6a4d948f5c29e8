// "Authentication Password" through the real dialog loop: the old password
// first, then New and Verify alike; what stays after each refusal.
#include <QtTest>

#include <QLineEdit>

#include "dialogs/password_dialog.h"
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

// The order is that of the "typed" column, old, new, verify, so one index serves both lists.
// IDC_PASSWORD is the verify entry in this dialog.
constexpr int kEntries[] = {IDC_OLDPASSWORD, IDC_NEWPASSWORD, IDC_PASSWORD};

}  // namespace

// Each case opens a real group window in its own XDG home, puts a password straight into g.group,
// and runs ChangePassword with a script that plays the user. The script checks what the open
// dialog shows; the code after RunModal checks the result, the recorded boxes and the password
// left in the group.
class PasswordDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qorn_test::ScopedXdgHome> home_;

private slots:
    // Resources and the message box hook are set once for the process. With the hook in place a
    // refusal is recorded in Boxes() for the cases to compare.
    void initTestCase() {
        SetResources(&ProgramResources());
        SetMessageBoxHook(qorn_test::RecordBox);
    }

    void init() {
        // The home comes first because the group's path is built from it, and the box list is
        // emptied so that a case counts its own boxes alone.
        home_ = std::make_unique<qorn_test::ScopedXdgHome>();
        qorn_test::Boxes().clear();
        QVERIFY(qorn_test::OpenGroupWindow(home_->dataHome() + "/quorlane/games.qrn", "Games"));
    }

    // The window closes while the home still exists, since closing can write the group file that
    // lies in it.
    void cleanup() {
        qorn_test::CloseGroupWindow();
        home_.reset();
    }

    void changesOnlyWithTheOldPasswordAndAMatchingVerify_data() {
        QTest::addColumn<QString>("current");  // the group's password; "" for none
        QTest::addColumn<QStringList>("typed");  // old, new, verify
        QTest::addColumn<QString>("refusal");   // "" when OK closes
        QTest::addColumn<QString>("afterwards");  // the password that verifies at the end

        QTest::newRow("first password") << "" << QStringList{"", "Secret", "Secret"} << "" << "Secret";
        QTest::newRow("changed") << "Secret" << QStringList{"Secret", "Other", "Other"} << "" << "Other";
        QTest::newRow("emptied: no password") << "Secret" << QStringList{"Secret", "", ""} << "" << "";
        // "secret" differs from "Secret" in case alone, so this row also shows that the old
        // password is compared with case.
        QTest::newRow("old wrong") << "Secret" << QStringList{"secret", "Other", "Other"}
                                   << "Old password incorrect" << "Secret";
        QTest::newRow("old missing") << "Secret" << QStringList{"", "Other", "Other"} << "Old password incorrect"
                                     << "Secret";
        QTest::newRow("verify differs") << "Secret" << QStringList{"Secret", "Other", "other"}
                                        << "New password incorrect" << "Secret";
        // "x" is not the old password and "Other" differs from "Else". A single box about the old
        // password is expected, so the old one is checked first and the new pair is not reported
        // as well.
        QTest::newRow("both wrong: the old one is told") << "Secret" << QStringList{"x", "Other", "Else"}
                                                         << "Old password incorrect" << "Secret";
    }
    void changesOnlyWithTheOldPasswordAndAMatchingVerify() {
        QFETCH(QString, current);
        QFETCH(QStringList, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, afterwards);
        // The current password goes in as the program would store it, and "before" keeps that
        // exact string. A refusal must leave it identical, not merely still matching the same
        // password.
        g.group.szPassword = MakeStoredPassword(current.toStdString());
        const std::string before = g.group.szPassword;

        int result = qorn_test::RunModal([] { return ChangePassword(g.groupWindow) ? 1 : 0; },
                                         [&](HWND dialog) {
                                             QCOMPARE(QString::fromStdString(GetWindowTextString(dialog)),
                                                      QStringLiteral("Authentication Password"));
                                             for (int i = 0; i < 3; ++i)
                                                 qorn_test::Type(dialog, kEntries[i], typed[i]);
                                             QTest::mouseClick(qorn_test::Control(dialog, IDOK), Qt::LeftButton);
                                             PumpPendingMessages();
                                             // A refused dialog stays open, so the script has to
                                             // cancel it itself; otherwise the modal loop would
                                             // not end and RunModal would not return.
                                             if (!refusal.isEmpty()) {
                                                 QVERIFY(IsWindowVisible(dialog));
                                                 QCOMPARE(g.group.szPassword, before);
                                                 // The entry at fault is selected, to be typed again.
                                                 const int at = refusal.startsWith("Old") ? 0 : 1;
                                                 // The focus is on the old entry for an "Old..."
                                                 // refusal and on New, not Verify, when the two
                                                 // differ. With "Other" and "other" typed, New is
                                                 // focused with its 5 characters selected; in the
                                                 // "old missing" row the expected selection is 0
                                                 // long.
                                                 auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                                                 QCOMPARE(edit, qorn_test::Control(dialog, kEntries[at]));
                                                 QCOMPARE(edit->selectionLength(), typed[at].size());
                                                 QTest::mouseClick(qorn_test::Control(dialog, IDCANCEL), Qt::LeftButton);
                                             }
                                             // The entries are read after the dialog has ended, by
                                             // OK or by Cancel: no typed password may stay behind
                                             // in a control.
                                             QTRY_VERIFY(qorn_test::Ended(dialog));
                                             for (int id : kEntries)
                                                 QCOMPARE(qorn_test::ControlText(dialog, id), QString());
                                         });
        // A QCOMPARE that fails inside the script returns from the lambda alone, so the failure is
        // picked up here before the test goes on.
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(result, refusal.isEmpty() ? 1 : 0);
        QCOMPARE(qorn_test::BoxTextsAndTypes(), refusal.isEmpty()
                                           ? QStringList()
                                           : QStringList{QStringLiteral("%1|%2").arg(refusal).arg(MB_ICONHAND)});
        // In the "emptied" row this asks that the empty password verifies, which is how a group
        // without a password behaves.
        QVERIFY(VerifyPassword(afterwards.toStdString(), g.group.szPassword));
        // A new password is held as its digest only.
        if (!afterwards.isEmpty() && refusal.isEmpty()) {
            // The passwords typed here have 5 or 6 letters, so a stored value of more than 30
            // bytes cannot be the clear text. The next two checks rule out the clear text inside a
            // longer value and an unchanged one.
            QVERIFY(g.group.szPassword.size() > 30);
            QVERIFY(g.group.szPassword.find(afterwards.toStdString()) == std::string::npos);
            QVERIFY(g.group.szPassword != before);
        }
    }

    void cancelChangesNothing() {
        // The value is stored in clear, and the entries below would be accepted by OK. Escape is
        // therefore the one reason for no change, and the comparison at the end would also notice
        // the clear value being turned into a digest.
        g.group.szPassword = "Secret";
        int result = qorn_test::RunModal([] { return ChangePassword(g.groupWindow) ? 1 : 0; },
                                         [&](HWND dialog) {
                                             qorn_test::Type(dialog, IDC_OLDPASSWORD, "Secret");
                                             qorn_test::Type(dialog, IDC_NEWPASSWORD, "Other");
                                             qorn_test::Type(dialog, IDC_PASSWORD, "Other");
                                             QTest::keyClick(qorn_test::Control(dialog, IDC_PASSWORD), Qt::Key_Escape);
                                             QTRY_VERIFY(qorn_test::Ended(dialog));
                                             for (int id : kEntries)
                                                 QCOMPARE(qorn_test::ControlText(dialog, id), QString());
                                         });
        QCOMPARE(result, 0);
        QCOMPARE(g.group.szPassword, std::string("Secret"));
    }

    void entriesStopAtThirtyCharactersAndHelpShowsItsTopic() {
        qorn_test::RunModal([] { return ChangePassword(g.groupWindow) ? 1 : 0; },
                            [&](HWND dialog) {
                                for (int id : kEntries) {
                                    // 31 letters are typed and 30 must remain, in each of the
                                    // three entries. The help check follows while the dialog is
                                    // still open, and Cancel then ends the loop.
                                    qorn_test::Type(dialog, id, QString(31, u'a'));
                                    QCOMPARE(qorn_test::ControlText(dialog, id), QString(30, u'a'));
                                }
                                qorn_test::CheckHelpTopic(dialog, "Authentication Password");
                                QTest::mouseClick(qorn_test::Control(dialog, IDCANCEL), Qt::LeftButton);
                                QTRY_VERIFY(qorn_test::Ended(dialog));
                            });
    }
};

QORN_TEST_MAIN(PasswordDialogTest)

#include "password_dialog_test.moc"
