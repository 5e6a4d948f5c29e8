// The program's own file, the group home, the environment and dropped files.
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "platform/shell/shell.h"
#include "platform/shell/shell_test_hooks.h"
#include "tests/support/test_env.h"

using namespace platform;

// Tests paths, environment look-ups and dropped files of the shell layer, as Qt Test slots that
// share no members. A slot with a _data partner runs once for each row of that table. What the
// slots do share is process state, namely environment variables and the pretended module path, so
// a test that changes the module path puts it back before comparing. groupHome follows a path from
// the variable to the directory on disk, while the drop tests build a drop, query it and finish it
// within one slot.
class ShellModuleTest : public QObject {
    Q_OBJECT

private slots:
    void programExecutableIsThisProcess() {
        QCOMPARE(QString::fromStdString(ProgramExecutablePath()), QCoreApplication::applicationFilePath());
    }

    void groupHome_data() {
        QTest::addColumn<QString>("dataHome");  // "<unset>": not in the environment
        QTest::addColumn<QString>("expected");  // relative to the temporary root
        QTest::newRow("XDG_DATA_HOME") << "/data" << "/data/quorlane/";
        QTest::newRow("trailing slash") << "/data/" << "/data/quorlane/";
        QTest::newRow("unset: under HOME") << "<unset>" << "/.local/share/quorlane/";
        QTest::newRow("relative is ignored") << "relative/dir" << "/.local/share/quorlane/";
    }
    void groupHome() {
        QFETCH(QString, dataHome);
        QFETCH(QString, expected);
        qorn_test::ScopedXdgHome xdg;
        // Values with a leading slash are placed under the temporary root; the trailing slash of
        // "/data/" must not give a double one in the result. The relative value goes in unchanged,
        // since a prefix would make it absolute.
        if (dataHome == "<unset>")
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", (dataHome.startsWith('/') ? xdg.root() + dataHome : dataHome).toUtf8());
        QString home = QString::fromStdString(GroupHomeDirectory());
        QCOMPARE(home, xdg.root() + expected);

        char module[MAX_PATH_TEXT];
        int n = GetModuleFileName(nullptr, module, sizeof module);
        QCOMPARE(QString::fromUtf8(module, n), home + "qorn");

        // Working out the paths above must not have created the directory. The first
        // EnsureGroupHome then creates it, and the second finds it there and must succeed as well.
        QVERIFY(!QFileInfo::exists(home));
        QVERIFY(EnsureGroupHome());
        QVERIFY(EnsureGroupHome());
        struct stat st;
        QCOMPARE(stat(home.toUtf8().constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
    }

    void moduleFileCanBePretended() {
        SetModuleFileNameForTesting("D:\\APPS\\QORN.EXE");
        char module[80];
        int n = GetModuleFileName(nullptr, module, sizeof module);
        // Reset before the comparison, because a failing QCOMPARE leaves the function at once and
        // later tests would still see the pretended path.
        SetModuleFileNameForTesting(nullptr);
        QCOMPARE(QByteArray(module, n), QByteArray("D:\\APPS\\QORN.EXE"));
        GetModuleFileName(nullptr, module, sizeof module);
        QCOMPARE(QString::fromUtf8(module), QString::fromStdString(GroupHomeDirectory()) + "qorn");
    }

    void moduleFileIsCutWithoutSplittingACharacter() {
        SetModuleFileNameForTesting("/gr\xc3\xbc\xc3\x9f");  // "/grüß"
        // The path has 7 bytes and the buffer holds 5 plus the terminator. "/gr" takes 3 and the
        // first two-byte character fills 5; the second would need 7, so it is dropped whole.
        char module[6];
        int n = GetModuleFileName(nullptr, module, sizeof module);
        SetModuleFileNameForTesting(nullptr);
        QCOMPARE(QByteArray(module, n), QByteArray("/gr\xc3\xbc"));
        QCOMPARE(GetModuleFileName(nullptr, module, 0), 0);
    }

    void environmentVariable() {
        qputenv("QORN_SHELL_TEST_VAR", "Value with %PERCENT%");
        qputenv("QORN_SHELL_TEST_EMPTY", "");
        qunsetenv("QORN_SHELL_TEST_UNSET");
        QCOMPARE(GetEnvironmentVariable("QORN_SHELL_TEST_VAR"), std::optional<std::string>("Value with %PERCENT%"));
        QCOMPARE(GetEnvironmentVariable("QORN_SHELL_TEST_EMPTY"), std::optional<std::string>(""));
        QCOMPARE(GetEnvironmentVariable("QORN_SHELL_TEST_UNSET"), std::nullopt);
        // Names are exact: another case is another variable.
        QCOMPARE(GetEnvironmentVariable("qorn_shell_test_var"), std::nullopt);
        QCOMPARE(GetEnvironmentVariable(nullptr), std::nullopt);
    }

    void dragQueryFile_data() {
        QTest::addColumn<uint>("index");
        QTest::addColumn<uint>("size");
        QTest::addColumn<uint>("result");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("count, new style") << 0xFFFFFFFFu << 0u << 3u << QByteArray();
        QTest::newRow("count, Windows 3.1 style") << 0xFFFFu << 0u << 3u << QByteArray();
        QTest::newRow("first") << 0u << 80u << 14u << QByteArray("/home/u/a.txt ");
        QTest::newRow("cut to the buffer") << 1u << 5u << 4u << QByteArray("/tmp");
        QTest::newRow("whole character fits") << 2u << 4u << 3u << QByteArray("/\xc3\xa9");
        // There is room for 4 bytes besides the terminator: the slash and one character take 3,
        // and the next would end at byte 5, so the result is 3.
        QTest::newRow("cut before a character, not inside it") << 2u << 5u << 3u << QByteArray("/\xc3\xa9");
        QTest::newRow("past the end") << 3u << 80u << 0u << QByteArray();
        QTest::newRow("no room") << 0u << 0u << 0u << QByteArray();
    }
    void dragQueryFile() {
        QFETCH(uint, index);
        QFETCH(uint, size);
        QFETCH(uint, result);
        QFETCH(QByteArray, text);
        HDROP drop = detail::CreateDrop({"/home/u/a.txt ", "/tmp/long name", "/\xc3\xa9\xc3\xa9\xc3\xa9"}, POINT{12, 34});
        char buffer[80];
        // The filler shows a misplaced terminator: the comparison below reads up to the first zero
        // byte, so stray x characters would follow the text.
        std::memset(buffer, 'x', sizeof buffer);
        UINT n = DragQueryFile(drop, index, buffer, size);
        DragFinish(drop);
        QCOMPARE(n, result);
        if (!text.isEmpty())
            QCOMPARE(QByteArray(buffer), text);
    }

    void dragQueryFileWithoutBufferGivesTheLength() {
        HDROP drop = detail::CreateDrop({"/tmp/file one"}, POINT{});
        // The length leaves out the terminator: 5 bytes for "/tmp/" and 8 for "file one".
        QCOMPARE(DragQueryFile(drop, 0, nullptr, 0), 13u);
        DragFinish(drop);
    }

    void dragQueryPoint() {
        HDROP drop = detail::CreateDrop({"/x"}, POINT{-5, 40});
        POINT p;
        QCOMPARE(DragQueryPoint(drop, &p), TRUE);
        QCOMPARE(p, (POINT{-5, 40}));
        DragFinish(drop);
        QCOMPARE(DragQueryFile(nullptr, 0xFFFF, nullptr, 0), 0u);
    }
};

QTEST_GUILESS_MAIN(ShellModuleTest)
#include "shell_module_test.moc"
