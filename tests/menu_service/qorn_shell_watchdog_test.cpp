// qorn-shell watches its own answering thread: once that has stopped for
// good, the process ends and frees its names, so that the bus can start a
// fresh one at the next call.
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/ptrace.h>
#include <sys/wait.h>

#include "tests/menu_service/shell_process.h"

class QornShellWatchdogTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;

private slots:
    // Under ptrace one thread can be stopped while the others run on: the
    // main thread, whose id is the process's, stands still as if a call
    // had never returned.
    void aServerThatStopsAnsweringEnds() {
        qorn_test::ShellProcess shell;
        QVERIFY(shell.Start(root_.path() + "/home", root_.path() + "/share"));
        QCOMPARE(shell.Request("Groups").left(11), QByteArray("Accessories"));
        const pid_t pid = static_cast<pid_t>(shell.process().processId());
        if (ptrace(PTRACE_SEIZE, pid, nullptr, nullptr) != 0)
            QSKIP(qPrintable(QString("ptrace is not allowed here: %1").arg(std::strerror(errno))));
        QVERIFY(ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr) == 0);
        int status = 0;
        QCOMPARE(waitpid(pid, &status, __WALL), pid);
        QVERIFY(WIFSTOPPED(status));
        QCOMPARE(shell.Request("Groups"), QByteArray("(no conversation)"));

        QTRY_VERIFY_WITH_TIMEOUT(shell.process().state() == QProcess::NotRunning, 60000);
        QCOMPARE(shell.process().exitCode(), 1);
        QVERIFY(qorn_test::ShellNamesFree());
    }
};

QTEST_GUILESS_MAIN(QornShellWatchdogTest)
#include "qorn_shell_watchdog_test.moc"
