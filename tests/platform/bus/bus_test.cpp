// Calls to real peers on the session bus: copies of this test, one of them
// stopped with SIGSTOP.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/prctl.h>

#include "platform/bus/bus.h"

namespace {

// The interface name given here must be the same as kInterface, which the calls carry. The slot is
// what registerObject exports.
class EchoObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorlane.Qorn.Test")

public:
    using QObject::QObject;

public slots:
    QString Echo(const QString& text) { return text; }
};

const char kPath[] = "/org/quorlane/Qorn/Test";
const char kInterface[] = "org.quorlane.Qorn.Test";

// A peer that answers Echo and says its unique name.
int RunPeer(int argc, char** argv) {
    // The kernel kills the peer when its parent ends, so a crashed test leaves no peers on the
    // session bus.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication app(argc, argv);
    QDBusConnection* bus = platform::bus::Connection();
    EchoObject echo;
    // On failure the peer leaves without printing a name, and StartPeer then returns an empty one.
    if (!bus || !bus->registerObject(QString::fromLatin1(kPath), &echo, QDBusConnection::ExportAllSlots))
        return 2;
    // Printed only once the object is registered, so whoever has read the name can call Echo. The
    // flush is needed because output to a pipe is buffered and exec() does not return.
    std::printf("%s\n", qPrintable(bus->baseService()));
    std::fflush(stdout);
    return app.exec();
}

// Builds the message without sending it, so one helper serves both CallPeer and asyncCall.
QDBusMessage Echo(const QString& peer, const QString& text) {
    QDBusMessage call = QDBusMessage::createMethodCall(peer, QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("Echo"));
    call << text;
    return call;
}

}  // namespace

class BusTest : public QObject {
    Q_OBJECT

private:
    std::vector<std::unique_ptr<QProcess>> peers_;

    // The peer's unique bus name, or empty.
    QString StartPeer(QProcess** started = nullptr) {
        // The peer is this same program started with "--peer", and its error output goes to the
        // test's own.
        auto peer = std::make_unique<QProcess>();
        peer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peer")});
        // Sanitizer builds start slowly; the bound is only a safety net.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(peer->canReadLine() || peer->state() == QProcess::NotRunning, 30000); }();
        // The wait above sits in a lambda because the QTRY macro returns without a value on
        // failure, which a function returning a QString can't do. A peer that ended early leaves
        // nothing to read.
        const QString name = QString::fromUtf8(peer->readLine()).trimmed();
        if (started)
            *started = peer.get();
        // peers_ owns the process from here on; the pointer in started stays good until cleanup().
        peers_.push_back(std::move(peer));
        return name;
    }

private slots:
    void initTestCase() { QVERIFY(platform::bus::Connection()); }

    // Runs after each test function, a failed one too, so a stopped peer can't remain behind.
    void cleanup() {
        for (auto& peer : peers_) {
            ::kill(static_cast<pid_t>(peer->processId()), SIGCONT);
            peer->kill();
            peer->waitForFinished();
        }
        peers_.clear();
    }

    void aPeerAnswers() {
        const QString peer = StartPeer();
        QVERIFY(peer.startsWith(QLatin1Char(':')));
        const QDBusMessage reply = platform::bus::CallPeer(Echo(peer, QStringLiteral("hello")), 10000);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(reply.arguments().value(0).toString(), QStringLiteral("hello"));
        // The peer is a child of this process and so runs as the same user.
        QVERIFY(platform::bus::SenderIsOurUser(*platform::bus::Connection(), reply));
    }

    // A stopped peer costs the bounded wait and no more, and this process's
    // event loop keeps running meanwhile; once it runs again it answers.
    void aStoppedPeerEndsTheWaitWithoutAReply() {
        QProcess* process = nullptr;
        const QString peer = StartPeer(&process);
        QVERIFY(!peer.isEmpty());
        QVERIFY(::kill(static_cast<pid_t>(process->processId()), SIGSTOP) == 0);

        int ticks = 0;
        QTimer timer;
        // A tick every 10 ms during a wait of 500 ms; a single one proves that the loop ran.
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(10);
        const QDBusMessage reply = platform::bus::CallPeer(Echo(peer, QStringLiteral("anyone?")), 500);
        timer.stop();
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QVERIFY2(ticks > 0, "the event loop did not run during the wait");

        // Several calls, one wait: the live peer's reply is there, the
        // stopped one's is not.
        const QString live = StartPeer();
        QDBusConnection* bus = platform::bus::Connection();
        // Both calls are sent before the wait begins, so the silent peer can't delay the sending
        // of the other.
        std::vector<QDBusPendingCall> calls{bus->asyncCall(Echo(peer, QStringLiteral("a")), 500),
                                            bus->asyncCall(Echo(live, QStringLiteral("b")), 500)};
        platform::bus::WaitForReplies(calls, 500);
        QVERIFY(calls[1].isFinished());
        QCOMPARE(calls[1].reply().arguments().value(0).toString(), QStringLiteral("b"));
        // The call's own limit is 500 ms as well, so it may have just expired or still be open.
        // Both are right; a proper reply is not.
        QVERIFY(!calls[0].isFinished() || calls[0].isError());

        QVERIFY(::kill(static_cast<pid_t>(process->processId()), SIGCONT) == 0);
        // The peer may first work through the calls queued while it was stopped. "back" shows that
        // their late replies are not taken for this one.
        const QDBusMessage later = platform::bus::CallPeer(Echo(peer, QStringLiteral("back")), 10000);
        QCOMPARE(later.arguments().value(0).toString(), QStringLiteral("back"));
    }

    void aPeerThatIsGoneIsAnError() {
        // A unique name that no connection is expected to hold. The bus itself reports the error.
        const QDBusMessage reply = platform::bus::CallPeer(Echo(QStringLiteral(":1.999999"), QStringLiteral("x")), 10000);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
    }
};

int main(int argc, char** argv) {
    // Decided before any application object is made, since RunPeer creates its own and a process
    // may have only one.
    if (argc > 1 && std::strcmp(argv[1], "--peer") == 0)
        return RunPeer(argc, argv);
    QCoreApplication app(argc, argv);
    BusTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bus_test.moc"
