// The client side: conversations with a service's owner and the request and
// execute transactions in them. Each call goes to the unique name of the
// process that accepted the conversation, so a name that changes hands
// meanwhile cannot take over a conversation.
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include "platform/bus/bus.h"
#include "platform/dde/dde_internal.h"

namespace platform {

namespace {

// DdeConnect takes no time-out from its caller; a live server answers at
// once, and one that is started for the conversation has this long to come
// up.
constexpr int kConnectTimeoutMs = 1000;

QDBusMessage Call(const QString& destination, const char* method) {
    return QDBusMessage::createMethodCall(destination, QString::fromLatin1(dde::kObjectPath),
                                          QString::fromLatin1(dde::kInterface), QString::fromLatin1(method));
}

int MsLeft(const QDeadlineTimer& deadline) { return static_cast<int>(std::max<qint64>(0, deadline.remainingTime())); }

// An uninstalled build keeps the activation files of its services beside
// its programs, in the layout the bus reads them in.
bool StartFromBuildTree(const QString& busName) {
    const QString app = QCoreApplication::applicationDirPath();
    QFile file(app + QStringLiteral("/dbus-1/services/") + busName + QStringLiteral(".service"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString exec;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[D-BUS Service]");
        else if (inGroup && line.startsWith(QLatin1String("Exec=")))
            exec = line.mid(5).trimmed();
    }
    // Our own files name the program alone, by its absolute path.
    if (exec.isEmpty() || !QDir::isAbsolutePath(exec))
        return false;
    return QProcess::startDetached(exec, {});
}

// Waits, painting, until the name has an owner or the time is up.
bool WaitForOwner(QDBusConnection& bus, const QString& busName, const QDeadlineTimer& deadline) {
    QDBusServiceWatcher watcher(busName, bus, QDBusServiceWatcher::WatchForRegistration);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(MsLeft(deadline));
    if (!bus.interface()->isServiceRegistered(busName).value())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return bus.interface()->isServiceRegistered(busName).value();
}

bool IsNoOwner(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage &&
           (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"));
}

bool IsTimeOut(const QDBusMessage& reply) {
    return reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
           reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout");
}

UINT ErrorOf(const QDBusMessage& reply, UINT timeOutCode) {
    if (IsTimeOut(reply))
        return timeOutCode;
    if (reply.errorName() == QLatin1String(dde::kNotProcessedError) ||
        reply.errorName() == QLatin1String(dde::kSandboxedError))
        return DMLERR_NOTPROCESSED;
    // The server went away, or is no DDE server at all.
    return DMLERR_SERVER_DIED;
}

// A server that leaves the bus in the middle of a call also gives no reply:
// that is the server ending, not a time-out.
UINT FailureOf(const QDBusMessage& reply, const QString& peer, UINT timeOutCode) {
    const UINT code = ErrorOf(reply, timeOutCode);
    QDBusConnection* bus = bus::Connection();
    if (code == timeOutCode && bus && !bus->interface()->isServiceRegistered(peer).value())
        return DMLERR_SERVER_DIED;
    return code;
}

}  // namespace

HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, const void* context) {
    if (!dde::FindInstance(instance))
        return nullptr;
    QDBusConnection* bus = bus::Connection();
    DdeStringObject* s = dde::LiveString(service);
    DdeStringObject* t = dde::LiveString(topic);
    if (!bus || !s || !t) {
        dde::SetLastError(instance, bus ? DMLERR_INVALIDPARAMETER : DMLERR_NO_CONV_ESTABLISHED);
        return nullptr;
    }
    const QString serviceText = QString::fromStdString(s->text);
    const QString topicText = QString::fromStdString(t->text);
    const QString busName = dde::BusNameOf(serviceText);
    const QDeadlineTimer deadline(kConnectTimeoutMs);

    QDBusMessage connect = Call(busName, "Connect");
    connect << serviceText << topicText;
    // The bus starts an installed service itself on this call.
    QDBusMessage reply = bus::CallPeer(connect, MsLeft(deadline));
    if (IsNoOwner(reply) && StartFromBuildTree(busName) && WaitForOwner(*bus, busName, deadline))
        reply = bus::CallPeer(connect, MsLeft(deadline));

    const bool accepted = reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1 &&
                          reply.arguments().front().toBool();
    // A server of another user could hand us anything; it is not talked to.
    if (!accepted || reply.service().isEmpty() || !bus::SenderIsOurUser(*bus, reply)) {
        dde::SetLastError(instance, DMLERR_NO_CONV_ESTABLISHED);
        return nullptr;
    }
    auto conversation = std::make_unique<DdeConversationObject>();
    conversation->instance = instance;
    conversation->peer = reply.service();
    conversation->service = serviceText;
    conversation->topic = topicText;
    return dde::AddConversation(std::move(conversation));
}

bool DdeServiceAnswers(const char* service, const char* topic, int timeoutMs) {
    // Off the main thread the platform's handles are not to be touched: a
    // plain blocking call, which Qt's bus thread answers into this one.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !service || !topic)
        return false;
    QDBusMessage connect = Call(dde::BusNameOf(QString::fromUtf8(service)), "Connect");
    connect << QString::fromUtf8(service) << QString::fromUtf8(topic);
    const QDBusMessage reply = bus.call(connect, QDBus::Block, timeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1 &&
           reply.arguments().front().toBool();
}

BOOL DdeDisconnect(HCONV conversation) {
    if (!dde::LiveConversation(conversation))
        return FALSE;
    dde::RemoveConversation(conversation);
    return TRUE;
}

HDDEDATA DdeClientTransaction(const void* data, DWORD size, HCONV conversation, HSZ item, UINT format, UINT type,
                              DWORD timeoutMs, DWORD* result) {
    if (result)
        *result = 0;
    DdeConversationObject* c = dde::LiveConversation(conversation);
    if (!c)
        return nullptr;
    const DWORD instance = c->instance;
    const QString peer = c->peer;
    // The call owns a data handle that it is given, whatever the outcome.
    QByteArray bytes;
    if (size == DDE_DATA_IS_HANDLE) {
        HDDEDATA handle = static_cast<HDDEDATA>(const_cast<void*>(data));
        if (DdeDataObject* d = dde::LiveData(handle))
            bytes = d->bytes;
        DdeFreeDataHandle(handle);
    } else if (data && size > 0) {
        bytes = QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    const int wait = static_cast<int>(std::min<DWORD>(timeoutMs, 24 * 3600 * 1000));

    if (type == XTYP_REQUEST) {
        if (!dde::LiveString(item)) {
            dde::SetLastError(instance, DMLERR_INVALIDPARAMETER);
            return nullptr;
        }
        QDBusMessage request = Call(c->peer, "Request");
        request << c->service << c->topic << dde::StringOf(item) << format;
        const QDBusMessage reply = bus::CallPeer(request, wait);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            dde::SetLastError(instance, FailureOf(reply, peer, DMLERR_DATAACKTIMEOUT));
            return nullptr;
        }
        if (reply.arguments().size() != 1 || reply.arguments().front().metaType() != QMetaType::fromType<QByteArray>()) {
            dde::SetLastError(instance, DMLERR_NOTPROCESSED);
            return nullptr;
        }
        QByteArray answer = reply.arguments().front().toByteArray();
        if (answer.size() > dde::kMaxDataBytes) {
            dde::SetLastError(instance, DMLERR_MEMORY_ERROR);
            return nullptr;
        }
        return dde::AddData(instance, std::move(answer), format);
    }

    if (type == XTYP_EXECUTE) {
        QDBusMessage execute = Call(c->peer, "Execute");
        execute << c->service << c->topic << bytes;
        const QDBusMessage reply = bus::CallPeer(execute, wait);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            const UINT code = FailureOf(reply, peer, DMLERR_EXECACKTIMEOUT);
            dde::SetLastError(instance, code);
            // A refusal may say why, in the server's own status.
            if (result && code == DMLERR_NOTPROCESSED && reply.arguments().size() >= 2)
                *result = reply.arguments().at(1).toUInt() & DDE_APPSTATUS;
            return nullptr;
        }
        if (reply.arguments().size() != 1 || !reply.arguments().front().toBool()) {
            dde::SetLastError(instance, DMLERR_NOTPROCESSED);
            return nullptr;
        }
        if (result)
            *result = DDE_FACK;
        // Nonzero and never a handle to free, as DDEML gives TRUE.
        return reinterpret_cast<HDDEDATA>(std::uintptr_t{1});
    }

    dde::SetLastError(instance, DMLERR_INVALIDPARAMETER);
    return nullptr;
}

}  // namespace platform
