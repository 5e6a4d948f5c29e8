// The instances over a private session bus: the test re-runs itself under
// dbus-run-session (which ends the daemon with it), and starts copies of
// itself as the other instances.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/prctl.h>
#include <csignal>
#include <unistd.h>

#include "platform/instances/remote_windows.h"
#include "platform/windef.h"
#include "tests/support/test_env.h"

using namespace platform;
using namespace platform::detail;

namespace {

// The id that each fake instance gives its window. The expected record lines spell it out as text
// ("show 17 9", "activate 17"), so a new value here has to be carried over there. It must also
// differ from 99, which the refusal rows use for a window nobody has.
constexpr std::uint32_t kChildWindow = 17;

// Sends one line to the parent test. Stdout is a pipe there and so fully buffered: without the
// flush the line would stay in this process while the parent waits for it in ReadLineFrom.
void Print(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// A fake instance's windows: one "Qorn" window titled as asked. Requests
// are written to the record file with the activation variables that the
// requester's token put into our environment; each List call adds a line to
// the record's ".list" file.
void InstallFakeWindows(const QString& title, const QString& record) {
    LocalWindowsProvider provider;
    provider.list = [title, record] {
        if (!record.isEmpty()) {
            QFile f(record + QStringLiteral(".list"));
            if (f.open(QIODevice::Append))
                f.write("list\n");
        }
        // The service is left empty, since the fake has no need to know its own bus name. The
        // requester's copy is expected to carry one that starts with ':'.
        return std::vector<RemoteWindowInfo>{{std::string(), kChildWindow, "Qorn", title.toStdString()}};
    };
    // Appends, so that requests pile up in order of arrival, and reads the environment at the
    // moment of the call, while a token is in place. The three-argument arg() fills all markers in
    // one pass, so a '%1' inside a token would not be expanded.
    auto note = [record](const QString& what) {
        QFile f(record);
        if (f.open(QIODevice::Append)) {
            f.write(QStringLiteral("%1 xdg=%2 sid=%3\n")
                        .arg(what, qEnvironmentVariable("XDG_ACTIVATION_TOKEN"),
                             qEnvironmentVariable("DESKTOP_STARTUP_ID"))
                        .toUtf8());
        }
    };
    // Both requests report success, so a false that the test expects in a refusal row cannot have
    // come from this provider.
    provider.show = [note](std::uint32_t id, int cmd) {
        note(QStringLiteral("show %1 %2").arg(id).arg(cmd));
        return true;
    };
    provider.activate = [note](std::uint32_t id) {
        note(QStringLiteral("activate %1").arg(id));
        return true;
    };
    SetLocalWindowsProvider(std::move(provider));
}

// Runs a child role: "instance TITLE RECORD", "list TITLE" (lists the others
// on a "go" line), "claim NAME" (claims on "go"), "stuck TITLE" (never
// answers), "holder NAME" (an instance that holds the group NAME), "squat
// NAME" (holds the group's bus name without being an instance) or "nobus".
int RunChild(int argc, char** argv) {
    // The kernel kills this child when its parent goes away, even if the test crashes before
    // cleanup. The "squat" role depends on it most: it doesn't read stdin, so a closed pipe would
    // not end it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication app(argc, argv);
    const QString role = QString::fromLocal8Bit(argv[2]);
    const QString arg = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    // Handled before anything is published, because here PublishInstance itself is under test. The
    // single line of results is compared as a whole by withoutABusEveryCallReportsNone; the window
    // it asks for is made up.
    if (role == QLatin1String("nobus")) {
        const RemoteWindowInfo someone{":1.1", kChildWindow, "Qorn", "Games - Games"};
        Print(QStringLiteral("publish=%1 any=%2 list=%3 show=%4 activate=%5 claim=%6")
                  .arg(PublishInstance())
                  .arg(AnyOtherInstance())
                  .arg(ListRemoteWindows().size())
                  .arg(RemoteShowWindow(someone, SW_RESTORE))
                  .arg(RemoteActivateWindow(someone))
                  .arg(ClaimName("Games")));
        return 0;
    }

    // Takes the name without a provider and without PublishInstance, then stays connected in the
    // event loop. If the claim fails the process ends with no "ready" line, which makes
    // StartInstance return null.
    if (role == QLatin1String("squat")) {
        if (!ClaimName(arg.toStdString()))
            return 2;
        Print(QStringLiteral("ready"));
        return app.exec();
    }

    // The provider is in place before PublishInstance, so that a request arriving as soon as the
    // names are up finds the window. A holder of "Games" gets the title "Games - Games", which
    // aClaimFindsTheHolder checks.
    InstallFakeWindows(role == QLatin1String("holder") ? arg + QStringLiteral(" - ") + arg : arg,
                       argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    if (!PublishInstance())
        return 2;
    if (role == QLatin1String("holder") && !ClaimName(arg.toStdString()))
        return 2;
    // Printed only once all names of the role are held, so the parent may query the bus straight
    // after reading it.
    Print(QStringLiteral("ready"));
    if (role == QLatin1String("stuck")) {
        // Holds its names but never returns to the event loop.
        std::getchar();
        return 0;
    }
    // Stdin is watched from the event loop, so the child keeps running it between commands.
    // Commands must come one at a time: fgets may read ahead into its own buffer, and the notifier
    // sees only what is still in the pipe.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64];
        // End of input means that the parent closed the pipe or is gone, so the child ends itself.
        if (!std::fgets(line, sizeof line, stdin)) {
            app.quit();
            return;
        }
        // The text of the line is not looked at; its arrival is the signal. The "instance" and
        // "holder" roles read it and do nothing.
        if (role == QLatin1String("claim")) {
            Print(ClaimName(arg.toStdString()) ? QStringLiteral("won") : QStringLiteral("lost"));
        } else if (role == QLatin1String("list")) {
            QStringList titles;
            for (const RemoteWindowInfo& w : ListRemoteWindows())
                titles << QString::fromStdString(w.title);
            // Sorted so that the answer doesn't depend on the order in which the instances were
            // found, and can be compared as one string.
            titles.sort();
            Print(titles.join(QLatin1Char(';')));
        }
    });
    return app.exec();
}

}  // namespace

// The test process is both the requester and a published instance. Children are killed after each
// test, but names that this process claims are kept from one test to the next. Qt Test runs the
// slots in the order of declaration, so a test that needs "Games" to be free must stand before
// oneOfTenSimultaneousClaimsWins, which ends by claiming it here.
class RemoteWindowsTest : public QObject {
    Q_OBJECT

private:
    // Owns the processes. The raw pointers given out by StartChild and StartInstance are valid
    // until cleanup clears the list.
    std::vector<std::unique_ptr<QProcess>> children_;
    QTemporaryDir dir_;

    // Only stdout is captured, as it carries the answers; the child's stderr goes to the test's
    // own. "--child" becomes argv[1] and the role argv[2], as main and RunChild expect.
    QProcess* StartChild(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        auto child = std::make_unique<QProcess>();
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
        children_.push_back(std::move(child));
        return children_.back().get();
    }

    // The QTRY macro leaves its function with a plain return on failure, which a function
    // returning QString can't hold, hence the lambda. After a timeout or an early exit of the
    // child the result is an empty string, so callers see a wrong answer and not a hang. Events
    // are processed during the wait.
    static QString ReadLineFrom(QProcess* child) {
        // Sanitizer builds start slowly; the bound is only a safety net.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(child->canReadLine() || child->state() == QProcess::NotRunning, 30000); }();
        return QString::fromUtf8(child->readLine()).trimmed();
    }

    // Returns once the child has said "ready", or null when it said something else or ended, so
    // callers must check the result before using it.
    QProcess* StartInstance(const QString& role, const QString& title, const QString& record = {}) {
        QStringList args{role, title};
        if (!record.isEmpty())
            args << record;
        QProcess* child = StartChild(args);
        const QString line = ReadLineFrom(child);
        if (line != QLatin1String("ready"))
            qWarning("child %s said: %s", qPrintable(role), qPrintable(line));
        return line == QLatin1String("ready") ? child : nullptr;
    }

    // SIGKILL also ends a child that is blocked or stopped. Calling this twice is harmless:
    // cleanup repeats it for children that a test has already stopped.
    static void Stop(QProcess* child) {
        child->kill();
        child->waitForFinished();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // This process is an instance too, with a window of its own that it
        // must never be offered.
        LocalWindowsProvider self;
        self.list = [] { return std::vector<RemoteWindowInfo>{{std::string(), 5, "Qorn", "Self - Self"}}; };
        SetLocalWindowsProvider(std::move(self));
        QVERIFY(PublishInstance());
        // A second call must succeed as well: publishing an instance that is already published is
        // no error.
        QVERIFY(PublishInstance());
    }

    // Runs after every test and every data row, also after a failed check. That is why the token
    // variables are cleared here again: a failure may have skipped the qunsetenv in the test. The
    // bus notices a dead connection a little later, so the next test may start only when no other
    // instance is seen.
    void cleanup() {
        for (auto& child : children_)
            Stop(child.get());
        children_.clear();
        qunsetenv("XDG_ACTIVATION_TOKEN");
        qunsetenv("DESKTOP_STARTUP_ID");
        QTRY_VERIFY_WITH_TIMEOUT(!AnyOtherInstance(), 10000);
    }

    void listsTheOtherInstancesWindows() {
        // This process is published and has a window, yet neither call may count it.
        QVERIFY(!AnyOtherInstance());
        QVERIFY(ListRemoteWindows().empty());
        QProcess* child = StartInstance(QStringLiteral("instance"), QStringLiteral("Games - Games"));
        QVERIFY(child);
        QVERIFY(AnyOtherInstance());
        const std::vector<RemoteWindowInfo> windows = ListRemoteWindows();
        QCOMPARE(windows.size(), size_t{1});
        QCOMPARE(windows[0].id, kChildWindow);
        QCOMPARE(windows[0].className, std::string("Qorn"));
        QCOMPARE(windows[0].title, std::string("Games - Games"));
        QVERIFY(QString::fromStdString(windows[0].service).startsWith(QLatin1Char(':')));

        // Its names go with its connection.
        Stop(child);
        // The bus drops the names when it sees the connection close, which may be after Stop has
        // returned, hence the retry. The old entry then names a connection that no longer exists,
        // and a request to it must fail rather than reach someone else.
        QTRY_VERIFY_WITH_TIMEOUT(!AnyOtherInstance(), 10000);
        QVERIFY(ListRemoteWindows().empty());
        QVERIFY(!RemoteActivateWindow(windows[0]));
    }

    void showAndActivatePassTheToken_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<uint>("id");
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("recorded");  // empty: the request is refused before the window layer
        QTest::newRow("restore with a Wayland token")
            << "show" << kChildWindow << SW_RESTORE << QByteArray("XDG_ACTIVATION_TOKEN")
            << QByteArray("wl-token-1") << true << "show 17 9 xdg=wl-token-1 sid=";
        // The X11 id is expected in both variables of the instance, whereas the Wayland token
        // above appears only in XDG_ACTIVATION_TOKEN. The command 0 is a filler, as activating
        // takes none.
        QTest::newRow("activate with an X11 startup id")
            << "activate" << kChildWindow << 0 << QByteArray("DESKTOP_STARTUP_ID")
            << QByteArray("qorn-42-host_TIME1234") << true
            << "activate 17 xdg=qorn-42-host_TIME1234 sid=qorn-42-host_TIME1234";
        QTest::newRow("no token") << "show" << kChildWindow << SW_SHOW << QByteArray() << QByteArray() << true
                                  << "show 17 5 xdg= sid=";
        // Only the token is dropped. The request itself still goes through, and the window is
        // shown with both variables empty.
        QTest::newRow("a token with a line break is dropped")
            << "show" << kChildWindow << SW_RESTORE << QByteArray("XDG_ACTIVATION_TOKEN")
            << QByteArray("bad\ntoken") << true << "show 17 9 xdg= sid=";
        QTest::newRow("another window") << "show" << 99u << SW_RESTORE << QByteArray() << QByteArray() << false
                                        << QString();
        QTest::newRow("hiding is refused") << "show" << kChildWindow << SW_HIDE << QByteArray() << QByteArray()
                                           << false << QString();
        QTest::newRow("minimising is refused") << "show" << kChildWindow << SW_MINIMIZE << QByteArray()
                                               << QByteArray() << false << QString();
        QTest::newRow("activate another window") << "activate" << 99u << 0 << QByteArray() << QByteArray() << false
                                                 << QString();
    }
    void showAndActivatePassTheToken() {
        QFETCH(QString, method);
        QFETCH(uint, id);
        QFETCH(int, command);
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, token);
        QFETCH(bool, result);
        QFETCH(QString, recorded);
        const QString record = dir_.filePath(QStringLiteral("record-%1").arg(QTest::currentDataTag()));
        QVERIFY(StartInstance(QStringLiteral("instance"), QStringLiteral("Games - Games"), record));
        const std::vector<RemoteWindowInfo> windows = ListRemoteWindows();
        QCOMPARE(windows.size(), size_t{1});
        RemoteWindowInfo target = windows[0];
        // Only the id is replaced, so the request still reaches the right instance and it is the
        // instance's window that doesn't match, as with 99.
        target.id = id;

        // The token is put into this process's own environment, which is where the request is
        // expected to pick it up.
        if (!variable.isEmpty())
            qputenv(variable.constData(), token);
        const bool done = method == QLatin1String("show") ? RemoteShowWindow(target, command)
                                                          : RemoteActivateWindow(target);
        QCOMPARE(done, result);
        if (!variable.isEmpty())
            qunsetenv(variable.constData());

        // A later request without a token finds the instance's environment
        // as it was: no token stays behind.
        QVERIFY(RemoteActivateWindow(windows[0]));
        // A refused request leaves no line, so for those rows the record holds just the later
        // activation. This shows that the refusal came before the window layer, not only that the
        // caller got false.
        QStringList expected;
        if (!recorded.isEmpty())
            expected << recorded;
        expected << QStringLiteral("activate 17 xdg= sid=");
        QCOMPARE(QString::fromUtf8(qorn_test::ReadFile(record)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 expected);
    }

    // An instance that holds its name but does not answer is left out, and
    // the others are still listed.
    void anInstanceThatDoesNotAnswerIsSkipped() {
        QVERIFY(StartInstance(QStringLiteral("stuck"), QStringLiteral("Stuck - Stuck")));
        QVERIFY(StartInstance(QStringLiteral("instance"), QStringLiteral("Work - Work")));
        const std::vector<RemoteWindowInfo> windows = ListRemoteWindows();
        QCOMPARE(windows.size(), size_t{1});
        QCOMPARE(windows[0].title, std::string("Work - Work"));
        QVERIFY(AnyOtherInstance());
    }

    // A call far over any sensible size is refused, and the instance goes on
    // answering.
    void anOversizedCallIsRefusedWithoutHarm() {
        const QString record = dir_.filePath(QStringLiteral("record-oversized"));
        QVERIFY(StartInstance(QStringLiteral("instance"), QStringLiteral("Games - Games"), record));
        const std::vector<RemoteWindowInfo> windows = ListRemoteWindows();
        QCOMPARE(windows.size(), size_t{1});
        // Built by hand, so that the string can be of a size that RemoteShowWindow would have no
        // reason to send. 64 MiB is still below the 128 MiB that D-Bus allows for a message, so
        // the call is large but not invalid by the protocol.
        QDBusMessage show = QDBusMessage::createMethodCall(QString::fromStdString(windows[0].service),
                                                           QStringLiteral("/org/quorlane/Qorn/Windows"),
                                                           QStringLiteral("org.quorlane.Qorn.Windows"),
                                                           QStringLiteral("Show"));
        show << uint(kChildWindow) << int(SW_RESTORE) << QString(64 * 1024 * 1024, QLatin1Char('t'));
        QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(show, 60000);
        pending.waitForFinished();
        QDBusPendingReply<bool> refused = pending;
        // Either an error or a plain false counts as refused. The record check at the end adds
        // that Show never reached the provider: the only line is from the activation that follows.
        QVERIFY(refused.isError() || !refused.value());
        QTRY_COMPARE_WITH_TIMEOUT(ListRemoteWindows().size(), size_t{1}, 20000);
        QVERIFY(RemoteActivateWindow(windows[0]));
        QCOMPARE(QString::fromUtf8(qorn_test::ReadFile(record)).trimmed(), QStringLiteral("activate 17 xdg= sid="));
    }

    // Starting instances enumerate each other while neither is back in its
    // event loop; each still answers the other.
    void instancesListingEachOtherAtOnceSeeEachOther() {
        QProcess* a = StartInstance(QStringLiteral("list"), QStringLiteral("A - A"));
        QProcess* b = StartInstance(QStringLiteral("list"), QStringLiteral("B - B"));
        QVERIFY(a && b);
        // Both are told to start before either answer is read, so that the two listings can
        // overlap. Each must name the other and this process, but not itself.
        a->write("go\n");
        b->write("go\n");
        QCOMPARE(ReadLineFrom(a), QStringLiteral("B - B;Self - Self"));
        QCOMPARE(ReadLineFrom(b), QStringLiteral("A - A;Self - Self"));
    }

    // A claim asks only the holder of the name, and tells who that is.
    void aClaimFindsTheHolder_data() {
        QTest::addColumn<QString>("role");  // of the process that holds "Games"; empty: nobody
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<int>("expected");
        QTest::newRow("nobody") << QString() << false << int(NameHolder::None);
        QTest::newRow("an instance that answers") << "holder" << false << int(NameHolder::Instance);
        QTest::newRow("a stopped instance") << "holder" << true << int(NameHolder::NotResponding);
        QTest::newRow("a program that is no instance") << "squat" << false << int(NameHolder::Stranger);
        // A stopped process can't reply, so this row and "a stopped instance" can differ only by
        // what is known without the holder's answer.
        QTest::newRow("a stopped program that is no instance") << "squat" << true << int(NameHolder::Stranger);
    }
    void aClaimFindsTheHolder() {
        QFETCH(QString, role);
        QFETCH(bool, stopped);
        QFETCH(int, expected);
        // An instance of another group is never asked.
        const QString bystander = dir_.filePath(QStringLiteral("bystander-%1").arg(QTest::currentDataTag()));
        QVERIFY(StartInstance(QStringLiteral("instance"), QStringLiteral("Work - Work"), bystander));
        QProcess* holder = nullptr;
        if (!role.isEmpty()) {
            holder = StartInstance(role, QStringLiteral("Games"));
            QVERIFY(holder);
        }
        // SIGSTOP freezes the holder while its connection, and with it its names, stays on the
        // bus.
        if (stopped)
            QVERIFY(::kill(static_cast<pid_t>(holder->processId()), SIGSTOP) == 0);

        std::string found;
        const std::string name = role.isEmpty() ? "Nobody" : "Games";
        const NameHolder result = ClaimNameOrFindHolder(name, &found);
        // Resumed before the checks, since a failing check leaves the function at once.
        if (stopped)
            ::kill(static_cast<pid_t>(holder->processId()), SIGCONT);
        QCOMPARE(int(result), expected);
        // The bystander's provider writes this file on its first List call, so its absence proves
        // that it was not asked.
        QVERIFY(!QFile::exists(bystander + QStringLiteral(".list")));
        // Nobody held it ("Nobody", so that "Games" stays free for the
        // tests that follow): now this process does.
        if (result == NameHolder::None) {
            QVERIFY(ClaimName(name));
            return;
        }
        QVERIFY(!ClaimName("Games"));
        if (result == NameHolder::Instance) {
            // The name returned through the second argument must be usable as it is for asking
            // that one instance for its windows.
            const std::vector<RemoteWindowInfo> windows = ListWindowsOf(found);
            QCOMPARE(windows.size(), size_t{1});
            QCOMPARE(windows[0].title, std::string("Games - Games"));
        }
    }

    // All ten are started and ready before the first "go", so that the claims compete instead of
    // following the order of starting. Exactly one may win, and this process, coming later, must
    // lose too.
    void oneOfTenSimultaneousClaimsWins() {
        std::vector<QProcess*> claimants;
        for (int i = 0; i < 10; ++i)
            claimants.push_back(StartInstance(QStringLiteral("claim"), QStringLiteral("Games")));
        for (QProcess* c : claimants)
            QVERIFY(c);
        for (QProcess* c : claimants)
            c->write("go\n");
        int won = 0;
        QProcess* winner = nullptr;
        for (QProcess* c : claimants) {
            const QString answer = ReadLineFrom(c);
            QVERIFY2(answer == QLatin1String("won") || answer == QLatin1String("lost"), qPrintable(answer));
            if (answer == QLatin1String("won")) {
                ++won;
                winner = c;
            }
        }
        QCOMPARE(won, 1);
        QVERIFY(!ClaimName("Games"));
        // The name is free again once its holder has gone.
        Stop(winner);
        QTRY_VERIFY_WITH_TIMEOUT(ClaimName("Games"), 10000);
        // Claiming a name that this process already holds succeeds again.
        QVERIFY(ClaimName("Games"));
    }

    // This process holds "mine" while a child claims "theirs"; the child wins only if the two
    // become different bus names. The lookalikes are what an escape by hex bytes could yield: "ä"
    // is C3 A4 in UTF-8 and '1' is 31. A bus name has at most 255 characters, so the names of 300
    // can't be used whole, and the last row checks that a difference at the very end still counts.
    void claimedNamesStayApart_data() {
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<bool>("theyWin");
        const QString longName(300, QLatin1Char('x'));
        QTest::newRow("same name") << "Work" << "Work" << false;
        QTest::newRow("case counts") << "Work" << "work" << true;
        QTest::newRow("dot and underscore") << "a.b" << "a_b" << true;
        QTest::newRow("escape lookalike") << "ä" << "_C3_A4" << true;
        QTest::newRow("leading digit") << "1st" << "_31st" << true;
        QTest::newRow("blank") << "a b" << "a b" << false;
        QTest::newRow("empty") << "" << "_" << true;
        QTest::newRow("long, same") << longName << longName << false;
        QTest::newRow("long, different end") << longName << longName + QLatin1Char('y') << true;
    }
    void claimedNamesStayApart() {
        QFETCH(QString, mine);
        QFETCH(QString, theirs);
        QFETCH(bool, theyWin);
        // Our own claim succeeding shows the name is a valid bus name.
        QVERIFY(ClaimName(mine.toStdString()));
        QProcess* child = StartInstance(QStringLiteral("claim"), theirs);
        QVERIFY(child);
        child->write("go\n");
        QCOMPARE(ReadLineFrom(child), theyWin ? QStringLiteral("won") : QStringLiteral("lost"));
    }

    void withoutABusEveryCallReportsNone_data() {
        QTest::addColumn<QString>("address");  // "-": unset
        QTest::addColumn<bool>("emptyRuntimeDir");
        QTest::newRow("unreachable address") << "unix:path=/nonexistent/qorn-test-bus" << false;
        QTest::newRow("malformed address") << "not an address" << false;
        // Without an address a client may fall back to the socket in XDG_RUNTIME_DIR, so that
        // folder is replaced by an empty one to keep the child off the user's real bus.
        QTest::newRow("no address, no user bus") << "-" << true;
    }
    void withoutABusEveryCallReportsNone() {
        QFETCH(QString, address);
        QFETCH(bool, emptyRuntimeDir);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (address == QLatin1String("-"))
            env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        else
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        QTemporaryDir runtime;
        if (emptyRuntimeDir)
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // Started with StartChild because this role prints its results and never "ready". Note
        // claim=1 in the expected line: with no bus there is nobody to compete with, and a claim
        // counts as won.
        QProcess* child = StartChild({QStringLiteral("nobus")}, env);
        QCOMPARE(ReadLineFrom(child), QStringLiteral("publish=0 any=0 list=0 show=0 activate=0 claim=1"));
        QTRY_COMPARE_WITH_TIMEOUT(child->state(), QProcess::NotRunning, 30000);
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(child->exitCode(), 0);
    }
};

// Runs in three ways. A child role is checked first, so children stay on the bus they inherited. A
// first run replaces itself with dbus-run-session, which starts this program again, and the
// variable set here tells that second run to go on to the tests instead of starting yet another
// bus.
int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv);
    // A bus of our own, so no other program's instances show up and nothing
    // is left running afterwards.
    if (!qEnvironmentVariableIsSet("QORN_TEST_PRIVATE_BUS")) {
        qputenv("QORN_TEST_PRIVATE_BUS", "1");
        std::vector<char*> args{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
        char self[4096];
        // readlink doesn't terminate the string, so one byte is kept free for the '\0'. The link
        // gives the absolute path of the program, whatever argv[0] was.
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0)
            return 1;
        self[n] = '\0';
        args.push_back(self);
        // The arguments are handed on, so that choosing single tests or output options still works
        // through the restart.
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        // Returns only on failure, for example when dbus-run-session is not installed; the lines
        // below are then the error path.
        execvp(args[0], args.data());
        std::perror("dbus-run-session");
        return 1;
    }
    QCoreApplication app(argc, argv);
    RemoteWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "remote_windows_test.moc"
