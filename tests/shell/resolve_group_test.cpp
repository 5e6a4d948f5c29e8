// Turning a group argument into a group file and a group name, with the
// program placed in D:\APPS (Windows-style paths) and in the group home.
#include <QtTest>

#include <cstring>

#include "platform/shell/shell.h"
#include "platform/shell/shell_test_hooks.h"
#include "shell/state/group_state.h"
#include "shell/state/resolve_group.h"
#include "tests/support/test_env.h"

using namespace qorn;

// Checks how a typed group argument becomes a file path and a group name, and which arguments are
// refused with a message. The table-driven tests take their rows from the function of the same
// name ending in _data. The placement of the program decides the rules: with the module file name
// set to a Windows-style path a bare name lands beside the program, and without it the name lands
// in a group home inside a scoped XDG home. The module file name is global state, so it has to be
// cleared between rows.
class ResolveGroupTest : public QObject {
    Q_OBJECT

private slots:
    // Qt calls this after every test function and every data row, also after a failed one. Without
    // it the D:\APPS path set by windowsPaths would still hold in the linuxPaths rows, which
    // expect bare names in the group home.
    void cleanup() { platform::SetModuleFileNameForTesting(nullptr); }

    // A bare name is placed beside the program and its file name is lowered; an argument with a
    // drive or directory keeps its own place and case. The name column keeps the typed case, and
    // normalising turns it into a capital followed by small letters.
    void windowsPaths_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");        // as ResolveGroupArgument gives it
        QTest::addColumn<QString>("normalised");  // as start-up shows it

        QTest::newRow("bare name") << "games" << "D:\\APPS\\games.qrn" << "games" << "Games";
        QTest::newRow("extension replaced") << "E:\\GROUPS\\WORK.TXT" << "E:\\GROUPS\\WORK.qrn" << "WORK" << "Work";
        // The lone dot counts as an extension that is present, so no .qrn is added: the file name
        // ends in the dot, while the name is WORK without it.
        QTest::newRow("lone trailing dot stays") << "WORK." << "D:\\APPS\\work." << "WORK" << "Work";
        QTest::newRow("directory without drive") << "\\GROUPS\\WORK" << "\\GROUPS\\WORK.qrn" << "WORK" << "Work";
        QTest::newRow("drive without directory") << "C:WORK" << "C:WORK.qrn" << "WORK" << "Work";
        QTest::newRow("long name cut") << "VERYLONGNAME" << "D:\\APPS\\verylong.qrn" << "VERYLONG" << "Verylong";
        QTest::newRow("extra words") << "games extra words" << "D:\\APPS\\games.qrn" << "games" << "Games";
        QTest::newRow("leading blanks") << "   games" << "D:\\APPS\\games.qrn" << "games" << "Games";
        // With no name after the last separator the default name QORN is used, but in the
        // directory given and not beside the program.
        QTest::newRow("directory only") << "D:\\GROUPS\\" << "D:\\GROUPS\\QORN.qrn" << "QORN" << "Qorn";
        QTest::newRow("forward slashes") << "D:/GROUPS/Work.grp" << "D:/GROUPS/Work.qrn" << "Work" << "Work";
        QTest::newRow("dot in directory only") << "D:\\A.B\\WORK" << "D:\\A.B\\WORK.qrn" << "WORK" << "Work";
        QTest::newRow("mixed case: a new file in lower case") << "gAmEs" << "D:\\APPS\\games.qrn" << "gAmEs" << "Games";
        QTest::newRow("a path keeps its case") << "D:\\G\\GaMeS" << "D:\\G\\GaMeS.qrn" << "GaMeS" << "Games";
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
        // The zeroed buffer has one byte more than strncpy may fill, so it stays terminated even
        // when the name takes up all the kGroupNameChars bytes copied. NormaliseGroupName then
        // edits the text in place.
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

    // A row fills either relativeToHome or absolute and leaves the other empty, because the
    // location of the home is not known until the row runs.
    void linuxPaths_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("relativeToHome");  // empty: compare with `absolute`
        QTest::addColumn<QString>("absolute");
        QTest::addColumn<QString>("name");
        QTest::newRow("bare name in the group home") << "games" << "games.qrn" << "" << "games";
        QTest::newRow("absolute path") << "/srv/groups/Office.ini" << "" << "/srv/groups/Office.qrn" << "Office";
        QTest::newRow("relative path") << "groups/work" << "" << "groups/work.qrn" << "work";
        QTest::newRow("hidden directory") << "/home/u/.local/x" << "" << "/home/u/.local/x.qrn" << "x";
        // A leading dot starts a hidden name, not an extension: the group is
        // that name's, not the program's default group.
        QTest::newRow("hidden name") << ".games" << ".games.qrn" << "" << ".games";
        QTest::newRow("hidden file in a directory") << "/srv/.work.ini" << "" << "/srv/.work.qrn" << ".work";
        // The first eight characters take nine bytes in UTF-8, as ü needs two. A cut after eight
        // bytes would give fünfzeh.
        QTest::newRow("utf-8 name cut by characters") << "fünfzehnteile" << "fünfzehn.qrn" << "" << "fünfzehn";
        QTest::newRow("a quoted path with blanks") << "\"/srv/my groups/work.qrn\" more" << ""
                                                   << "/srv/my groups/work.qrn" << "work";
        QTest::newRow("an unclosed quote") << "\"/srv/my groups/work" << "" << "/srv/my groups/work.qrn" << "work";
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

    // A drive has no meaning here, and a name too long for a group is
    // refused, not cut: the reason is what the user is told.
    void refusesArguments_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("reason");  // empty: opens
        const QString rule = "\n\nPlease enter a Group name of one word, without /, \\, : or %\n\n"
                             "The group is kept with the other groups under that name, and its item opens it by "
                             "that name.";
        const QString colon = ": a drive has no meaning here, and a group's name has no \":\"." + rule;
        // Long arguments are shown shortened, to their first 40 characters and an ellipsis. The
        // count in the message still gives the full length, 3000 in the row that uses this.
        const QString a40 = QString(40, 'a') + QChar(0x2026);
        QTest::newRow("a drive and a name") << "C:drv" << "Cannot open the group C:drv" + colon;
        QTest::newRow("a drive alone") << "C:" << "Cannot open the group C:" + colon;
        QTest::newRow("a drive and a path") << "c:\\groups\\work" << "Cannot open the group c:\\groups\\work" + colon;
        QTest::newRow("a colon in the name") << "/tmp/a:b.qrn" << "Cannot open the group /tmp/a:b.qrn" + colon;
        QTest::newRow("a colon in a folder is a path") << "/mnt/c:/games" << "";
        QTest::newRow("3000 characters")
            << QString(3000, 'a')
            << "Cannot open the group " + a40 + ": a group's name has at most 8 characters, and " + a40 + " has 3000.";
        // ResolveGroupArgument cuts a long name, as fünfzehnteile shows, while this check reports
        // it. A caller that skips the check gets a shortened name and no message.
        QTest::newRow("nine characters in a folder")
            << "/srv/ninechars.qrn"
            << "Cannot open the group /srv/ninechars.qrn: a group's name has at most 8 characters, and ninechars has 9.";
        QTest::newRow("eight characters of two bytes") << "f\u00fcnfzehn" << "";
        QTest::newRow("a long extension is no part of the name") << "games.groupfile" << "";
        QTest::newRow("only the first word") << "games C:drv" << "";
        QTest::newRow("a folder alone") << "/srv/groups/" << "";
        // The argument is 5003 bytes long while its name g is within the limit, so the path length
        // alone causes the refusal. The part shown is the slash and 39 letters, again 40
        // characters.
        QTest::newRow("a path past the system's limit")
            << "/" + QString(5000, 'd') + "/g"
            << "Cannot open the group /" + QString(39, 'd') + QChar(0x2026) + ": its path is longer than 4096 bytes.";
    }
    void refusesArguments() {
        QFETCH(QString, argument);
        QFETCH(QString, reason);
        QCOMPARE(QString::fromStdString(GroupArgumentRefusal(argument.toStdString())), reason);
    }

    // One name, one file: what is in the group home decides, whatever case
    // the name is typed in.
    void bareNameFindsItsFileWhateverItsCase_data() {
        QTest::addColumn<QStringList>("files");  // in the group home
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("no file: lower case") << QStringList{} << QStringList{"Games", "games", "GAMES"} << "games.qrn";
        QTest::newRow("an existing mixed-case file")
            << QStringList{"GaMeS.qrn"} << QStringList{"Games", "games", "GAMES", "gaMES"} << "GaMeS.qrn";
        // With both spellings present the lower-case one wins, even for the argument Games, which
        // matches the other file exactly.
        QTest::newRow("the lower-case file before another spelling")
            << QStringList{"Games.qrn", "games.qrn"} << QStringList{"GAMES", "Games"} << "games.qrn";
        // G is 0x47 and g is 0x67, so GAmes.qrn sorts first. A fixed order keeps the choice
        // independent of how the directory happens to list its entries.
        QTest::newRow("two other spellings: the first in byte order")
            << QStringList{"gAMES.qrn", "GAmes.qrn"} << QStringList{"games"} << "GAmes.qrn";
        QTest::newRow("a directory of that name is no group file")
            << QStringList{"Games.qrn/"} << QStringList{"games"} << "games.qrn";
        QTest::newRow("another extension is another file")
            << QStringList{"Games.grp"} << QStringList{"games"} << "games.qrn";
        // Case is ignored for A to Z only, so Ärger.qrn is no match for ärger and the name of a
        // new file results.
        QTest::newRow("letters beyond A to Z keep their case")
            << QStringList{"\u00c4rger.qrn"} << QStringList{"\u00e4rger"} << "\u00e4rger.qrn";
    }
    void bareNameFindsItsFileWhateverItsCase() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        qorn_test::ScopedXdgHome home;
        const QString groupHome = QString::fromStdString(platform::GroupHomeDirectory());
        for (const QString& f : files) {
            if (f.endsWith('/'))
                QVERIFY(QDir().mkpath(groupHome + f));
            else
                qorn_test::WriteFile(groupHome + f, "[Group]\n");
        }
        for (const QString& argument : arguments) {
            std::string name, path;
            ResolveGroupArgument(argument.toStdString(), &name, &path);
            QCOMPARE(QString::fromStdString(path), groupHome + file);
            // The name keeps the typed spelling even when the file found is spelled otherwise:
            // GAMES may lead to GaMeS.qrn and is still returned as GAMES.
            QCOMPARE(QString::fromStdString(name), argument);
        }
    }
};

QTEST_GUILESS_MAIN(ResolveGroupTest)
#include "resolve_group_test.moc"
