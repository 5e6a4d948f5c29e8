// qorn-shell refuses a caller in a sandbox and says so: a client started
// in a root of its own that holds /.flatpak-info, as a Flatpak's does, and
// one in a root without it, through the real server on the real bus.
#include <QtTest>

#include "tests/menu_service/shell_process.h"

namespace {

// Runs dbus-send in a new root made of the system's folders, in a mount
// namespace of its own (as bubblewrap makes a Flatpak's), with
// /.flatpak-info there when asked.
const char kInRoot[] = R"sh(set -e
root=$1; shift
for d in usr bin sbin lib lib32 lib64 libx32 etc tmp dev; do
  [ -e /$d ] || continue
  if [ -L /$d ]; then ln -sfn "$(readlink /$d)" "$root/$d"
  else mkdir -p "$root/$d"; mount --rbind /$d "$root/$d"; fi
done
[ "$FLATPAK" = 1 ] && printf '[Application]\nname=org.example.Sandboxed\n' > "$root/.flatpak-info"
exec chroot "$root" "$@"
)sh";

bool NamespacesAllowed() {
    QProcess p;
    p.start("unshare", {"--user", "--map-root-user", "--mount", "true"});
    return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

class QornShellSandboxTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;

private slots:
    void aCallerInASandboxIsRefusedAndTold_data() {
        QTest::addColumn<bool>("flatpak");
        QTest::newRow("Flatpak root") << true;
        QTest::newRow("plain root") << false;
    }
    void aCallerInASandboxIsRefusedAndTold() {
        QFETCH(bool, flatpak);
        if (!NamespacesAllowed())
            QSKIP("user and mount namespaces are not allowed here");
        qorn_test::ShellProcess shell;
        QVERIFY(shell.Start(root_.path() + "/home", root_.path() + "/share"));
        const QString newRoot = root_.path() + "/" + QTest::currentDataTag();
        QVERIFY(QDir().mkpath(newRoot));
        for (const char* method : {"Connect", "Request"}) {
            QStringList call = {"dbus-send", "--session", "--print-reply", "--dest=org.quorlane.Dde.shell",
                                "/org/quorlane/Dde", QString("org.quorlane.Dde.") + method, "string:Shell",
                                "string:AppProperties"};
            if (QByteArray(method) == "Request")
                call << "string:Groups" << "uint32:1";
            QProcess client;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("FLATPAK", flatpak ? "1" : "0");
            client.setProcessEnvironment(env);
            client.start("unshare", QStringList({"--user", "--map-root-user", "--mount", "sh", "-c", kInRoot, "sh",
                                                 newRoot}) +
                                        call);
            QVERIFY(client.waitForFinished(30000));
            const QByteArray said = client.readAllStandardOutput() + client.readAllStandardError();
            if (flatpak) {
                QVERIFY2(said.contains("org.quorlane.Dde.Error.Sandboxed"), said.constData());
                QVERIFY2(said.contains("serves no program in a sandbox"), said.constData());
            } else if (QByteArray(method) == "Connect") {
                QVERIFY2(said.contains("boolean true"), said.constData());
            } else {
                // Served, though in no conversation of its own: each
                // dbus-send is a new client.
                QVERIFY2(said.contains("org.quorlane.Dde.Error.NotProcessed"), said.constData());
            }
        }
        // The server goes on answering everyone else.
        QCOMPARE(shell.Request("Groups").left(11), QByteArray("Accessories"));
    }
};

QTEST_GUILESS_MAIN(QornShellSandboxTest)
#include "qorn_shell_sandbox_test.moc"
