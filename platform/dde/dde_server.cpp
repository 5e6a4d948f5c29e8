// The server side: the bus names of an instance's services and the object
// that turns calls into transactions for the instance's callback.
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <unistd.h>

#include "platform/bus/bus.h"
#include "platform/dde/dde_internal.h"
#include "platform/dde/sandbox.h"

namespace platform::dde {

class ServerObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorlane.Dde")

public:
    ServerObject(DWORD instance, const QDBusConnection& bus)
        : instance_(instance), leaving_(QString(), bus, QDBusServiceWatcher::WatchForUnregistration) {
        connect(&leaving_, &QDBusServiceWatcher::serviceUnregistered, this, &ServerObject::Forget);
    }

    // Hands the blocked requests to the callback again, and answers those
    // it answers now.
    void Replay() {
        std::vector<Blocked> waiting;
        waiting.swap(blocked_);
        for (Blocked& b : waiting) {
            Instance* self = FindInstance(instance_);
            if (!self)
                return;
            // A client that has left, or ended the conversation, asks no
            // more.
            const bool live = conversations_.contains(ConversationKey(b.call.service(), b.service, b.topic));
            HDDEDATA data = live ? Transact(self, XTYP_REQUEST, b.format, b.topic, b.item, {}) : nullptr;
            if (data == CBR_BLOCK) {
                blocked_.push_back(std::move(b));
                continue;
            }
            QDBusConnection(self->serverConnection).send(ReplyOf(b.call, data));
        }
    }

public slots:
    bool Connect(const QString& service, const QString& topic) {
        if (TooLarge({&service, &topic}))
            return false;
        Instance* self = Serving(service, CBF_FAIL_CONNECTIONS);
        if (!self || !Transact(self, XTYP_CONNECT, 0, topic, service, {}))
            return false;
        conversations_.insert(ConversationKey(message().service(), service, topic));
        return true;
    }

    QByteArray Request(const QString& service, const QString& topic, const QString& item, uint format) {
        if (TooLarge({&service, &topic, &item}))
            return {};
        Instance* self = InConversation(service, topic, CBF_FAIL_REQUESTS);
        HDDEDATA data = self ? Transact(self, XTYP_REQUEST, format, topic, item, {}) : nullptr;
        if (data == CBR_BLOCK) {
            if (blocked_.size() >= kMaxBlocked) {
                sendErrorReply(QString::fromLatin1(kNotProcessedError), QStringLiteral("too many waiting"));
                return {};
            }
            setDelayedReply(true);
            blocked_.push_back({message(), service, topic, item, format});
            return {};
        }
        if (isDelayedReply())  // a refused caller has had its answer
            return {};
        setDelayedReply(true);
        connection().send(ReplyOf(message(), data));
        return {};
    }

    bool Execute(const QString& service, const QString& topic, const QByteArray& command) {
        if (TooLarge({&service, &topic}, command.size()))
            return false;
        Instance* self = InConversation(service, topic, CBF_FAIL_EXECUTES);
        if (!self)
            return false;
        HDDEDATA data = AddData(instance_, command, 0);
        const auto answer = reinterpret_cast<ULONG_PTR>(Transact(self, XTYP_EXECUTE, 0, topic, QString(), data));
        DdeFreeDataHandle(data);
        if ((answer & ~DDE_APPSTATUS) == DDE_FACK)
            return true;
        const uint status = static_cast<uint>(answer & DDE_APPSTATUS);
        if (status == 0)
            return false;
        // The status travels as a second argument of the error: a client
        // that reads only its name takes it as not processed, as a false.
        QDBusMessage refusal = message().createErrorReply(QString::fromLatin1(kNotProcessedError),
                                                          QStringLiteral("not processed, status %1").arg(status));
        refusal << status;
        setDelayedReply(true);
        connection().send(refusal);
        return false;
    }

private:
    // A request given CBR_BLOCK, to be answered later.
    struct Blocked {
        QDBusMessage call;
        QString service, topic, item;
        uint format;
    };
    static constexpr std::size_t kMaxBlocked = 256;

    // The reply to a request that the callback answered with `data`, which
    // is then freed.
    QDBusMessage ReplyOf(const QDBusMessage& call, HDDEDATA data) {
        DdeDataObject* d = LiveData(data);
        if (!d || d->instance != instance_)
            return call.createErrorReply(QString::fromLatin1(kNotProcessedError), QStringLiteral("not processed"));
        QDBusMessage reply = call.createReply(QVariant::fromValue(d->bytes));
        DdeFreeDataHandle(data);
        return reply;
    }

    // Refuses the call, with the reason, when a name or the command is too
    // large: the sizes are known without reading a byte of them.
    bool TooLarge(std::initializer_list<const QString*> names, qsizetype commandBytes = 0) {
        const bool tooLarge =
            commandBytes > kMaxCommandBytes ||
            std::any_of(names.begin(), names.end(), [](const QString* n) { return n->size() > kMaxNameChars; });
        if (tooLarge)
            sendErrorReply(QString::fromLatin1(kNotProcessedError), QStringLiteral("the call is too large"));
        return tooLarge;
    }

    // The instance, when the call may reach its callback: a caller of our
    // own user and outside a sandbox, a service that we own, a kind of
    // transaction not refused.
    Instance* Serving(const QString& service, DWORD failFlag) {
        Instance* self = FindInstance(instance_);
        if (!self || (self->flags & failFlag) || !CallerServed())
            return nullptr;
        const QString name = BusNameOf(service);
        for (const QString& owned : self->ownedNames)
            if (owned == name)
                return self;
        return nullptr;
    }

    // A transaction belongs to a conversation that the callback accepted:
    // every call names its service and topic, and a pair that Connect
    // refuses must not be answered by calling the other methods directly.
    Instance* InConversation(const QString& service, const QString& topic, DWORD failFlag) {
        Instance* self = Serving(service, failFlag);
        if (!self || !conversations_.contains(ConversationKey(message().service(), service, topic)))
            return nullptr;
        return self;
    }

    static QString ConversationKey(const QString& sender, const QString& service, const QString& topic) {
        return sender + QLatin1Char('\n') + service.toCaseFolded() + QLatin1Char('\n') + topic.toCaseFolded();
    }

    enum class Caller { kServed, kOtherUser, kSandboxed, kUnseen };

    // A caller in a sandbox that was let through to our names (by its bus
    // proxy) could otherwise have commands carried out outside it; it is
    // told why it is refused. Its process id comes from the bus, as its
    // user does.
    bool CallerServed() {
        if (!calledFromDBus())
            return false;
        const QString sender = message().service();
        auto known = checked_.constFind(sender);
        if (known == checked_.constEnd()) {
            known = checked_.insert(sender, CheckCaller(sender));
            leaving_.addWatchedService(sender);
        }
        if (*known == Caller::kSandboxed)
            sendErrorReply(QString::fromLatin1(kSandboxedError),
                           QStringLiteral("This service serves no program in a sandbox (Flatpak or snap): what it "
                                          "was asked would be done outside the sandbox."));
        else if (*known == Caller::kUnseen)
            sendErrorReply(QString::fromLatin1(kSandboxedError),
                           QStringLiteral("The calling process could not be looked at, so it could be in a "
                                          "sandbox; it is not served."));
        return *known == Caller::kServed;
    }

    // Unique names are never given twice on one bus, so the answer holds
    // for as long as the caller is on it.
    Caller CheckCaller(const QString& sender) {
        if (!bus::SenderIsOurUser(connection(), message()))
            return Caller::kOtherUser;
        const QDBusReply<uint> pid = connection().interface()->servicePid(sender);
        switch (SandboxOf(pid.isValid() ? static_cast<pid_t>(pid.value()) : 0)) {
        case Sandbox::kNone: return Caller::kServed;
        case Sandbox::kUnknown: return Caller::kUnseen;
        default: return Caller::kSandboxed;
        }
    }

    // A client that left the bus has ended its conversations, and its name
    // is never given again.
    void Forget(const QString& sender) {
        leaving_.removeWatchedService(sender);
        checked_.remove(sender);
        const QString prefix = sender + QLatin1Char('\n');
        for (auto it = conversations_.begin(); it != conversations_.end();)
            it = it->startsWith(prefix) ? conversations_.erase(it) : std::next(it);
    }

    HDDEDATA Transact(Instance* self, UINT type, UINT format, const QString& a, const QString& b, HDDEDATA data) {
        HSZ hsz1 = DdeCreateStringHandle(instance_, a.toUtf8().constData(), CP_WINANSI);
        // Execute has no second string and passes a null QString, which reaches the callback as a
        // null handle; an empty but non-null string still goes through DdeCreateStringHandle.
        HSZ hsz2 = b.isNull() ? nullptr : DdeCreateStringHandle(instance_, b.toUtf8().constData(), CP_WINANSI);
        HDDEDATA answer = self->callback(type, format, nullptr, hsz1, hsz2, data, 0, 0);
        // The callback may have ended the instance meanwhile.
        if (FindInstance(instance_)) {
            DdeFreeStringHandle(instance_, hsz1);
            if (hsz2)
                DdeFreeStringHandle(instance_, hsz2);
        }
        return answer;
    }

    DWORD instance_;
    QHash<QString, Caller> checked_;
    QSet<QString> conversations_;  // sender, service and topic, folded
    std::vector<Blocked> blocked_;
    QDBusServiceWatcher leaving_;
};

void StopServing(Instance* instance) {
    if (instance->serverConnection.isEmpty())
        return;
    {
        // The inner block drops this reference before disconnectFromBus: Qt keeps a connection
        // open while a QDBusConnection still refers to it.
        QDBusConnection bus(instance->serverConnection);
        for (const QString& name : instance->ownedNames)
            bus.interface()->unregisterService(name);
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
    }
    QDBusConnection::disconnectFromBus(instance->serverConnection);
    delete instance->serverObject;
    instance->serverObject = nullptr;
    instance->ownedNames.clear();
    // Emptied last; StartServing takes an empty name as leave to build everything anew.
    instance->serverConnection.clear();
}

namespace {

// A connection of the instance's own, so that a client in this process talks
// to it as to any other peer, with a unique name of its own.
bool StartServing(Instance* instance) {
    if (!instance->serverConnection.isEmpty())
        return true;
    if (!bus::Connection())
        return false;
    const QString name =
        QStringLiteral("qorn-dde-server-%1-%2").arg(QCoreApplication::applicationPid()).arg(instance->id);
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(name);
        return false;
    }
    // With the reader's default limits one call of 64 MiB left the
    // connection deaf for good, and the names held with it.
    bus::KeepReading(bus);
    auto* object = new ServerObject(instance->id, bus);
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), object, QDBusConnection::ExportAllSlots)) {
        delete object;
        QDBusConnection::disconnectFromBus(name);
        return false;
    }
    instance->serverConnection = name;
    instance->serverObject = object;
    return true;
}

}  // namespace

}  // namespace platform::dde

namespace platform {

BOOL DdeEnableCallback(DWORD instance, HCONV, UINT command) {
    dde::Instance* self = dde::FindInstance(instance);
    if (!self || command != EC_ENABLEALL) {
        dde::SetLastError(instance, DMLERR_INVALIDPARAMETER);
        return FALSE;
    }
    if (auto* object = static_cast<dde::ServerObject*>(self->serverObject))
        object->Replay();
    return TRUE;
}

HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ reserved, UINT command) {
    dde::Instance* self = dde::FindInstance(instance);
    DdeStringObject* s = dde::LiveString(service);
    if (!self || !s || (self->flags & APPCMD_CLIENTONLY)) {
        dde::SetLastError(instance, DMLERR_DLL_USAGE);
        return nullptr;
    }
    const QString name = dde::BusNameOf(QString::fromStdString(s->text));
    auto& owned = self->ownedNames;
    if (command & DNS_UNREGISTER) {
        auto it = std::find(owned.begin(), owned.end(), name);
        if (it == owned.end())
            return nullptr;
        QDBusConnection(self->serverConnection).interface()->unregisterService(name);
        owned.erase(it);
        return reinterpret_cast<HDDEDATA>(std::uintptr_t{1});
    }
    // StartServing runs only for a registration, and before the name is claimed, so a client that
    // finds the name also finds the object.
    if (!(command & DNS_REGISTER) || !dde::StartServing(self)) {
        dde::SetLastError(instance, DMLERR_SYS_ERROR);
        return nullptr;
    }
    // Registering a name again succeeds without a second entry, so a single unregister gives it
    // up.
    if (std::find(owned.begin(), owned.end(), name) != owned.end())
        return reinterpret_cast<HDDEDATA>(std::uintptr_t{1});
    QDBusConnection bus(self->serverConnection);
    // No queueing: of two servers started at once, exactly one owns the name.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        dde::SetLastError(instance, DMLERR_DLL_USAGE);
        return nullptr;
    }
    // Added only once the bus has granted the name, since Serving answers for whatever is listed
    // here.
    owned.push_back(name);
    return reinterpret_cast<HDDEDATA>(std::uintptr_t{1});
}

}  // namespace platform

#include "dde_server.moc"
