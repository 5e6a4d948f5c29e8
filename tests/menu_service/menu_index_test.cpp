// The menu's index through the real qorn-shell on the real bus: no file of
// the applications folders can hold it up or send it round in circles, it
// answers while it reads, and it follows the folders as they change.
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/menu_service/shell_process.h"

namespace {

QByteArray Entry(const QByteArray& name, const QByteArray& categories = "Game;") {
    return "[Desktop Entry]\nType=Application\nExec=true\nName=" + name + "\nCategories=" + categories + "\n";
}

// The names in a group's reply, sorted (the reply keeps the folders'
// order).
QStringList Names(const QByteArray& reply) {
    QStringList names;
    const QList<QByteArray> lines = reply.split('\n');
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith('"'))
            names << QString::fromUtf8(lines[i].mid(1, lines[i].indexOf('"', 1) - 1));
    names.sort();
    return names;
}

}  // namespace

class MenuIndexTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    int next_ = 0;

    // A fresh data home and system folder for each case.
    QString Case() { return root_.path() + "/" + QString::number(next_++); }

private slots:
    void initTestCase() { QVERIFY(root_.isValid()); }

    // Each row puts something hostile in the user's applications folder,
    // beside an entry the menu shows; the server lists that entry and goes
    // on answering.
    void nothingInTheFoldersHoldsItUp_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("games");
        QTest::newRow("FIFO named *.desktop") << "fifo" << QStringList{"Good"};
        QTest::newRow("link to a FIFO") << "fifo-link" << QStringList{"Good"};
        QTest::newRow("link to a device") << "device" << QStringList{"Good"};
        QTest::newRow("folder links in a circle") << "folder-loop" << QStringList{"Good", "Inner"};
        QTest::newRow("entry links in a circle") << "link-loop" << QStringList{"Good"};
        QTest::newRow("folders too deep") << "deep" << QStringList{"Good"};
        QTest::newRow("an entry of 8 GiB") << "huge" << QStringList{"Good"};
    }
    void nothingInTheFoldersHoldsItUp() {
        QFETCH(QString, what);
        QFETCH(QStringList, games);
        const QString home = Case();
        const QString apps = home + "/applications";
        qorn_test::WriteFile(apps + "/good.desktop", Entry("Good"));
        const QByteArray a = QFile::encodeName(apps);
        if (what == "fifo") {
            QCOMPARE(mkfifo(a + "/evil.desktop", 0644), 0);
        } else if (what == "fifo-link") {
            QCOMPARE(mkfifo(a + "/pipe", 0644), 0);
            QCOMPARE(symlink(a + "/pipe", a + "/evil.desktop"), 0);
        } else if (what == "device") {
            QCOMPARE(symlink("/dev/zero", a + "/evil.desktop"), 0);
        } else if (what == "folder-loop") {
            // Two ways back at each level: without a bound the walk would
            // branch for ever.
            qorn_test::WriteFile(apps + "/sub/inner.desktop", Entry("Inner"));
            QCOMPARE(symlink("..", a + "/sub/up"), 0);
            QCOMPARE(symlink(".", a + "/sub/self"), 0);
            QCOMPARE(symlink(".", a + "/here"), 0);
        } else if (what == "link-loop") {
            QCOMPARE(symlink(a + "/b.desktop", a + "/a.desktop"), 0);
            QCOMPARE(symlink(a + "/a.desktop", a + "/b.desktop"), 0);
        } else if (what == "deep") {
            QString dir = apps;
            for (int i = 0; i < 40; ++i)
                dir += "/d";
            qorn_test::WriteFile(dir + "/deep.desktop", Entry("Deep"));
        } else if (what == "huge") {
            // Sparse: it costs the disk nothing, and a reader that took it
            // whole would hold 8 GiB.
            QFile huge(qorn_test::WriteFile(apps + "/huge.desktop", Entry("Huge")));
            QVERIFY(huge.open(QIODevice::ReadWrite));
            QVERIFY(huge.resize(qint64(8) << 30));
        }
        qorn_test::ShellProcess shell;
        QVERIFY(shell.Start(home, Case()));
        const QByteArray reply = shell.Request("Games");
        QCOMPARE(Names(reply), games);
        QCOMPARE(shell.Request("Groups").left(11), QByteArray("Accessories"));
        QCOMPARE(Names(shell.Request("Games")), games);
    }

    // With 20,000 entries the first read takes a while: every other call is
    // answered meanwhile, and so is every call while a change is read.
    void answersWhileItReads() {
        const QString system = Case();
        const int kEntries = 20000;
        for (int i = 0; i < kEntries; ++i)
            qorn_test::WriteFile(QString("%1/applications/app-%2.desktop").arg(system).arg(i),
                                 Entry("App " + QByteArray::number(i), i % 10 == 0 ? "Game;" : "Utility;"));
        qorn_test::ShellProcess shell;
        QVERIFY(shell.Start(Case(), system));
        int asked = 0;
        QByteArray games;
        // Until the group is listed, which needs the read; not a time.
        while (Names(games).size() != kEntries / 10) {
            QCOMPARE(shell.Request("Groups").left(11), QByteArray("Accessories"));
            games = shell.Request("Games");
            QVERIFY2(++asked < 200, games.left(40).constData());
        }

        qorn_test::WriteFile(system + "/applications/app-0.desktop", Entry("Renamed", "Game;"));
        qorn_test::WriteFile(system + "/applications/app-new.desktop", Entry("Newcomer", "Game;"));
        asked = 0;
        for (;;) {
            QCOMPARE(shell.Request("Groups").left(11), QByteArray("Accessories"));
            const QStringList names = Names(shell.Request("Games"));
            if (names.contains("Renamed") && names.contains("Newcomer")) {
                QCOMPARE(names.size(), kEntries / 10 + 1);
                QVERIFY(!names.contains("App 0"));
                break;
            }
            QVERIFY(++asked < 200);
            QTest::qWait(50);
        }
    }

    // The index is kept between calls and follows the folders: an entry
    // written in place, one added and one removed by another program, and
    // the user's folder appearing where there was none.
    void followsTheFolders() {
        const QString home = Case();
        const QString system = Case();
        qorn_test::WriteFile(system + "/applications/kept.desktop", Entry("Kept"));
        qorn_test::WriteFile(system + "/applications/gone.desktop", Entry("Gone"));
        qorn_test::ShellProcess shell;
        QVERIFY(shell.Start(home, system));
        QCOMPARE(Names(shell.Request("Games")), QStringList({"Gone", "Kept"}));
        {
            // Written in place, as `>>` or an editor without a rename does.
            QFile f(system + "/applications/kept.desktop");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Entry("Kept Renamed"));
        }
        QVERIFY(QFile::remove(system + "/applications/gone.desktop"));
        qorn_test::WriteFile(system + "/applications/added.desktop", Entry("Added"));
        QTRY_COMPARE_WITH_TIMEOUT(Names(shell.Request("Games")), QStringList({"Added", "Kept Renamed"}), 20000);

        // The user's own folder did not exist when qorn-shell started.
        qorn_test::WriteFile(home + "/applications/mine.desktop", Entry("Mine"));
        QTRY_VERIFY_WITH_TIMEOUT(Names(shell.Request("Games")).contains("Mine"), 20000);
    }
};

QTEST_GUILESS_MAIN(MenuIndexTest)
#include "menu_index_test.moc"
