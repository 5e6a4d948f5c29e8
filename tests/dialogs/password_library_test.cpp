// With libsodium unloadable (ctest puts an empty libsodium.so.23 first on
// the library path): a digest is never matched and no new password is set,
// and the box says why; a clear password from an old file still opens.
#include <QProcess>
#include <QtTest>

#include "dialogs/authenticate_dialog.h"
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

// The digest of "Secret", as a group file holds it. This process cannot
// load libsodium, so the digest probe makes it, with the library and the
// program's own code, and checks it; a refusal here is then the missing
// library's and not a digest that matches nothing anyway.
QByteArray g_digest;

// Runs the probe with the password as its one argument and returns what it prints, or an empty
// array after a warning if it fails.
QByteArray DigestOf(const QString& password) {
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child would inherit the library path that makes libsodium unloadable here. Without the
    // variable it finds the real library.
    env.remove("LD_LIBRARY_PATH");
    probe.setProcessEnvironment(env);
    probe.start(qorn_test::BinaryDir() + "/tests/support/qorn_digest_probe", {password});
    // waitForFinished is false when the probe could not start or runs past 60 seconds. A crash and
    // a nonzero exit code are tested separately, as both count as finished.
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        qWarning("digest probe: %s %s", qPrintable(probe.errorString()), probe.readAllStandardError().constData());
        return {};
    }
    // The line end of the output must go, or it would become part of the stored digest.
    return probe.readAllStandardOutput().trimmed();
}

// Builds the "text|type" form that BoxTextsAndTypes returns, for boxes with the MB_ICONHAND type.
QString Box(const char* text) { return QStringLiteral("%1|%2").arg(QLatin1String(text)).arg(MB_ICONHAND); }

}  // namespace

// The stored password is put into g.group directly, as a digest or in clear, and the real dialogs
// run against it in a process without libsodium. Comparing the two kinds shows which steps need
// the library: checking a digest and making a new one do, matching a clear value does not.
class PasswordLibraryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qorn_test::ScopedXdgHome> home_;

private slots:
    void initTestCase() {
        SetResources(&ProgramResources());
        SetMessageBoxHook(qorn_test::RecordBox);
        // If the library did load, the refusals below could not occur, so the run stops here with
        // the reason; Qt Test skips the cases when initTestCase fails.
        QVERIFY2(PasswordLibraryFailure(), "libsodium loaded: the test runs with a broken one first on the path");
        // The data functions put g_digest into their rows and run after initTestCase, so it has to
        // be filled here. The prefix check also catches the empty array of a failed probe.
        g_digest = DigestOf("Secret");
        QVERIFY2(g_digest.startsWith("$argon2id$"), g_digest.constData());
    }

    void init() {
        home_ = std::make_unique<qorn_test::ScopedXdgHome>();
        qorn_test::Boxes().clear();
        QVERIFY(qorn_test::OpenGroupWindow(home_->dataHome() + "/quorlane/games.qrn", "Games"));
    }

    void cleanup() {
        qorn_test::CloseGroupWindow();
        home_.reset();
    }

    // "Secret" is typed in both rows and is the right password in both. What differs is the stored
    // form, so the refusal of the digest comes from the library and not from a wrong entry.
    void authenticate_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("digest: refused, and why")
            << g_digest << false
            << QStringList{Box("The password cannot be checked: the password library libsodium could not be "
                               "loaded.")};
        QTest::newRow("clear value: needs no library") << QByteArray("Secret") << true << QStringList{};
    }
    void authenticate() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, granted);
        QFETCH(QStringList, boxes);
        g.group.szPassword = stored.toStdString();
        int result = qorn_test::RunModal([] { return Authenticate(g.groupWindow) ? 1 : 0; },
                                         [&](HWND dialog) {
                                             qorn_test::Type(dialog, IDC_PASSWORD, "Secret");
                                             QTest::keyClick(qorn_test::Control(dialog, IDC_PASSWORD), Qt::Key_Return);
                                             PumpPendingMessages();
                                             // After a refusal the dialog is still up and Escape
                                             // ends it; when access is granted, Return has already
                                             // done so.
                                             if (!granted) {
                                                 QVERIFY(IsWindowVisible(dialog));
                                                 QTest::keyClick(qorn_test::Control(dialog, IDC_PASSWORD),
                                                                 Qt::Key_Escape);
                                             }
                                             QTRY_VERIFY(qorn_test::Ended(dialog));
                                         });
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(result, granted ? 1 : 0);
        QCOMPARE(qorn_test::BoxTextsAndTypes(), boxes);
    }

    // The first row has no old password to check, so it gets as far as making the new digest and
    // fails there. The second stops earlier, at the old digest, and its box names the old password
    // instead.
    void changePassword_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no digest for the new one")
            << QByteArray() << "" << "The new password cannot be set: the password library libsodium could not be loaded.";
        QTest::newRow("old digest unchecked")
            << g_digest << "Secret"
            << "The old password cannot be checked: the password library libsodium could not be loaded.";
    }
    void changePassword() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, old);
        QFETCH(QString, refusal);
        g.group.szPassword = stored.toStdString();
        int result = qorn_test::RunModal([] { return ChangePassword(g.groupWindow) ? 1 : 0; },
                                         [&](HWND dialog) {
                                             qorn_test::Type(dialog, IDC_OLDPASSWORD, old);
                                             qorn_test::Type(dialog, IDC_NEWPASSWORD, "Other");
                                             qorn_test::Type(dialog, IDC_PASSWORD, "Other");
                                             QTest::mouseClick(qorn_test::Control(dialog, IDOK), Qt::LeftButton);
                                             PumpPendingMessages();
                                             // Both rows are refused, so the dialog must still be
                                             // open and Cancel is needed to leave the loop.
                                             QVERIFY(IsWindowVisible(dialog));
                                             QTest::mouseClick(qorn_test::Control(dialog, IDCANCEL), Qt::LeftButton);
                                             QTRY_VERIFY(qorn_test::Ended(dialog));
                                         });
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(result, 0);
        // The protection stays as it was: neither dropped nor replaced.
        QCOMPARE(QByteArray::fromStdString(g.group.szPassword), stored);
        // The Latin-1 copy is a temporary that lives until the end of this statement; Box has
        // built its own string from it by then.
        QCOMPARE(qorn_test::BoxTextsAndTypes(), QStringList{Box(refusal.toLatin1().constData())});
    }

    // A group file from before digests: its clear password cannot be turned
    // into a digest, so the close leaves it as it was and says so.
    void closeKeepsAClearPasswordAndSaysWhy() {
        // The window opened by init is closed before the file is replaced, so that its close
        // cannot write over the text below. WriteOnly truncates, leaving just these lines. The
        // boxes are then cleared so that only those of the second opening and close count.
        qorn_test::CloseGroupWindow();
        const QString path = home_->dataHome() + "/quorlane/games.qrn";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Group]\nszDesc=Games\nszPassword=Secret\nnItem=0\n");
        file.close();
        qorn_test::Boxes().clear();
        QVERIFY(qorn_test::OpenGroupWindow(path, "Games"));
        g.group.uAuthority = 1;  // a change of its own, so the close writes the group
        qorn_test::CloseGroupWindow();
        const QStringList boxes = qorn_test::BoxTextsAndTypes();
        // One box is expected for the whole opening and close, and the size check also guards the
        // indexing below.
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith("The password of the group Games stays in " + path + " as it was typed"),
                 qPrintable(boxes[0]));
        // The box ends with the library's failure and, after the bar, its type: an exclamation,
        // where the refusals in the dialogs use MB_ICONHAND.
        QVERIFY2(boxes[0].endsWith(QStringLiteral("the password library libsodium could not be loaded.|%1")
                                       .arg(MB_ICONEXCLAMATION)),
                 qPrintable(boxes[0]));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // The two lines belong together. uAuthority=1 was not in the text written above, so
        // finding it proves that the close rewrote the file; the clear password was thus written
        // again and is not just left over from a save that did not happen.
        QVERIFY2(written.contains("szPassword=Secret\n"), written.constData());
        QVERIFY2(written.contains("uAuthority=1\n"), written.constData());
    }
};

QORN_TEST_MAIN(PasswordLibraryTest)
#include "password_library_test.moc"
