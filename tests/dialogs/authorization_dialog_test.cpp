// Options > Authorization through the group window and the real dialog
// loop: when the password is asked first, what the check boxes show and
// give, the password changed on the way, and what reaches the group file.
#include <QtTest>

#include "dialogs/authorization_dialog.h"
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

constexpr int kBoxes[] = {IDC_AUTH_CREATION, IDC_AUTH_LAUNCH, IDC_AUTH_DELETION, IDC_AUTH_PROPERTY};

// A step of a script inside the dialogs that the command opens, innermost
// last: which dialog must be running, and what is done there.
struct Step {
    QString caption;
    std::function<void(HWND)> act;
};

}  // namespace

class AuthorizationDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qorn_test::ScopedXdgHome> home_;
    QString file_;

    void Open(const QByteArray& group) {
        if (!group.isEmpty())
            qorn_test::WriteFile(file_, group);
        QVERIFY(qorn_test::OpenGroupWindow(file_, "Games"));
        qorn_test::RunProgramLoop();
    }

    // Sends Options > Authorization to the group window and plays the
    // steps in the dialogs as they come up; returns how many were played.
    // A step waits for its dialog without blocking the loop, since the next
    // dialog opens from inside the handling of the one before.
    int RunCommand(const QList<Step>& steps) {
        QObject scope;
        int next = 0;
        std::function<void(int)> play = [&](int triesLeft) {
            HWND dialog = qorn_test::RunningDialog();
            bool shown = dialog && IsWindowVisible(dialog);
            bool expected = next < steps.size() && shown &&
                            GetWindowTextString(dialog) == steps[next].caption.toStdString();
            if (expected) {
                steps[next++].act(dialog);
                if (QTest::currentTestFailed() && IsWindow(dialog))
                    EndDialog(dialog, -2);
                triesLeft = 300;
            } else if (shown && --triesLeft <= 0) {
                // A dialog that no step expects: end it, or the command
                // never returns.
                EndDialog(dialog, -2);
                QTest::qFail("an unexpected dialog stayed open", __FILE__, __LINE__);
                triesLeft = 300;
            }
            // Until the command returns, which drops this timer with scope.
            QTimer::singleShot(10, &scope, [&, triesLeft] { play(triesLeft); });
        };
        QTimer::singleShot(0, &scope, [&] { play(300); });
        SendMessage(g.groupWindow, WM_COMMAND, IDM_AUTHORIZATION, 0);
        return next;
    }

    static Step Password(const QString& entry) {
        return {"Authenticate", [entry](HWND d) {
                    qorn_test::Type(d, IDC_PASSWORD, entry);
                    QTest::mouseClick(qorn_test::Control(d, IDOK), Qt::LeftButton);
                }};
    }
    static Step Press(const QString& caption, int id) {
        return {caption, [id](HWND d) { QTest::mouseClick(qorn_test::Control(d, id), Qt::LeftButton); }};
    }

private slots:
    void initTestCase() {
        SetResources(&ProgramResources());
        SetMessageBoxHook(qorn_test::RecordBox);
    }

    void init() {
        home_ = std::make_unique<qorn_test::ScopedXdgHome>();
        file_ = home_->dataHome() + "/quorlane/games.qrn";
        qorn_test::Boxes().clear();
    }

    void cleanup() {
        qorn_test::CloseGroupWindow();
        home_.reset();
    }

    // The check box with the focus shows a focus frame from the moment the
    // dialog opens, and the frame moves with Tab: each box looks otherwise
    // with the focus than without.
    void theFocusShowsOnTheCheckBoxes() {
        Open("");
        QImage creationFocused, launchUnfocused;
        const int played = RunCommand({{"Authorization", [&](HWND d) {
            QVERIFY(QTest::qWaitForWindowExposed(detail::WidgetOf(d)));
            QCOMPARE(GetFocus(), GetDlgItem(d, IDC_AUTH_CREATION));
            creationFocused = qorn_test::Control(d, IDC_AUTH_CREATION)->grab().toImage();
            launchUnfocused = qorn_test::Control(d, IDC_AUTH_LAUNCH)->grab().toImage();
            qorn_test::Key(Qt::Key_Tab);
            QCOMPARE(GetFocus(), GetDlgItem(d, IDC_AUTH_LAUNCH));
            QVERIFY(qorn_test::Control(d, IDC_AUTH_CREATION)->grab().toImage() != creationFocused);
            QVERIFY(qorn_test::Control(d, IDC_AUTH_LAUNCH)->grab().toImage() != launchUnfocused);
            qorn_test::Key(Qt::Key_Escape);
        }}});
        QCOMPARE(played, 1);
    }

    // Alt+P opens the password dialog from its button, which takes the
    // focus: when that dialog ends, the focus is back on the button, so
    // Space presses it again instead of toggling Creation.
    void aDialogOpenedByItsMnemonicGivesTheFocusBackToItsButton() {
        Open("");
        auto focusOnPassword = [](HWND d) {
            QCOMPARE(GetFocus(), GetDlgItem(d, IDC_PASSWORD));
            QCOMPARE(QApplication::focusWidget(), qorn_test::Control(d, IDC_PASSWORD));
            QCOMPARE(SendDlgItemMessage(d, IDC_AUTH_CREATION, BM_GETCHECK, 0, 0), LRESULT(BST_UNCHECKED));
        };
        const Step cancel{"Authentication Password", [](HWND) { qorn_test::Key(Qt::Key_Escape); }};
        const int played = RunCommand({{"Authorization",
                                        [](HWND d) {
                                            QVERIFY(QTest::qWaitForWindowExposed(detail::WidgetOf(d)));
                                            // Not pumped here: the dialog opens in this one's loop.
                                            QTest::keyClick(detail::WidgetOf(GetFocus()), Qt::Key_P, Qt::AltModifier);
                                        }},
                                       cancel,
                                       {"Authorization",
                                        [&](HWND d) {
                                            focusOnPassword(d);
                                            QTest::keyClick(detail::WidgetOf(GetFocus()), Qt::Key_Space);
                                        }},
                                       cancel,
                                       {"Authorization", [&](HWND d) {
                                            focusOnPassword(d);
                                            qorn_test::Key(Qt::Key_Escape);
                                        }}});
        QCOMPARE(played, 5);
    }

    // Any set bit asks, also one that guards nothing; OK gives the four
    // boxes and drops every other bit.
    void asksWhileAnyBitIsSetAndOkKeepsTheFourBoxes_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<int>("flags");  // after OK unchanged
        QTest::newRow("0: no password asked") << "0" << false << 0;
        QTest::newRow("creation and deletion") << "5" << true << 5;
        QTest::newRow("all four") << "F" << true << 15;
        QTest::newRow("an unknown bit only") << "10" << true << 0;
        QTest::newRow("launch and unknown bits") << "F2" << true << 2;
    }
    void asksWhileAnyBitIsSetAndOkKeepsTheFourBoxes() {
        QFETCH(QString, stored);
        QFETCH(bool, asks);
        QFETCH(int, flags);
        Open("[Group]\nuAuthority=" + stored.toLatin1() + "\n");
        QList<Step> steps;
        if (asks)
            steps << Password("");
        steps << Step{"Authorization", [&](HWND d) {
                          for (int i = 0; i < 4; ++i)
                              QCOMPARE(IsDlgButtonChecked(d, kBoxes[i]) == BST_CHECKED, bool(flags & (1 << i)));
                          QTest::mouseClick(qorn_test::Control(d, IDOK), Qt::LeftButton);
                      }};
        QCOMPARE(RunCommand(steps), int(steps.size()));
        QCOMPARE(int(g.group.uAuthority), flags);
        QCOMPARE(g.group.modified, short(1));
    }

    void boxesGiveTheirBitsAndCancelKeepsTheFlags_data() {
        QTest::addColumn<QList<int>>("clicked");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("flags");
        QTest::newRow("launch and property") << QList<int>{IDC_AUTH_LAUNCH, IDC_AUTH_PROPERTY} << IDOK << 10;
        QTest::newRow("all") << QList<int>{kBoxes[0], kBoxes[1], kBoxes[2], kBoxes[3]} << IDOK << 15;
        QTest::newRow("none") << QList<int>{} << IDOK << 0;
        QTest::newRow("cancelled") << QList<int>{IDC_AUTH_LAUNCH} << IDCANCEL << 0;
    }
    void boxesGiveTheirBitsAndCancelKeepsTheFlags() {
        QFETCH(QList<int>, clicked);
        QFETCH(int, button);
        QFETCH(int, flags);
        Open({});
        RunCommand({Step{"Authorization", [&](HWND d) {
                             for (int id : clicked)
                                 QTest::mouseClick(qorn_test::Control(d, id), Qt::LeftButton);
                             QTest::mouseClick(qorn_test::Control(d, button), Qt::LeftButton);
                         }}});
        QCOMPARE(int(g.group.uAuthority), flags);
        // Cancel marks the group too: a password changed on the way must
        // reach the file.
        QCOMPARE(g.group.modified, short(1));
    }

    void authenticateCancelledShowsNothingAndChangesNothing() {
        Open("[Group]\nuAuthority=2\n");
        g.group.szPassword = MakeStoredPassword("Secret");
        const std::string password = g.group.szPassword;
        QCOMPARE(RunCommand({Press("Authenticate", IDCANCEL)}), 1);
        // No Authorization dialog came up after it.
        QVERIFY(!qorn_test::RunningDialog());
        QCOMPARE(int(g.group.uAuthority), 2);
        QCOMPARE(g.group.szPassword, password);
        QCOMPARE(g.group.modified, short(0));
    }

    // A password changed through "&Password..." stays changed when the
    // Authorization dialog is then cancelled, and both survive a restart
    // in the file as a digest only.
    void passwordChangedThenCancelledSurvivesARestart() {
        Open("[Group]\nuAuthority=4\n");
        QCOMPARE(RunCommand({Password(""), Press("Authorization", IDC_PASSWORD),
                             Step{"Authentication Password",
                                  [](HWND d) {
                                      qorn_test::Type(d, IDC_NEWPASSWORD, "Tr0ub4dor");
                                      qorn_test::Type(d, IDC_PASSWORD, "Tr0ub4dor");
                                      QTest::mouseClick(qorn_test::Control(d, IDOK), Qt::LeftButton);
                                  }},
                             Press("Authorization", IDCANCEL)}),
                 4);
        QVERIFY(VerifyPassword("Tr0ub4dor", g.group.szPassword));
        QCOMPARE(int(g.group.uAuthority), 4);
        QCOMPARE(g.group.modified, short(1));

        qorn_test::CloseGroupWindow();
        const QByteArray written = qorn_test::ReadFile(file_);
        QVERIFY2(written.contains("uAuthority=4"), written.constData());
        QVERIFY2(written.contains("szPassword=$argon2id$"), written.constData());
        QVERIFY(!written.contains("Tr0ub4dor"));

        Open({});
        QCOMPARE(int(g.group.uAuthority), 4);
        QCOMPARE(RunCommand({Password("wrong"), Press("Authenticate", IDCANCEL)}), 2);
        QCOMPARE(qorn_test::BoxTextsAndTypes(), QStringList{QStringLiteral("Password incorrect|%1").arg(MB_ICONHAND)});
        QCOMPARE(RunCommand({Password("Tr0ub4dor"), Press("Authorization", IDCANCEL)}), 2);
    }

    void helpShowsItsTopicAndTheDialogStays() {
        Open({});
        RunCommand({Step{"Authorization", [](HWND d) {
                             qorn_test::CheckHelpTopic(d, "Authorization");
                             QTest::mouseClick(qorn_test::Control(d, IDCANCEL), Qt::LeftButton);
                         }}});
    }
};

QORN_TEST_MAIN(AuthorizationDialogTest)

#include "authorization_dialog_test.moc"
