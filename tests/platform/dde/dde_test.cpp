// DDEML over the session bus: a server instance and a client instance of
// this process talk through the bus as two peers; a peer that never answers
// is a real bus connection that holds its replies back.
#include <QtTest>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>

#include "platform/dde/dde.h"

using namespace platform;

namespace {

// What the scripted server was asked, and what it answers.
struct Script {
    QStringList seen;  // "connect <service> <topic>", "request <topic> <item>", "execute <topic> <bytes>"
    QByteArray reply = "Main\r\nGames\r\n";
    bool acceptExecute = true;
    bool ready = false;  // whether "Later" is answered
    ULONG_PTR refusalStatus = 0;  // the application status of a refused execute
    // The callback is given no instance id, and string handles are read with the instance they
    // belong to, so initTestCase stores the server's id here.
    DWORD instance = 0;
};
Script* g_script = nullptr;

QString Text(DWORD instance, HSZ hsz) {
    char buffer[256];
    DdeQueryString(instance, hsz, buffer, sizeof buffer, CP_WINANSI);
    return QString::fromUtf8(buffer);
}

HDDEDATA ServerCallback(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
    Script& s = *g_script;
    switch (type) {
    case XTYP_CONNECT:
        s.seen << "connect " + Text(s.instance, hsz2) + " " + Text(s.instance, hsz1);
        return reinterpret_cast<HDDEDATA>(Text(s.instance, hsz1) == "Topic" ? 1 : 0);
    case XTYP_REQUEST:
        s.seen << "request " + Text(s.instance, hsz1) + " " + Text(s.instance, hsz2);
        if (Text(s.instance, hsz2) == "Refused")
            return nullptr;
        if (Text(s.instance, hsz2) == "Later" && !s.ready)
            return CBR_BLOCK;
        return DdeCreateDataHandle(s.instance, s.reply.constData(), static_cast<DWORD>(s.reply.size()), 0, hsz2,
                                   format, 0);
    case XTYP_EXECUTE: {
        DWORD size = 0;
        const BYTE* bytes = DdeAccessData(data, &size);
        s.seen << "execute " + Text(s.instance, hsz1) + " " +
                      QString::fromUtf8(reinterpret_cast<const char*>(bytes), static_cast<int>(size));
        return reinterpret_cast<HDDEDATA>(s.acceptExecute ? DDE_FACK : DDE_FNOTPROCESSED | s.refusalStatus);
    }
    default:
        return nullptr;
    }
}

// The client makes only synchronous transactions and asks for no advise loops, so it has nothing
// to answer.
HDDEDATA ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

// A peer that accepts every conversation and then never answers a request:
// its replies are held back as a hung server's would be.
class SilentPeer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorlane.Dde")
public slots:
    bool Connect(const QString&, const QString&) { return true; }
    QByteArray Request(const QString&, const QString&, const QString&, uint) {
        // With a delayed reply QtDBus sends nothing when the slot returns, so the empty value
        // below never reaches the caller; keeping the message also lets the test count the calls
        // that arrived.
        setDelayedReply(true);
        held << message();
        return {};
    }
    bool Execute(const QString&, const QString&, const QByteArray&) {
        setDelayedReply(true);
        held << message();
        return false;
    }

public:
    QList<QDBusMessage> held;
};

}  // namespace

class DdeTest : public QObject {
    Q_OBJECT

    Script script_;
    DWORD server_ = 0;
    DWORD client_ = 0;
    // Parallel tests share one bus: the service is named after this process.
    QString service_ = QStringLiteral("DdeTest%1").arg(QCoreApplication::applicationPid());

    // Null when the conversation is refused. Callers read DdeGetLastError afterwards, so freeing
    // the two string handles must leave the connect's error in place.
    HCONV Connect(const QString& service, const char* topic) {
        HSZ s = DdeCreateStringHandle(client_, service.toUtf8().constData(), CP_WINANSI);
        HSZ t = DdeCreateStringHandle(client_, topic, CP_WINANSI);
        HCONV c = DdeConnect(client_, s, t, nullptr);
        DdeFreeStringHandle(client_, s);
        DdeFreeStringHandle(client_, t);
        return c;
    }

    // An empty result can mean a refusal or an empty reply; error tells them apart. It is read
    // before the DdeGetData calls, because reading clears the code and a later call could replace
    // it.
    QByteArray Request(HCONV c, const char* item, UINT* error) {
        HSZ i = DdeCreateStringHandle(client_, item, CP_WINANSI);
        HDDEDATA data = DdeClientTransaction(nullptr, 0, c, i, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
        DdeFreeStringHandle(client_, i);
        *error = DdeGetLastError(client_);
        if (!data)
            return {};
        QByteArray bytes(static_cast<int>(DdeGetData(data, nullptr, 0, 0)), '\0');
        DdeGetData(data, bytes.data(), static_cast<DWORD>(bytes.size()), 0);
        DdeFreeDataHandle(data);
        return bytes;
    }

private slots:
    void initTestCase() {
        g_script = &script_;
        QCOMPARE(DdeInitialize(&server_, ServerCallback, 0, 0), DMLERR_NO_ERROR);
        // Must be set before the name is registered below: from then on a client can connect, and
        // the callback needs the id to read names.
        script_.instance = server_;
        HSZ name = DdeCreateStringHandle(server_, service_.toUtf8().constData(), CP_WINANSI);
        QVERIFY(DdeNameService(server_, name, nullptr, DNS_REGISTER));
        DdeFreeStringHandle(server_, name);
        QCOMPARE(DdeInitialize(&client_, ClientCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    }
    void init() { script_.seen.clear(); }
    void cleanupTestCase() {
        DdeUninitialize(client_);
        DdeUninitialize(server_);
    }

    // The service name matches in any case, and the server sees the names as
    // the client wrote them.
    void requestAndExecuteReachTheServerExactly() {
        HCONV c = Connect(service_.toUpper(), "Topic");
        QVERIFY(c);
        UINT error = 0;
        QCOMPARE(Request(c, "Groups", &error), QByteArray("Main\r\nGames\r\n"));
        QCOMPARE(error, DMLERR_NO_ERROR);

        const char command[] = "[ShowGroup(Main,1)]";
        // sizeof counts the closing NUL: 19 characters make 20 bytes, which is why the logged
        // command is expected to end in QChar(0).
        HDDEDATA data = DdeCreateDataHandle(client_, command, sizeof command, 0, nullptr, 0, 0);
        DWORD result = 0;
        QVERIFY(DdeClientTransaction(data, DDE_DATA_IS_HANDLE, c, nullptr, 0, XTYP_EXECUTE, 1000, &result));
        QCOMPARE(result, DDE_FACK);
        // The handle went to the call.
        QCOMPARE(DdeGetData(data, nullptr, 0, 0), DWORD(0));
        QVERIFY(DdeDisconnect(c));
        QCOMPARE(script_.seen, QStringList({"connect " + service_.toUpper() + " Topic", "request Topic Groups",
                                             QString("execute Topic [ShowGroup(Main,1)]") + QChar(0)}));
    }

    void refusalsGiveDdemlCodes() {
        UINT error = 0;
        QVERIFY(!Connect(service_, "OtherTopic"));
        QCOMPARE(DdeGetLastError(client_), DMLERR_NO_CONV_ESTABLISHED);
        QCOMPARE(DdeGetLastError(client_), DMLERR_NO_ERROR);  // read once, then cleared

        QVERIFY(!Connect(service_ + "Absent", "Topic"));
        QCOMPARE(DdeGetLastError(client_), DMLERR_NO_CONV_ESTABLISHED);

        HCONV c = Connect(service_, "Topic");
        QVERIFY(c);
        QVERIFY(Request(c, "Refused", &error).isEmpty());
        QCOMPARE(error, DMLERR_NOTPROCESSED);
        script_.acceptExecute = false;
        DWORD result = 1;
        QVERIFY(!DdeClientTransaction("x", 2, c, nullptr, 0, XTYP_EXECUTE, 1000, &result));
        QCOMPARE(DdeGetLastError(client_), DMLERR_NOTPROCESSED);
        QCOMPARE(result, DWORD(0));
        // The server's own status of a refusal reaches the result word.
        script_.refusalStatus = 0x2A;
        QVERIFY(!DdeClientTransaction("x", 2, c, nullptr, 0, XTYP_EXECUTE, 1000, &result));
        QCOMPARE(DdeGetLastError(client_), DMLERR_NOTPROCESSED);
        QCOMPARE(result, DWORD(0x2A));
        script_.refusalStatus = 0;
        script_.acceptExecute = true;
        DdeDisconnect(c);
        // A conversation ended is no conversation.
        QVERIFY(!DdeClientTransaction(nullptr, 0, c, nullptr, CF_TEXT, XTYP_REQUEST, 1000, nullptr));
    }

    // A transaction belongs to a conversation that the server accepted: a
    // peer calling Request itself for a topic that Connect refuses gets
    // nothing, and the callback is not asked.
    void transactionsOnlyInAcceptedConversations() {
        QDBusMessage call = QDBusMessage::createMethodCall("org.quorlane.Dde." + service_.toCaseFolded(),
                                                           "/org/quorlane/Dde", "org.quorlane.Dde", "Request");
        call << service_ << QString("OtherTopic") << QString("Groups") << 1u;
        // Answered by this very process: the loop must run meanwhile.
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::BlockWithGui, 5000);
        QCOMPARE(reply.errorName(), QString("org.quorlane.Dde.Error.NotProcessed"));
        QCOMPARE(script_.seen, QStringList());
    }

    // A request the server cannot answer yet waits, unanswered, until the
    // server enables its callback again; then the callback is asked again.
    void aBlockedRequestIsAnsweredWhenEnabled() {
        HCONV c = Connect(service_, "Topic");
        QVERIFY(c);
        script_.ready = false;
        QTimer::singleShot(50, [this] {
            script_.ready = true;
            QVERIFY(DdeEnableCallback(server_, nullptr, EC_ENABLEALL));
        });
        UINT error = 0;
        QCOMPARE(Request(c, "Later", &error), QByteArray("Main\r\nGames\r\n"));
        QCOMPARE(error, DMLERR_NO_ERROR);
        QCOMPARE(script_.seen, QStringList({"connect " + service_ + " Topic", "request Topic Later",
                                             "request Topic Later"}));
        DdeDisconnect(c);
    }

    // The wait ends at the time-out with the time-out's code; the event loop
    // runs meanwhile (a timer fires), so windows go on painting.
    void aServerThatNeverAnswersTimesOut() {
        const QString name = QStringLiteral("silent-peer");
        QDBusConnection peer = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        SilentPeer silent;
        QVERIFY(peer.registerObject("/org/quorlane/Dde", &silent, QDBusConnection::ExportAllSlots));
        // The bus name ends in lower-case "silent" while the client connects to "Silent" plus the
        // same number, so the name must be lowered on the way.
        const QString busName = "org.quorlane.Dde.silent" + QString::number(QCoreApplication::applicationPid());
        QVERIFY(peer.interface()->registerService(busName).isValid());

        HCONV c = Connect("Silent" + QString::number(QCoreApplication::applicationPid()), "Topic");
        QVERIFY(c);
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(20);
        UINT error = 0;
        QVERIFY(Request(c, "Groups", &error).isEmpty());
        QCOMPARE(error, DMLERR_DATAACKTIMEOUT);
        QVERIFY(!DdeClientTransaction("x", 2, c, nullptr, 0, XTYP_EXECUTE, 300, nullptr));
        QCOMPARE(DdeGetLastError(client_), DMLERR_EXECACKTIMEOUT);
        QVERIFY(ticks > 0);
        // Both calls did reach the peer, so the time-outs come from missing replies and not from a
        // failed send.
        QCOMPARE(silent.held.size(), 2);
        DdeDisconnect(c);
        peer.unregisterObject("/org/quorlane/Dde");
        QDBusConnection::disconnectFromBus(name);
    }

    void uninitializeEndsEverything() {
        DWORD other = 0;
        QCOMPARE(DdeInitialize(&other, ClientCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
        HSZ s = DdeCreateStringHandle(other, "text", CP_WINANSI);
        QCOMPARE(DdeCreateStringHandle(other, "TEXT", CP_WINANSI), s);  // one handle whatever the case
        QCOMPARE(DdeCmpStringHandles(s, s), 0);
        // Neither this handle nor s is freed here; DdeUninitialize has to end both, and the reads
        // after it must give 0.
        HDDEDATA d = DdeCreateDataHandle(other, "abc", 3, 0, nullptr, CF_TEXT, 0);
        QVERIFY(d);
        QVERIFY(DdeUninitialize(other));
        QCOMPARE(DdeGetData(d, nullptr, 0, 0), DWORD(0));
        QCOMPARE(DdeQueryString(other, s, nullptr, 0, CP_WINANSI), DWORD(0));
        QCOMPARE(DdeGetLastError(other), DMLERR_DLL_NOT_INITIALIZED);
    }
};

QTEST_GUILESS_MAIN(DdeTest)
#include "dde_test.moc"
