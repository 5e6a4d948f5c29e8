// ShellExecute and FindExecutable with real files and real child processes:
// the argv probe of the test suite stands in for every program started.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/profile/profile.h"
#include "platform/shell/shell_internal.h"
#include "tests/support/test_env.h"

using namespace platform;

namespace {

// One final line break is removed, because split() would otherwise return an extra empty line at
// the end. Empty lines before it are kept, since an empty argument shows up as one.
QStringList ReadLines(const QString& path) {
    QString text = QString::fromUtf8(qorn_test::ReadFile(path));
    if (text.endsWith('\n'))
        text.chop(1);
    return text.split('\n');
}

// What the probe wrote, split into its argv and the lines after it.
struct ProbeReport {
    QStringList argv;
    QString cwd;
    QStringList extra;
};

// Lines up to the first one starting with "cwd=" are arguments, so an argument with that beginning
// would end the list early. Without such a line everything counts as argv, and cwd and extra stay
// empty.
ProbeReport Parse(const QStringList& lines) {
    ProbeReport r;
    int i = 0;
    while (i < lines.size() && !lines[i].startsWith("cwd="))
        r.argv << lines[i++];
    // mid(4) cuts off the four characters of "cwd=".
    if (i < lines.size())
        r.cwd = lines[i++].mid(4);
    r.extra = lines.mid(i);
    return r;
}

QString Value(const ProbeReport& r, const QString& key) {
    for (const QString& line : r.extra) {
        if (line.startsWith(key + "="))
            return line.mid(key.size() + 1);
    }
    return "<none>";
}

// A child that has ended but was not waited for keeps its /proc entry with us as its parent, so it
// counts as not reaped, as does one still running. A missing entry means it is gone. An entry with
// another parent means that the number now belongs to some other process, or that the child is no
// longer ours.
bool IsReaped(std::intptr_t pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // pid (comm) state ppid ...: comm may hold blanks, so read after ")".
    QByteArray line = stat.readAll();
    // The last ")" is searched for because the name may contain one too. From "42 (a b) S 7 1" the
    // text after ") " is "S 7 1", so fields[1] is the parent, 7.
    QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() < 2 || fields[1].toLongLong() != getpid();
}

}  // namespace

class ShellExecuteTest : public QObject {
    Q_OBJECT

    qorn_test::ScopedXdgHome* xdg_ = nullptr;
    // Holds the reports, desktop entries and documents of the whole run. QTemporaryDir deletes the
    // directory when the test object is destroyed.
    QTemporaryDir work_;
    QString probe_;
    QString bin_;
    int runs_ = 0;

    // mkpath() also succeeds for a directory that exists, so a table and its test can both ask for
    // the same name and get the same path.
    QString Dir(const QString& name) const {
        QString d = work_.path() + "/" + name;
        QDir().mkpath(d);
        return d;
    }
    // Each start writes its own report, so a stale one is never read.
    QString NextReport() {
        // The counter makes the name unique within the run. This must come before the start it
        // belongs to, and a second call redirects later children to another file.
        QString out = work_.path() + QString("/report-%1.txt").arg(++runs_);
        qputenv("QORN_PROBE_OUT", out.toUtf8());
        return out;
    }
    // qWaitFor() keeps handling events while it polls. After 20 seconds an empty report is
    // returned, so the caller's comparison fails instead of the test hanging.
    static ProbeReport WaitForReport(const QString& out) {
        if (!QTest::qWaitFor([&] { return QFile::exists(out); }, 20000))
            return {};
        return Parse(ReadLines(out));
    }
    // Adds the group header, so a body consists of key lines alone. Entries share one directory,
    // and %k in desktopEntry_data() depends on that location.
    QString WriteDesktop(const QString& name, const QString& body) {
        return qorn_test::WriteFile(Dir("entries") + "/" + name, ("[Desktop Entry]\n" + body).toUtf8());
    }
    // Results above 32 mean success, lower ones are error codes. The temporary byte arrays live
    // until the end of the full expression, so the pointers stay valid for the whole call. The
    // null operation asks for the default one.
    ShellResult Start(const QString& file, const QString& params, const QString& dir, int show = SW_SHOW) {
        return ShellExecute(HWND{}, nullptr, file.toUtf8().constData(), params.toUtf8().constData(),
                            dir.toUtf8().constData(), show);
    }

private slots:
    void initTestCase() {
        // GIO reads the XDG directories once per process: they are set up
        // before its first use and stay for every case.
        xdg_ = new qorn_test::ScopedXdgHome;
        probe_ = qorn_test::BinaryDir() + "/tests/support/qorn_argv_probe";
        // When initTestCase() fails, QTest runs none of the cases, so a probe that was not built
        // is reported once, with its path.
        QVERIFY2(QFile::exists(probe_), qPrintable(probe_));
        bin_ = Dir("bin");
        // The links give one probe two names. The first is looked up on PATH, and the second lets
        // environmentOfTheChild() start a program called qorn.
        QVERIFY(QFile::link(probe_, bin_ + "/qorn-test-probe"));
        QVERIFY(QFile::link(probe_, bin_ + "/qorn"));
        // bin_ goes in front, so the links are found before programs of the same name elsewhere.
        // The old PATH stays behind it because childIsDetachedAndReaped() needs the system's
        // false.
        qputenv("PATH", (bin_ + ":" + qgetenv("PATH")).toUtf8());
        // Values left in the environment the test was started from would change what the probe
        // reports.
        qunsetenv("QORN_PROBE_ENV");
        qunsetenv("QORN_PROBE_PROC");
        qunsetenv("QORN_CMDSHOW");

        // The --view argument is the mark of this entry: a report with it shows that the file was
        // opened through its association and not run directly. The program path is quoted because
        // it may contain blanks.
        qorn_test::WriteFile(xdg_->dataHome() + "/applications/qorn-test-viewer.desktop",
                             ("[Desktop Entry]\nType=Application\nName=Test Viewer\nExec=\"" + probe_ +
                              "\" --view %f\nMimeType=text/plain;inode/directory;\n")
                                 .toUtf8());
        // The types are assigned explicitly, so other viewers installed on the machine cannot win
        // the choice.
        qorn_test::WriteFile(xdg_->configHome() + "/mimeapps.list",
                             "[Default Applications]\ntext/plain=qorn-test-viewer.desktop\n"
                             "inode/directory=qorn-test-viewer.desktop\n");
    }

    void cleanupTestCase() { delete xdg_; }

    // A row pairs the parameter text with the words the child must receive after its program name.
    // Several rows would create a file called pwned if a shell interpreted them.
    void argumentsReachTheChildAsPlainText_data() {
        QTest::addColumn<QString>("params");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("none") << "" << QStringList{};
        QTest::newRow("words") << "one two  three" << QStringList{"one", "two", "three"};
        QTest::newRow("double quotes") << "\"two words\" x" << QStringList{"two words", "x"};
        // 'it''s' is two quoted parts that touch, so they join into its with no quote character.
        // In the second word the backslash and the n remain two characters.
        QTest::newRow("single quotes") << "'it''s' '\\n'" << QStringList{"its", "\\n"};
        QTest::newRow("escaped quote") << "\"say \\\"hi\\\"\"" << QStringList{"say \"hi\""};
        QTest::newRow("backslash blank") << "a\\ b" << QStringList{"a b"};
        QTest::newRow("empty argument") << "a \"\" b" << QStringList{"a", "", "b"};
        QTest::newRow("utf-8") << "\"Grüße Welt\" 日本" << QStringList{"Grüße Welt", "日本"};
        QTest::newRow("command list") << "; rm -rf ~" << QStringList{";", "rm", "-rf", "~"};
        // Without quotes the blank inside the substitution separates words like any other, which
        // gives four arguments. The next row quotes it and gets one.
        QTest::newRow("substitution") << "$(touch pwned) `touch pwned`"
                                      << QStringList{"$(touch", "pwned)", "`touch", "pwned`"};
        QTest::newRow("quoted substitution") << "'$(touch pwned)'" << QStringList{"$(touch pwned)"};
        QTest::newRow("variables and globs") << "$HOME \"$PATH\" * ?.txt" << QStringList{"$HOME", "$PATH", "*", "?.txt"};
        QTest::newRow("redirection and pipe") << "> pwned | tee pwned" << QStringList{">", "pwned", "|", "tee", "pwned"};
        QTest::newRow("comment sign") << "#general #1" << QStringList{"#general", "#1"};
    }
    // The checks for pwned come after the report has been read, when the child is known to have
    // run. They cover the child's directory and ours, the two places where a relative name could
    // have ended up.
    void argumentsReachTheChildAsPlainText() {
        QFETCH(QString, params);
        QFETCH(QStringList, args);
        QString dir = Dir("args");
        QString out = NextReport();
        QVERIFY(Start(probe_, params, dir) > 32);
        ProbeReport r = WaitForReport(out);
        QCOMPARE(r.argv, QStringList{probe_} + args);
        QCOMPARE(r.cwd, dir);
        QVERIFY(!QFile::exists(dir + "/pwned"));
        QVERIFY(!QFile::exists(QDir::currentPath() + "/pwned"));
    }

    void workingDirectory_data() {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("expected");
        QTest::newRow("given") << Dir("given dir") << Dir("given dir");
        QTest::newRow("relative program in given dir") << Dir("rel") << Dir("rel");
        // An empty directory makes the child start where this process is, which is why
        // currentPath() is expected.
        QTest::newRow("none: this process's") << "" << QDir::currentPath();
    }
    void workingDirectory() {
        QFETCH(QString, dir);
        QFETCH(QString, expected);
        QString file = probe_;
        // The tool is copied into the given directory and nowhere else, so "./tool" can be found
        // only if it is resolved against that directory and not against ours. QFile::copy() keeps
        // the permissions, so the copy can be executed, but it refuses an existing target.
        if (QTest::currentDataTag() == QByteArray("relative program in given dir")) {
            QVERIFY(QFile::copy(probe_, dir + "/tool"));
            file = "./tool";
        }
        QString out = NextReport();
        QVERIFY(Start(file, "", dir) > 32);
        QCOMPARE(WaitForReport(out).cwd, expected);
    }

    void bareNameIsFoundOnPath() {
        QString out = NextReport();
        QVERIFY(Start("qorn-test-probe", "x", "") > 32);
        // The program is named to itself as it was asked for.
        QCOMPARE(WaitForReport(out).argv, (QStringList{"qorn-test-probe", "x"}));
    }

    // The flag decides whether the directory of the running program is searched as well. The last
    // check expects nothing from PATH alone, so it holds only while the test's own directory is
    // not on PATH.
    void programsOwnDirectoryComesFirst() {
        QString self = QString::fromStdString(ProgramExecutablePath());
        QString name = QFileInfo(self).fileName();
        auto found = detail::FindProgramOnPath(name.toStdString(), true);
        QVERIFY(found);
        QCOMPARE(QString::fromStdString(*found), self);
        QVERIFY(!detail::FindProgramOnPath(name.toStdString(), false));
    }

    // By Unix convention an empty PATH entry and "." both mean the current directory. ":.:" puts
    // one of each in front, and the tool lies in the current directory, so either of them would
    // find it if it were searched.
    void relativePathEntriesAreNotSearched() {
        QString dir = Dir("cwd-search");
        QVERIFY(QFile::copy(probe_, dir + "/planted-tool"));
        QByteArray path = qgetenv("PATH");
        qputenv("PATH", ":.:" + path);
        QString old = QDir::currentPath();
        QDir::setCurrent(dir);
        ShellResult r = Start("planted-tool", "", "");
        // Directory and PATH are put back before the comparison, because a failing QCOMPARE
        // returns at once and would leave them changed for the cases that follow.
        QDir::setCurrent(old);
        qputenv("PATH", path);
        QCOMPARE(r, ERROR_FILE_NOT_FOUND);
    }

    void documentOpensWithItsDefaultApplication_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("executableBit");
        QTest::newRow("text file") << "notes.txt" << QByteArray("hello\n") << false;
        // Files on FAT volumes all carry the execute bit.
        QTest::newRow("text file with execute bit") << "readme.txt" << QByteArray("hello\n") << true;
        QTest::newRow("directory") << "folder" << QByteArray() << false;
        // The name would fall into several words, or into two commands, if it were ever put into a
        // command line and split again.
        QTest::newRow("name with blanks and ;") << "a b; rm -rf ~.txt" << QByteArray("x\n") << false;
    }
    void documentOpensWithItsDefaultApplication() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, executableBit);
        QString path = Dir("docs") + "/" + name;
        // An empty content column stands for a directory, which is then opened through the
        // inode/directory association.
        if (content.isEmpty())
            QDir().mkpath(path);
        else
            qorn_test::WriteFile(path, content);
        if (executableBit)
            QVERIFY(chmod(path.toUtf8().constData(), 0755) == 0);
        QString out = NextReport();
        // The parameters must not reach the viewer: "ignored" is absent from the argv expected
        // below.
        QVERIFY(Start(path, "ignored", Dir("docs")) > 32);
        ProbeReport r = WaitForReport(out);
        QCOMPARE(r.argv, (QStringList{probe_, "--view", path}));
        QCOMPARE(r.cwd, Dir("docs"));
    }

    // A link entry to a local file or folder opens it as a document.
    void linkToALocalFileOpensIt() {
        // The blank in the name matters. It becomes %20 in the link's URL, and the viewer has to
        // receive the decoded path.
        const QString doc = qorn_test::WriteFile(Dir("linked") + "/my notes.txt", "hi\n");
        // The file goes through text/plain and the folder through inode/directory. Both lead to
        // the same viewer, so the expected argv differs in the target alone.
        for (const QString& target : {doc, Dir("linked")}) {
            const QString url = QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded);
            const QString link = WriteDesktop("link.desktop", "Type=Link\nName=Notes\nURL=" + url + "\n");
            QString out = NextReport();
            QVERIFY(Start(link, "", Dir("docs")) > 32);
            QCOMPARE(WaitForReport(out).argv, (QStringList{probe_, "--view", target}));
        }
    }

    void desktopEntry_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("cwd");
        QString p = "Exec=\"" + probe_ + "\"";
        QTest::newRow("file list") << p + " --all %F\n" << "a.txt 'b c.txt'" << "" << QStringList{"--all", "a.txt", "b c.txt"}
                                   << QDir::currentPath();
        QTest::newRow("no file") << p + " %f --end\n" << "" << "" << QStringList{"--end"} << QDir::currentPath();
        QTest::newRow("an empty argument") << p + " \"\" --end\n" << "" << "" << QStringList{"", "--end"}
                                           << QDir::currentPath();
        QTest::newRow("icon, name, location, percent")
            << p + " %i %c %k 100%%\nName=Probe\nIcon=probe-icon\n" << "" << ""
            << QStringList{"--icon", "probe-icon", "Probe", Dir("entries") + "/codes.desktop", "100%"}
            << QDir::currentPath();
        QTest::newRow("url list stays as given") << p + " %U\n" << "file:///tmp/x https://x/y" << ""
                                                 << QStringList{"file:///tmp/x", "https://x/y"} << QDir::currentPath();
        QTest::newRow("file url becomes a path") << p + " %f\n" << "file:///tmp/a%20b" << ""
                                                 << QStringList{"/tmp/a b"} << QDir::currentPath();
        QTest::newRow("file name is never re-split") << p + " %f\n" << "'$(touch pwned); x'" << ""
                                                     << QStringList{"$(touch pwned); x"} << QDir::currentPath();
        QTest::newRow("Path is the working directory") << p + "\nPath=" + Dir("entry path") + "\n" << "" << ""
                                                       << QStringList{} << Dir("entry path");
        QTest::newRow("a given directory wins over Path") << p + "\nPath=" + Dir("entry path") + "\n" << "" << Dir("given")
                                                          << QStringList{} << Dir("given");
        QTest::newRow("bare Exec program on PATH") << "Exec=qorn-test-probe -x\n" << "" << "" << QStringList{"-x"}
                                                   << QDir::currentPath();
    }
    void desktopEntry() {
        QFETCH(QString, body);
        QFETCH(QString, params);
        QFETCH(QString, dir);
        QFETCH(QStringList, args);
        QFETCH(QString, cwd);
        QString entry = WriteDesktop("codes.desktop", "Type=Application\n" + body);
        QString out = NextReport();
        QVERIFY(Start(entry, params, dir) > 32);
        ProbeReport r = WaitForReport(out);
        QCOMPARE(r.argv.mid(1), args);
        QCOMPARE(r.cwd, cwd);
        QVERIFY(!QFile::exists(cwd + "/pwned"));
    }

    // Exec must name its program: with an empty first word or a field code
    // first, the file given would run in its place. The file here is the
    // probe, a real program.
    void execMustNameItsProgram_data() {
        QTest::addColumn<QString>("exec");
        QTest::newRow("empty word, then %f") << "Exec=\"\" %f";
        QTest::newRow("empty single-quoted word, then %F") << "Exec='' %F";
        QTest::newRow("field code first") << "Exec=%f";
        QTest::newRow("URL code first, then words") << "Exec=%u --flag";
    }
    void execMustNameItsProgram() {
        QFETCH(QString, exec);
        QString entry = WriteDesktop("payload.desktop", "Type=Application\n" + exec + "\n");
        QString out = NextReport();
        // The probe's path is put in single quotes so that a blank in it cannot split it into two
        // files. The refusal has to come as a result code, and no report may exist, since a report
        // would mean that the file itself was run.
        QCOMPARE(qint64(Start(entry, "'" + probe_ + "'", "")), qint64(ERROR_BAD_FORMAT));
        QVERIFY(!QFile::exists(out));
    }

    void terminalEntryRunsInTheTerminal() {
        // The probe plays the terminal here, so the report shows the command line that a terminal
        // would get: -e, then the program and its arguments as separate words. The program keeps
        // the bare name from Exec.
        qputenv("TERMINAL", probe_.toUtf8());
        QString entry = WriteDesktop("term.desktop", "Type=Application\nTerminal=true\nExec=qorn-test-probe --in-term\n");
        QString out = NextReport();
        ShellResult r = Start(entry, "", "");
        qunsetenv("TERMINAL");
        QVERIFY(r > 32);
        QCOMPARE(WaitForReport(out).argv,
                 (QStringList{probe_, "-e", "qorn-test-probe", "--in-term"}));
    }

    // The files are prepared once, before the rows are run. Names such as gone and nothing-here
    // are deliberately not created, as the rows for missing files and directories depend on that.
    void errorCodes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<qint64>("code");
        QString d = Dir("errors");
        QString noExec = d + "/no-exec-bit";
        QFile::copy(probe_, noExec);
        // The content is still a real program, so the only obstacle to starting it is the missing
        // execute permission.
        QFile::setPermissions(noExec, QFile::ReadOwner | QFile::WriteOwner);
        QString script = qorn_test::WriteFile(d + "/script-no-exec", "#!/bin/sh\necho hi\n");
        QString garbage = qorn_test::WriteFile(d + "/not-a-program", "just some words\n");
        // With the execute bit and no extension, this text is started as a program. The kernel
        // refuses it because it has neither a binary format nor a #! line.
        QFile::setPermissions(garbage, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The length is passed because the data begins with a zero byte. Built from the bare
        // literal, the array would end there and be empty.
        QString blob = qorn_test::WriteFile(d + "/blob.qrnx", QByteArray("\x00\x01\x02\xff\xfe", 5));
        // The script itself exists, but execve() also reports "no such file" when the interpreter
        // after #! is missing. That is why the row below expects ERROR_FILE_NOT_FOUND.
        QString brokenInterpreter = qorn_test::WriteFile(d + "/broken-interp", "#!/nonexistent/interp\n");
        QFile::setPermissions(brokenInterpreter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QString noExecLine = WriteDesktop("no-exec.desktop", "Type=Application\nName=X\n");
        QString missingProgram = WriteDesktop("missing.desktop", "Type=Application\nExec=qorn-no-such-program %f\n");
        // Exec names a working program here and in the next entry, so the error can come only from
        // TryExec or Path.
        QString missingTry = WriteDesktop("try.desktop", "Type=Application\nTryExec=qorn-no-such-program\nExec=\"" +
                                                             probe_ + "\"\n");
        QString missingPath = WriteDesktop("path.desktop", "Type=Application\nPath=" + d + "/gone\nExec=\"" +
                                                               probe_ + "\"\n");
        QString notAnEntry = qorn_test::WriteFile(Dir("entries") + "/garbage.desktop", "not a key file\n");
        QString directoryType = WriteDesktop("dir.desktop", "Type=Directory\nName=Folder\n");
        QString brokenLink = WriteDesktop("broken-link.desktop", "Type=Link\nName=Gone\nURL=file://" + d + "/gone.txt\n");

        QTest::newRow("no file") << "" << "" << "" << qint64(ERROR_FILE_NOT_FOUND);
        QTest::newRow("missing file") << d + "/nothing-here" << "" << "" << qint64(ERROR_FILE_NOT_FOUND);
        QTest::newRow("missing bare name") << "qorn-no-such-program" << "" << "" << qint64(ERROR_FILE_NOT_FOUND);
        // This row and "missing file" draw the line between two codes: if the directory exists and
        // the last part does not, it is ERROR_FILE_NOT_FOUND, but if the directory itself is
        // missing, it is ERROR_PATH_NOT_FOUND.
        QTest::newRow("missing directory of the file") << d + "/gone/prog" << "" << "" << qint64(ERROR_PATH_NOT_FOUND);
        QTest::newRow("missing working directory") << probe_ << d + "/gone" << "" << qint64(ERROR_PATH_NOT_FOUND);
        // noExec is a regular file, so nothing can lie below it. The code is the one for a missing
        // directory.
        QTest::newRow("file as a directory") << noExec + "/x" << "" << "" << qint64(ERROR_PATH_NOT_FOUND);
        QTest::newRow("program without execute bit") << noExec << "" << "" << qint64(SE_ERR_ACCESSDENIED);
        QTest::newRow("script without execute bit") << script << "" << "" << qint64(SE_ERR_ACCESSDENIED);
        QTest::newRow("document without association") << blob << "" << "" << qint64(SE_ERR_NOASSOC);
        QTest::newRow("exec fails: not a program") << garbage << "" << "" << qint64(ERROR_BAD_FORMAT);
        QTest::newRow("exec fails: no interpreter") << brokenInterpreter << "" << "" << qint64(ERROR_FILE_NOT_FOUND);
        QTest::newRow("unknown operation") << probe_ << "" << "print" << qint64(SE_ERR_NOASSOC);
        QTest::newRow("entry without Exec") << noExecLine << "" << "" << qint64(ERROR_BAD_FORMAT);
        QTest::newRow("entry program missing") << missingProgram << "" << "" << qint64(ERROR_FILE_NOT_FOUND);
        QTest::newRow("entry TryExec missing") << missingTry << "" << "" << qint64(ERROR_FILE_NOT_FOUND);
        QTest::newRow("entry Path missing") << missingPath << "" << "" << qint64(ERROR_PATH_NOT_FOUND);
        QTest::newRow("not a desktop entry") << notAnEntry << "" << "" << qint64(ERROR_BAD_FORMAT);
        QTest::newRow("entry of another type") << directoryType << "" << "" << qint64(SE_ERR_NOASSOC);
        QTest::newRow("link to a missing file") << brokenLink << "" << "" << qint64(ERROR_FILE_NOT_FOUND);
    }
    void errorCodes() {
        QFETCH(QString, file);
        QFETCH(QString, dir);
        QFETCH(QString, operation);
        QFETCH(qint64, code);
        QByteArray op = operation.toUtf8();
        // An empty operation column is passed as null, the default operation, and not as an empty
        // string. op is a named variable, so its data outlives the call.
        ShellResult r = ShellExecute(HWND{}, operation.isEmpty() ? nullptr : op.constData(),
                                     file.toUtf8().constData(), "", dir.toUtf8().constData(), SW_SHOW);
        QCOMPARE(qint64(r), code);
    }

    void childIsDetachedAndReaped() {
        // Makes the probe add its process details, which the Value() checks below read. The
        // variable is removed once the child has been started with it.
        qputenv("QORN_PROBE_PROC", "1");
        QString out = NextReport();
        ShellResult pid = Start(probe_, "", "");
        qunsetenv("QORN_PROBE_PROC");
        QVERIFY(pid > 32);
        // A QProcess beside ours keeps its own exit status: nothing here
        // reaps children it did not start.
        QProcess other;
        // The command false ends with exit code 1. If the shell code waited for any child at all,
        // it could collect this one first, and QProcess would lose the status that is checked at
        // the end.
        other.start("false");
        ProbeReport r = WaitForReport(out);
        QCOMPARE(Value(r, "pid"), QString::number(pid));
        // A session id equal to the process id means that the child leads a session of its own,
        // apart from the session of this process.
        QCOMPARE(Value(r, "sid"), QString::number(pid));
        QCOMPARE(Value(r, "stdin"), QString("/dev/null"));
        // Just the three standard descriptors may be open. Any other would be a file or socket of
        // ours that leaked into the child.
        QCOMPARE(Value(r, "fds"), QString("0,1,2"));
        // The waiting checks keep the event loop running between attempts, and QProcess needs it
        // to notice the end of its own child.
        QTRY_VERIFY_WITH_TIMEOUT(IsReaped(pid), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(other.state(), QProcess::NotRunning, 20000);
        QCOMPARE(other.exitStatus(), QProcess::NormalExit);
        QCOMPARE(other.exitCode(), 1);
    }

    void manyChildrenLeaveNoZombies() {
        std::vector<ShellResult> pids;
        for (int i = 0; i < 8; ++i) {
            // The returned path is not needed. The call gives every child its own report file, so
            // that the eight do not write to the same one.
            NextReport();
            pids.push_back(Start(probe_, "", Dir("many")));
            QVERIFY(pids.back() > 32);
        }
        // Checking begins after the last start, so children may end while others are still being
        // started, and none of them may be missed.
        for (ShellResult pid : pids)
            QTRY_VERIFY_WITH_TIMEOUT(IsReaped(pid), 20000);
    }

    // QORN_CMDSHOW is expected only when the program is called qorn, by path or bare name, and is
    // started minimised. ownStartupId is true where the window is shown with activation.
    void environmentOfTheChild_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("show");
        QTest::addColumn<QString>("cmdShow");
        QTest::addColumn<bool>("ownStartupId");
        QTest::newRow("qorn minimised") << bin_ + "/qorn" << SW_SHOWMINNOACTIVE << "env:QORN_CMDSHOW=7" << false;
        QTest::newRow("bare qorn minimised") << "qorn" << SW_SHOWMINNOACTIVE << "env:QORN_CMDSHOW=7" << false;
        QTest::newRow("qorn shown") << bin_ + "/qorn" << SW_SHOW << "env:QORN_CMDSHOW unset" << true;
        QTest::newRow("another program minimised") << probe_ << SW_SHOWMINNOACTIVE << "env:QORN_CMDSHOW unset"
                                                   << false;
        QTest::newRow("another program shown") << probe_ << SW_SHOW << "env:QORN_CMDSHOW unset" << true;
        QTest::newRow("shown without activation") << probe_ << SW_SHOWNOACTIVATE << "env:QORN_CMDSHOW unset"
                                                  << false;
    }
    void environmentOfTheChild() {
        QFETCH(QString, file);
        QFETCH(int, show);
        QFETCH(QString, cmdShow);
        QFETCH(bool, ownStartupId);
        // Our own start's show command, activation token and startup id are
        // in our environment; none of them is passed on. A child that is to
        // take the focus gets a startup id of its own on X11.
        qputenv("QORN_CMDSHOW", "7");
        qputenv("XDG_ACTIVATION_TOKEN", "token-1");
        qputenv("DESKTOP_STARTUP_ID", "parent-1_TIME5");
        // The probe reports each listed variable as "env:NAME=value" or "env:NAME unset", the
        // forms that the checks below look for.
        qputenv("QORN_PROBE_ENV", "QORN_CMDSHOW,XDG_ACTIVATION_TOKEN,DESKTOP_STARTUP_ID");
        QString out = NextReport();
        ShellResult r = Start(file, "", "", show);
        qunsetenv("QORN_CMDSHOW");
        qunsetenv("XDG_ACTIVATION_TOKEN");
        qunsetenv("DESKTOP_STARTUP_ID");
        qunsetenv("QORN_PROBE_ENV");
        QVERIFY(r > 32);
        ProbeReport report = WaitForReport(out);
        const QString seen = report.extra.join('|');
        // The lines joined with "|" serve as the failure message and for the search for the
        // parent's startup id. The other checks need whole lines and so use the list.
        QVERIFY2(report.extra.contains(cmdShow), qPrintable(seen));
        QVERIFY2(report.extra.contains("env:XDG_ACTIVATION_TOKEN unset"), qPrintable(seen));
        QVERIFY2(!seen.contains("parent-1"), qPrintable(seen));
        if (ownStartupId && QGuiApplication::platformName() == "xcb") {
            // The id must contain our own process id, followed by a number, some text without "|"
            // and a time at the very end. With process id 4711, "qorn-4711-3-abc-_TIME900" would
            // match.
            const QRegularExpression fresh(QString("env:DESKTOP_STARTUP_ID=qorn-%1-[0-9]+-[^|]+-_TIME[0-9]+$")
                                               .arg(QCoreApplication::applicationPid()));
            QVERIFY2(!report.extra.filter(fresh).isEmpty(), qPrintable(seen));
        } else {
            QVERIFY2(report.extra.contains("env:DESKTOP_STARTUP_ID unset"), qPrintable(seen));
        }
    }

    // Where the compositor hands out tokens, the window layer is asked for
    // one for each child that is to take the focus, with the window it is
    // started from and the desktop entry that starts it; the child gets it
    // under both names, and nothing when the answer is empty.
    void tokenOfItsOwnFromTheWindowLayer_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("show");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("asked");
        QString entry = WriteDesktop("token-viewer.desktop", "Type=Application\nExec=\"" + probe_ + "\" --entry\n");
        QString doc = qorn_test::WriteFile(Dir("token-docs") + "/letter.txt", "hello\n");
        QTest::newRow("program") << probe_ << SW_SHOW << "tok-1" << "7:";
        // The entry is named by its file name without .desktop. For the document below it is the
        // entry of the default viewer, not anything derived from the document.
        QTest::newRow("desktop entry") << entry << SW_SHOWMAXIMIZED << "tok-2" << "7:token-viewer";
        QTest::newRow("document") << doc << SW_SHOWNORMAL << "tok-3" << "7:qorn-test-viewer";
        QTest::newRow("compositor gave none") << probe_ << SW_SHOW << "" << "7:";
        // An answer is prepared in this row and the next, although no question may come. If the
        // source were asked after all, the recorded question and the token in the child would both
        // show it.
        QTest::newRow("shown without activation") << probe_ << SW_SHOWNOACTIVATE << "tok-4" << "";
        QTest::newRow("minimised") << probe_ << SW_SHOWMINNOACTIVE << "tok-5" << "";
    }
    void tokenOfItsOwnFromTheWindowLayer() {
        QFETCH(QString, file);
        QFETCH(int, show);
        QFETCH(QString, answer);
        QFETCH(QString, asked);
        if (QGuiApplication::platformName() == "xcb")
            QSKIP("on X11 the shell makes startup ids itself");
        // Static variables can be used in a lambda without being captured. They keep their values
        // between rows, so both are reset before the source is installed.
        static QString answerNow;
        static QStringList questions;
        answerNow = answer;
        questions.clear();
        detail::SetActivationTokenSource([](HWND owner, const std::string& appId) {
            questions << QString("%1:%2").arg(owner.value).arg(QString::fromStdString(appId));
            return answerNow.toStdString();
        });
        qputenv("XDG_ACTIVATION_TOKEN", "token-of-our-own-start");
        qputenv("QORN_PROBE_ENV", "XDG_ACTIVATION_TOKEN,DESKTOP_STARTUP_ID");
        QString out = NextReport();
        // Window 7 is the owner that the source must be given, and the 7 in the expected questions
        // comes from here.
        ShellResult r = ShellExecute(HWND{7}, nullptr, file.toUtf8().constData(), "", "", show);
        // The source is taken out right after the call, so later cases start their children
        // without it.
        detail::SetActivationTokenSource(nullptr);
        qunsetenv("XDG_ACTIVATION_TOKEN");
        qunsetenv("QORN_PROBE_ENV");
        QVERIFY(r > 32);
        ProbeReport report = WaitForReport(out);
        const QString seen = report.extra.join('|');
        // Comparing the whole list also checks the count: one start may ask once at most.
        QCOMPARE(questions, asked.isEmpty() ? QStringList() : QStringList{asked});
        // A token is expected in the child only if the source was asked and gave a non-empty
        // answer. Otherwise both variables must be unset, which also shows that our own start's
        // token was not passed on.
        const bool given = !asked.isEmpty() && !answer.isEmpty();
        QVERIFY2(report.extra.contains(given ? "env:XDG_ACTIVATION_TOKEN=" + answer : "env:XDG_ACTIVATION_TOKEN unset"),
                 qPrintable(seen));
        QVERIFY2(report.extra.contains(given ? "env:DESKTOP_STARTUP_ID=" + answer : "env:DESKTOP_STARTUP_ID unset"),
                 qPrintable(seen));
    }

    void profileWritesAreOnDiskBeforeTheChildStarts() {
        QString ini = work_.path() + "/flush.ini";
        QVERIFY(WritePrivateProfileString("Group", "szDesc", "Written before the start", ini.toUtf8().constData()));
        NextReport();
        QVERIFY(Start(probe_, "", "") > 32);
        // The file is read directly, with no flush requested in this case. The text must therefore
        // have been written by the time Start() returns.
        QVERIFY(qorn_test::ReadFile(ini).contains("szDesc=Written before the start"));
    }

    void findExecutable_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("result");
        QString d = Dir("find");
        QString doc = qorn_test::WriteFile(d + "/letter.txt", "Dear\n");
        QString blob = qorn_test::WriteFile(d + "/blob.qrnx", QByteArray("\x00\x01\x02\xff", 4));
        QFile::copy(probe_, d + "/tool");
        QString entry = WriteDesktop("find.desktop", "Type=Application\nExec=qorn-test-probe %U\n");
        // 33 is the success value in this table, the smallest number above the range of error
        // codes. For the failing rows the result text is empty.
        QTest::newRow("program by path") << probe_ << "" << qint64(33) << probe_;
        // The path is returned as it was found, without following the link to the probe behind it.
        QTest::newRow("program through a link keeps the link") << bin_ + "/qorn-test-probe" << "" << qint64(33)
                                                               << bin_ + "/qorn-test-probe";
        QTest::newRow("relative program in a directory") << "./tool" << d << qint64(33) << d + "/tool";
        QTest::newRow("bare name on PATH") << "qorn-test-probe" << "" << qint64(33) << bin_ + "/qorn-test-probe";
        // For a document the result is the program of its default application, without the --view
        // argument from Exec. For the desktop entry below, the bare Exec name is resolved on PATH.
        QTest::newRow("document") << doc << "" << qint64(33) << probe_;
        QTest::newRow("desktop entry") << entry << "" << qint64(33) << bin_ + "/qorn-test-probe";
        QTest::newRow("missing file") << d + "/nothing" << "" << qint64(ERROR_FILE_NOT_FOUND) << "";
        QTest::newRow("missing directory") << d + "/gone/x" << "" << qint64(ERROR_PATH_NOT_FOUND) << "";
        QTest::newRow("no association") << blob << "" << qint64(SE_ERR_NOASSOC) << "";
    }
    void findExecutable() {
        QFETCH(QString, file);
        QFETCH(QString, dir);
        QFETCH(qint64, code);
        QFETCH(QString, result);
        char buffer[MAX_PATH_TEXT];
        // The buffer is filled with x first, so a call that left it untouched would be noticed. On
        // failure it must hold an empty string, and on success the path must have its own
        // terminating zero.
        std::memset(buffer, 'x', sizeof buffer);
        ShellResult r = FindExecutable(file.toUtf8().constData(), dir.toUtf8().constData(), buffer);
        QCOMPARE(qint64(r), code);
        QCOMPARE(QString::fromUtf8(buffer), result);
    }

    // A program may look itself up by the name GetModuleFileName() gives it. Passing that name to
    // FindExecutable() must lead back to the path of the running program.
    void moduleFileMeansTheProgram() {
        char module[MAX_PATH_TEXT];
        GetModuleFileName(nullptr, module, sizeof module);
        char found[MAX_PATH_TEXT];
        QVERIFY(FindExecutable(module, "", found) > 32);
        QCOMPARE(QString::fromUtf8(found), QString::fromStdString(ProgramExecutablePath()));
    }
};

// This main creates a QCoreApplication and no window system connection. Its event handling is what
// qWaitFor() and QProcess rely on in the cases above.
QTEST_GUILESS_MAIN(ShellExecuteTest)
#include "shell_execute_test.moc"
