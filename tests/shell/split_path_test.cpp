// The one rule that cuts a path into drive, directory, name and extension,
// for Windows-style and Linux paths alike.
#include <QtTest>

#include "shell/state/split_path.h"

using namespace qorn;

// Checks that SplitPath cuts a path into four parts and drops nothing. Each row gives the expected
// drive, directory, base and extension; the body splits the path once, compares the four and then
// joins them again, which has to give back the input. The test keeps no state and touches no
// files.
class SplitPathTest : public QObject {
    Q_OBJECT

private slots:
    void splitsIntoParts_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("drive");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ext");

        QTest::newRow("DOS path") << "D:\\APPS\\EDIT.EXE" << "D:" << "\\APPS\\" << "EDIT" << ".EXE";
        QTest::newRow("Linux path") << "/usr/bin/xterm" << "" << "/usr/bin/" << "xterm" << "";
        QTest::newRow("forward slashes after a drive") << "D:/GROUPS/Work.grp" << "D:" << "/GROUPS/" << "Work"
                                                       << ".grp";
        QTest::newRow("drive without directory") << "C:WORK" << "C:" << "" << "WORK" << "";
        // A drive is a letter before the colon; 1: is not one, so the colon stays part of the base
        // name.
        QTest::newRow("a digit is no drive") << "1:WORK" << "" << "" << "1:WORK" << "";
        QTest::newRow("bare name") << "games" << "" << "" << "games" << "";
        QTest::newRow("last dot only") << "notes.tar.gz" << "" << "" << "notes.tar" << ".gz";
        QTest::newRow("lone trailing dot") << "WORK." << "" << "" << "WORK" << ".";
        QTest::newRow("dot in the directory only") << "D:\\A.B\\WORK" << "D:" << "\\A.B\\" << "WORK" << "";
        QTest::newRow("hidden file: its dot is no extension") << "/home/ann/.profile" << "" << "/home/ann/"
                                                              << ".profile" << "";
        QTest::newRow("hidden file with an extension") << "/srv/.work.ini" << "" << "/srv/" << ".work" << ".ini";
        // A dot that opens the name starts no extension, and neither does the last dot of .. in
        // the next row, so both stay whole in base.
        QTest::newRow("dot") << "." << "" << "" << "." << "";
        QTest::newRow("dot dot") << "D:\\G\\.." << "D:" << "\\G\\" << ".." << "";
        QTest::newRow("directory only") << "D:\\GROUPS\\" << "D:" << "\\GROUPS\\" << "" << "";
        QTest::newRow("UTF-8 name") << "/opt/Grüße.desktop" << "" << "/opt/" << "Grüße" << ".desktop";
        QTest::newRow("empty") << "" << "" << "" << "" << "";
    }
    void splitsIntoParts() {
        QFETCH(QString, path);
        QFETCH(QString, drive);
        QFETCH(QString, dir);
        QFETCH(QString, base);
        QFETCH(QString, ext);
        const PathParts p = SplitPath(path.toStdString());
        QCOMPARE(QString::fromStdString(p.drive), drive);
        QCOMPARE(QString::fromStdString(p.dir), dir);
        QCOMPARE(QString::fromStdString(p.base), base);
        QCOMPARE(QString::fromStdString(p.ext), ext);
        // The parts keep their separators, such as D: with its colon and .EXE with its dot. Code
        // that swaps one part can therefore join the four again without adding any.
        QCOMPARE(QString::fromStdString(p.drive + p.dir + p.base + p.ext), path);
    }
};

QTEST_APPLESS_MAIN(SplitPathTest)
#include "split_path_test.moc"
