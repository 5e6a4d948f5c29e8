// Turning a group argument into a group file and a group name, with the
// program placed in D:\APPS (Windows-style paths) and in the group home.
#include <QtTest>

#include <cstring>

#include "platform/shell/shell.h"
#include "shell/group_state.h"
#include "shell/resolve_group.h"
#include "tests/support/test_env.h"

using namespace qorn;

class ResolveGroupTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { platform::SetModuleFileNameForTesting(nullptr); }

    void windowsPaths_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");        // as ResolveGroupArgument gives it
        QTest::addColumn<QString>("normalised");  // as start-up shows it

        QTest::newRow("bare name") << "games" << "D:\\APPS\\games.qrn" << "games" << "Games";
        QTest::newRow("extension replaced") << "E:\\GROUPS\\WORK.TXT" << "E:\\GROUPS\\WORK.qrn" << "WORK" << "Work";
        QTest::newRow("lone trailing dot stays") << "WORK." << "D:\\APPS\\WORK." << "WORK" << "Work";
        QTest::newRow("directory without drive") << "\\GROUPS\\WORK" << "\\GROUPS\\WORK.qrn" << "WORK" << "Work";
        QTest::newRow("drive without directory") << "C:WORK" << "C:WORK.qrn" << "WORK" << "Work";
        QTest::newRow("long name cut") << "VERYLONGNAME" << "D:\\APPS\\VERYLONG.qrn" << "VERYLONG" << "Verylong";
        QTest::newRow("extra words") << "games extra words" << "D:\\APPS\\games.qrn" << "games" << "Games";
        QTest::newRow("leading blanks") << "   games" << "D:\\APPS\\games.qrn" << "games" << "Games";
        QTest::newRow("directory only") << "D:\\GROUPS\\" << "D:\\GROUPS\\QORN.qrn" << "QORN" << "Qorn";
        QTest::newRow("forward slashes") << "D:/GROUPS/Work.grp" << "D:/GROUPS/Work.qrn" << "Work" << "Work";
        QTest::newRow("dot in directory only") << "D:\\A.B\\WORK" << "D:\\A.B\\WORK.qrn" << "WORK" << "Work";
        QTest::newRow("mixed case") << "gAmEs" << "D:\\APPS\\gAmEs.qrn" << "gAmEs" << "Games";
    }

    void windowsPaths() {
        QFETCH(QString, argument);
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, normalised);
        platform::SetModuleFileNameForTesting("D:\\APPS\\QORN.EXE");
        std::string gotName, gotPath;
        ResolveGroupArgument(argument.toStdString(), &gotName, &gotPath);
        QCOMPARE(QString::fromStdString(gotPath), path);
        QCOMPARE(QString::fromStdString(gotName), name);
        char buffer[kGroupNameChars + 1] = {};
        std::strncpy(buffer, gotName.c_str(), kGroupNameChars);
        NormaliseGroupName(buffer);
        QCOMPARE(QString::fromUtf8(buffer), normalised);
    }

    void nameOutputIsOptional() {
        platform::SetModuleFileNameForTesting("D:\\APPS\\QORN.EXE");
        std::string path;
        ResolveGroupArgument("games", nullptr, &path);
        QCOMPARE(QString::fromStdString(path), QStringLiteral("D:\\APPS\\games.qrn"));
    }

    void linuxPaths_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("relativeToHome");  // empty: compare with `absolute`
        QTest::addColumn<QString>("absolute");
        QTest::addColumn<QString>("name");
        QTest::newRow("bare name in the group home") << "games" << "games.qrn" << "" << "games";
        QTest::newRow("absolute path") << "/srv/groups/Office.ini" << "" << "/srv/groups/Office.qrn" << "Office";
        QTest::newRow("relative path") << "groups/work" << "" << "groups/work.qrn" << "work";
        QTest::newRow("hidden directory") << "/home/u/.local/x" << "" << "/home/u/.local/x.qrn" << "x";
        QTest::newRow("utf-8 name cut by characters") << "fünfzehnteile" << "fünfzehn.qrn" << "" << "fünfzehn";
    }

    void linuxPaths() {
        QFETCH(QString, argument);
        QFETCH(QString, relativeToHome);
        QFETCH(QString, absolute);
        QFETCH(QString, name);
        qorn_test::ScopedXdgHome home;
        std::string gotName, gotPath;
        ResolveGroupArgument(argument.toStdString(), &gotName, &gotPath);
        QString expected = relativeToHome.isEmpty()
                               ? absolute
                               : QString::fromStdString(platform::GroupHomeDirectory()) + relativeToHome;
        QCOMPARE(QString::fromStdString(gotPath), expected);
        QCOMPARE(QString::fromStdString(gotName), name);
        if (!relativeToHome.isEmpty())
            QVERIFY(expected.startsWith(home.dataHome() + "/quorlane/"));
    }
};

QTEST_GUILESS_MAIN(ResolveGroupTest)
#include "resolve_group_test.moc"
