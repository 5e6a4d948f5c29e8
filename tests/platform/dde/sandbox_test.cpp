// The rules that tell a process in a sandbox, on real folders and on the
// cgroup files the kernel writes for processes of each kind.
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/dde/dde.h"
#include "platform/dde/sandbox.h"

using platform::dde::Sandbox;

// Three checks are tried here: one on cgroup text, one on a root folder and one on a process id.
// Sandbox is made known to Qt's meta types so that it can be a column of a test table. A function
// ending in _data fills the table, and Qt Test then runs its namesake once for each row. The
// Flatpak rows share one temporary folder, each with a subfolder named after its tag, so the tags
// must stay distinct.
Q_DECLARE_METATYPE(Sandbox)

class SandboxTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // The rows that count have a path component starting with "snap." and ending in .scope or
    // .service, on the unified line (0::) or the name=systemd line. The false rows each lack a
    // part of that: the prefix, the ending, the right controller, or the shape of a cgroup line.
    void cgroupOfASnap_data() {
        QTest::addColumn<QByteArray>("cgroup");
        QTest::addColumn<bool>("snap");
        QTest::newRow("a snap's scope, unified")
            << QByteArray("0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
                          "snap.firefox.firefox-5f1c.scope\n")
            << true;
        // One matching line is enough: the unified line after it names only the root.
        QTest::newRow("a snap's service under systemd's name")
            << QByteArray("12:pids:/user.slice\n1:name=systemd:/system.slice/snap.lxd.daemon.service\n0::/\n")
            << true;
        QTest::newRow("below a snap's scope") << QByteArray("0::/app.slice/snap.code.code-1.scope/child\n") << true;
        QTest::newRow("a desktop session")
            << QByteArray("0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
                          "app-gnome-org.gnome.Terminal-4242.scope\n")
            << false;
        QTest::newRow("snap in another controller only") << QByteArray("4:memory:/snap.x.y.scope\n0::/\n") << false;
        QTest::newRow("a name that only begins like one") << QByteArray("0::/snap.notes.txt\n") << false;
        QTest::newRow("a container's root") << QByteArray("0::/\n") << false;
        QTest::newRow("garbage") << QByteArray("snap.a.b.scope\n::\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void cgroupOfASnap() {
        QFETCH(QByteArray, cgroup);
        QFETCH(bool, snap);
        // The size is passed along, so the empty row is a view of length zero and the text needs
        // no terminator.
        QCOMPARE(platform::dde::CgroupNamesSnap(std::string_view(cgroup.constData(), cgroup.size())), snap);
    }

    void rootOfAFlatpak_data() {
        QTest::addColumn<QString>("make");  // what .flatpak-info is in the root
        QTest::addColumn<Sandbox>("sandbox");
        QTest::newRow("a file") << "file" << Sandbox::kFlatpak;
        // Only looked at: opening a FIFO would wait for a writer.
        QTest::newRow("a FIFO") << "fifo" << Sandbox::kFlatpak;
        // Following the link would find nothing, so this row passes only if the entry itself is
        // looked at.
        QTest::newRow("a dangling link") << "link" << Sandbox::kFlatpak;
        QTest::newRow("nothing") << "" << Sandbox::kNone;
        // A root that cannot be looked at gives no evidence either way, hence unknown and not
        // none.
        QTest::newRow("no root at all") << "gone" << Sandbox::kUnknown;
    }
    void rootOfAFlatpak() {
        QFETCH(QString, make);
        QFETCH(Sandbox, sandbox);
        const QString root = dir_.path() + "/" + QTest::currentDataTag();
        if (make != "gone")
            QVERIFY(QDir().mkpath(root));
        const QByteArray info = QFile::encodeName(root + "/.flatpak-info");
        if (make == "file")
            QVERIFY(QFile(root + "/.flatpak-info").open(QIODevice::WriteOnly));
        if (make == "fifo")
            QCOMPARE(mkfifo(info.constData(), 0600), 0);
        if (make == "link")
            QCOMPARE(symlink("/nonexistent", info.constData()), 0);
        QCOMPARE(platform::dde::SandboxOfRoot(root.toStdString()), sandbox);
    }

    void processes() {
        // This expects the test itself to run outside any sandbox; started inside one, it fails.
        QCOMPARE(platform::dde::SandboxOf(getpid()), Sandbox::kNone);
        QVERIFY(!platform::ProcessRunsInSandbox());
        // A process that has ended cannot be told apart from one in a
        // sandbox, and counts as neither.
        QProcess done;
        done.start("true", {});
        QVERIFY(done.waitForFinished());
        QCOMPARE(platform::dde::SandboxOf(static_cast<pid_t>(done.processId())), Sandbox::kUnknown);
        QCOMPARE(platform::dde::SandboxOf(0), Sandbox::kUnknown);
    }
};

QTEST_GUILESS_MAIN(SandboxTest)
#include "sandbox_test.moc"
