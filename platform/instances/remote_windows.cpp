// Each instance owns the bus name org.quorlane.Qorn.Instance.p<pid> and
// exports org.quorlane.Qorn.Windows at kObjectPath: List() → a(uss) (id,
// class, title), Show(u id, i cmd, s token) → b, Activate(u id, s token) → b.
// Calls arrive as Qt events on the main thread, which the program's own loop
// pumps, so they are served while it waits in GetMessage.
#include "platform/instances/remote_windows.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QPointer>
#include <algorithm>
#include <optional>
#include <unistd.h>

#include "platform/bus/bus.h"
#include "platform/shell/shell.h"
#include "platform/windef.h"

namespace platform::detail {

namespace {

const char kInstancePrefix[] = "org.quorlane.Qorn.Instance.";
const char kGroupPrefix[] = "org.quorlane.Qorn.Group.";
const char kObjectPath[] = "/org/quorlane/Qorn/Windows";
const char kInterface[] = "org.quorlane.Qorn.Windows";
// A live instance answers at once; one that does not within this time is
// taken for dead and skipped.
constexpr int kCallTimeoutMs = 1000;
// A start waits this long in all for the instance that holds its group: a
// start that won the claim a moment before answers once its window is open.
constexpr int kHolderWaitMs = 2000;
// How often a holder that answered without a window is asked again.
constexpr int kHolderPollMs = 50;
// What one peer may hand us: enough for any real instance, and bounded so a
// misbehaving one cannot flood the enumeration.
constexpr int kMaxWindowsPerInstance = 256;
constexpr int kMaxTitleLength = 1024;
constexpr int kMaxTokenLength = 512;

}  // namespace

// One exported window, as it travels over the bus.
struct WindowEntry {
    uint id = 0;
    QString className;
    QString title;
};

QDBusArgument& operator<<(QDBusArgument& arg, const WindowEntry& e) {
    arg.beginStructure();
    arg << e.id << e.className << e.title;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, WindowEntry& e) {
    arg.beginStructure();
    arg >> e.id >> e.className >> e.title;
    arg.endStructure();
    return arg;
}

}  // namespace platform::detail

Q_DECLARE_METATYPE(platform::detail::WindowEntry)

namespace platform::detail {

namespace {

LocalWindowsProvider& Provider() {
    static LocalWindowsProvider provider;
    return provider;
}

bool ListsWindow(std::uint32_t id) {
    if (!Provider().list)
        return false;
    const std::vector<RemoteWindowInfo> windows = Provider().list();
    return std::any_of(windows.begin(), windows.end(), [id](const RemoteWindowInfo& w) { return w.id == id; });
}

// A peer may restore and raise our windows, nothing else.
bool IsShowCommand(int command) {
    switch (command) {
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_SHOWNOACTIVATE:
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_RESTORE:
        return true;
    default:
        return false;
    }
}

// Activation tokens and startup ids are short printable ASCII; anything else
// is dropped rather than put into our environment, and a call whose token
// is longer than any real one is refused.
bool IsPlausibleToken(const QString& token) {
    if (token.isEmpty() || token.size() > kMaxTokenLength)
        return false;
    return std::all_of(token.begin(), token.end(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
}

// Qt reads the token from the environment when it asks the compositor to
// activate a window (XDG_ACTIVATION_TOKEN on Wayland). The old values come
// back afterwards, so a stale token never reaches a program we start later.
class ScopedActivationToken {
public:
    explicit ScopedActivationToken(const QString& token) {
        if (!IsPlausibleToken(token))
            return;
        Set("XDG_ACTIVATION_TOKEN", token, 0);
        // X11 startup ids carry the launch time as "_TIME<n>".
        if (token.contains(QStringLiteral("_TIME")))
            Set("DESKTOP_STARTUP_ID", token, 1);
    }
    ~ScopedActivationToken() {
        for (int i = 0; i < 2; ++i) {
            if (!names_[i])
                continue;
            if (saved_[i])
                qputenv(names_[i], *saved_[i]);
            else
                qunsetenv(names_[i]);
        }
    }
    ScopedActivationToken(const ScopedActivationToken&) = delete;
    ScopedActivationToken& operator=(const ScopedActivationToken&) = delete;

private:
    void Set(const char* name, const QString& value, int slot) {
        names_[slot] = name;
        if (qEnvironmentVariableIsSet(name))
            saved_[slot] = qgetenv(name);
        qputenv(name, value.toLatin1());
    }
    const char* names_[2] = {};
    std::optional<QByteArray> saved_[2];
};

bool OnX11() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

// On X11 the open window's activation must bear the time of this start,
// or a window manager that guards the focus (mutter) takes it for focus
// stealing and only marks the window. A start from a terminal brings no
// startup id, and a launcher's may lack the time: this start then tells
// the time it began, in a startup id of its own.
QString RequesterToken() {
    if (OnX11()) {
        const QString id = qEnvironmentVariable("DESKTOP_STARTUP_ID");
        return IsPlausibleToken(id) && id.contains(QStringLiteral("_TIME")) ? id
                                                                            : QString::fromStdString(FreshStartupId());
    }
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        const QString token = qEnvironmentVariable(name);
        if (IsPlausibleToken(token))
            return token;
    }
    return {};
}

}  // namespace

// The exported object. Only the user's own processes are answered, and every
// request is checked against our own list of top-level windows before the
// window layer sees it.
class WindowsService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorlane.Qorn.Windows")

public:
    using QObject::QObject;

public slots:
    QList<platform::detail::WindowEntry> List() {
        QList<WindowEntry> entries;
        if (!Provider().list || !FromOurUser())
            return entries;
        for (const RemoteWindowInfo& w : Provider().list())
            entries.append({w.id, QString::fromStdString(w.className), QString::fromStdString(w.title)});
        return entries;
    }

    bool Show(uint id, int command, const QString& token) {
        if (token.size() > kMaxTokenLength || !IsShowCommand(command) || !Provider().show || !FromOurUser() ||
            !ListsWindow(id))
            return false;
        ScopedActivationToken scoped(token);
        return Provider().show(id, command);
    }

    bool Activate(uint id, const QString& token) {
        if (token.size() > kMaxTokenLength || !Provider().activate || !FromOurUser() || !ListsWindow(id))
            return false;
        ScopedActivationToken scoped(token);
        return Provider().activate(id);
    }

private:
    bool FromOurUser() { return calledFromDBus() && bus::SenderIsOurUser(connection(), message()); }
};

namespace {

QPointer<WindowsService>& Service() {
    static QPointer<WindowsService> service;
    return service;
}

QDBusConnection* Bus() {
    static bool registered = false;
    QDBusConnection* bus = bus::Connection();
    if (bus && !registered) {
        registered = true;
        qDBusRegisterMetaType<WindowEntry>();
        qDBusRegisterMetaType<QList<WindowEntry>>();
    }
    return bus;
}

QString OwnInstanceName() {
    return QString::fromLatin1(kInstancePrefix) + QStringLiteral("p") + QString::number(getpid());
}

QDBusMessage MethodCall(const QString& service, const char* method) {
    return QDBusMessage::createMethodCall(service, QString::fromLatin1(kObjectPath), QString::fromLatin1(kInterface),
                                          QString::fromLatin1(method));
}

bool CallForBool(const QDBusMessage& message) {
    if (!Bus())
        return false;
    QDBusPendingReply<bool> reply = bus::CallPeer(message, kCallTimeoutMs);
    return reply.isValid() && reply.value();
}

QStringList OtherInstanceNames() {
    QDBusConnection* bus = Bus();
    if (!bus)
        return {};
    const QDBusMessage list = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    QDBusReply<QStringList> reply = bus->call(list, QDBus::Block, kCallTimeoutMs);
    if (!reply.isValid())
        return {};
    const QString own = OwnInstanceName();
    QStringList names;
    for (const QString& name : reply.value()) {
        if (name.startsWith(QLatin1String(kInstancePrefix)) && name != own)
            names.append(name);
    }
    return names;
}

QString BoundedTitle(QString title) {
    if (title.size() > kMaxTitleLength) {
        title.truncate(kMaxTitleLength);
        if (title.back().isHighSurrogate())
            title.chop(1);
    }
    return title;
}

// The windows of one List reply. Show and Activate go to the process that
// answered, by its unique name, even if the well-known name changes hands
// meanwhile.
std::vector<RemoteWindowInfo> WindowsFromReply(const QDBusMessage& message, const QString& self) {
    QDBusPendingReply<QList<WindowEntry>> reply = message;
    const QString owner = message.service();
    if (!reply.isValid() || owner.isEmpty() || owner == self)
        return {};
    std::vector<RemoteWindowInfo> windows;
    const QList<WindowEntry> entries = reply.value();
    for (int i = 0; i < entries.size() && i < kMaxWindowsPerInstance; ++i) {
        windows.push_back({owner.toStdString(), entries[i].id, BoundedTitle(entries[i].className).toStdString(),
                           BoundedTitle(entries[i].title).toStdString()});
    }
    return windows;
}

QString GroupBusName(const std::string& name) {
    return QString::fromLatin1(kGroupPrefix) + bus::EscapeNameElement(name);
}

bool RegisterName(QDBusConnection* bus, const QString& busName) {
    // The bus daemon grants a name to exactly one of several simultaneous
    // requests; with no queueing the others are refused at once.
    QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus->interface()->registerService(
        busName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

// Every instance holds its instance name beside the names it claims; the
// bus daemon tells both without the holder having to answer.
bool IsInstance(QDBusConnection* bus, const QString& owner) {
    const QDBusReply<uint> pid = bus->interface()->servicePid(owner);
    if (!pid.isValid())
        return false;
    const QDBusReply<QString> instance = bus->interface()->serviceOwner(
        QString::fromLatin1(kInstancePrefix) + QStringLiteral("p") + QString::number(pid.value()));
    return instance.isValid() && instance.value() == owner;
}

bool IsGone(const QDBusMessage& reply) {
    const QString error = reply.errorName();
    return error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

// A short wait that keeps answering our own calls, as the bus waits do.
void Pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void SetLocalWindowsProvider(LocalWindowsProvider provider) { Provider() = std::move(provider); }

namespace {

WindowsService* ExportService(QDBusConnection* bus) {
    auto* service = new WindowsService(QCoreApplication::instance());
    if (!bus->registerObject(QString::fromLatin1(kObjectPath), service, QDBusConnection::ExportAllSlots)) {
        delete service;
        return nullptr;
    }
    return service;
}

void Withdraw(QDBusConnection* bus, WindowsService* service) {
    bus->unregisterObject(QString::fromLatin1(kObjectPath));
    delete service;
}

}  // namespace

bool PublishInstance() {
    QDBusConnection* bus = Bus();
    if (!bus)
        return false;
    if (Service())
        return true;
    WindowsService* service = ExportService(bus);
    if (!service)
        return false;
    QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus->interface()->registerService(
        OwnInstanceName(), QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        Withdraw(bus, service);
        return false;
    }
    Service() = service;
    return true;
}

void PublishInstanceWithoutWaiting() {
    QDBusConnection* bus = Bus();
    if (!bus || Service())
        return;
    WindowsService* service = ExportService(bus);
    if (!service)
        return;
    Service() = service;
    // RequestName with DBUS_NAME_FLAG_DO_NOT_QUEUE and no replacement; the
    // answer 1 says this process is the primary owner.
    QDBusPendingCall call = bus->interface()->asyncCall(QStringLiteral("RequestName"), OwnInstanceName(), 4u);
    auto* watcher = new QDBusPendingCallWatcher(call, service);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, service, [bus, service](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<uint> reply = *w;
        if (reply.isValid() && reply.value() == 1)
            return;
        Service() = nullptr;
        bus->unregisterObject(QString::fromLatin1(kObjectPath));
        service->deleteLater();
    });
}

bool AnyOtherInstance() { return !OtherInstanceNames().isEmpty(); }

std::vector<RemoteWindowInfo> ListRemoteWindows() {
    QDBusConnection* bus = Bus();
    if (!bus)
        return {};
    // Every instance is asked at once, so one that hangs costs one time-out
    // in all, not one each.
    std::vector<QDBusPendingCall> calls;
    for (const QString& name : OtherInstanceNames())
        calls.push_back(bus->asyncCall(MethodCall(name, "List"), kCallTimeoutMs));
    bus::WaitForReplies(calls, kCallTimeoutMs);

    std::vector<RemoteWindowInfo> windows;
    for (const QDBusPendingCall& call : calls) {
        if (!call.isFinished())
            continue;
        std::vector<RemoteWindowInfo> theirs = WindowsFromReply(call.reply(), bus->baseService());
        windows.insert(windows.end(), theirs.begin(), theirs.end());
    }
    return windows;
}

std::vector<RemoteWindowInfo> ListWindowsOf(const std::string& service) {
    QDBusConnection* bus = Bus();
    if (!bus || service.empty())
        return {};
    return WindowsFromReply(bus::CallPeer(MethodCall(QString::fromStdString(service), "List"), kCallTimeoutMs),
                            bus->baseService());
}

bool RemoteShowWindow(const RemoteWindowInfo& window, int showCommand) {
    if (window.service.empty())
        return false;
    QDBusMessage message = MethodCall(QString::fromStdString(window.service), "Show");
    message << static_cast<uint>(window.id) << showCommand << RequesterToken();
    return CallForBool(message);
}

bool RemoteActivateWindow(const RemoteWindowInfo& window) {
    if (window.service.empty())
        return false;
    QDBusMessage message = MethodCall(QString::fromStdString(window.service), "Activate");
    message << static_cast<uint>(window.id) << RequesterToken();
    return CallForBool(message);
}

bool ClaimName(const std::string& name) {
    QDBusConnection* bus = Bus();
    return !bus || RegisterName(bus, GroupBusName(name));
}

// Only the holder is asked: no other process can show the window that the
// claimant looks for, so the others cost a start nothing. A holder that
// answers without a window is on its way in or out, and is asked again
// until it has one or lets the name go.
NameHolder ClaimNameOrFindHolder(const std::string& name, std::string* holder) {
    QDBusConnection* bus = Bus();
    if (!bus)
        return NameHolder::None;
    const QString busName = GroupBusName(name);
    const QDeadlineTimer deadline(kHolderWaitMs);
    for (;;) {
        if (RegisterName(bus, busName))
            return NameHolder::None;
        // No owner: it let the name go between the two calls.
        const QDBusReply<QString> owner = bus->interface()->serviceOwner(busName);
        if (owner.isValid()) {
            if (!IsInstance(bus, owner.value()))
                return NameHolder::Stranger;
            const int left = static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
            const QDBusMessage reply = bus::CallPeer(MethodCall(owner.value(), "List"), left);
            if (reply.type() == QDBusMessage::ReplyMessage) {
                if (!WindowsFromReply(reply, bus->baseService()).empty()) {
                    if (holder)
                        *holder = owner.value().toStdString();
                    return NameHolder::Instance;
                }
            } else if (!IsGone(reply)) {
                return NameHolder::NotResponding;
            }
        }
        if (deadline.hasExpired())
            return NameHolder::NotResponding;
        Pause(kHolderPollMs);
    }
}

}  // namespace platform::detail

#include "remote_windows.moc"
