#include "platform/bus/bus.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <dbus/dbus.h>
#include <unistd.h>

namespace platform::bus {

namespace {

// Bus names are at most 255 characters.
constexpr int kMaxEscapedName = 160;
// What the session bus itself lets through (its default limit is 10^9).
constexpr long kMaxMessageBytes = 1L << 30;
// libdbus stops reading a connection whose unprocessed messages pass this
// size, and Qt's bus thread never starts it again: one call over its default
// of 63 MiB would leave us deaf for good. Messages are taken one at a time
// and freed at once, so this only has to stay above any single message.
constexpr long kMaxUnprocessedBytes = 4L << 30;

// libdbus would otherwise "autolaunch" a bus of its own when none is
// configured, leaving a stray daemon behind; without an address or the
// per-user socket there is simply no bus.
bool SessionBusConfigured() {
    if (!qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").isEmpty())
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// The bus says so itself, on its local path, when the connection ends.
class LossWatch : public QObject {
    Q_OBJECT
public:
    explicit LossWatch(void (*lost)()) : lost_(lost) {}
public slots:
    void Disconnected() { lost_(); }

private:
    void (*lost_)();
};

}  // namespace

QDBusConnection* Connection() {
    static std::optional<QDBusConnection> bus;
    static bool tried = false;
    if (!tried && QCoreApplication::instance()) {
        tried = true;
        if (SessionBusConfigured()) {
            QDBusConnection connection = QDBusConnection::sessionBus();
            if (connection.isConnected()) {
                KeepReading(connection);
                bus = connection;
            }
        }
    }
    return bus ? &*bus : nullptr;
}

void KeepReading(const QDBusConnection& connection) {
    auto* raw = static_cast<DBusConnection*>(connection.internalPointer());
    if (!raw)
        return;
    // A message longer than the reader's limit would close the whole
    // connection, and our names with it; a longer one is read and refused
    // by the interface it calls instead.
    dbus_connection_set_max_message_size(raw, kMaxMessageBytes);
    dbus_connection_set_max_received_size(raw, kMaxUnprocessedBytes);
}

// A session bus serves one user; this holds even on a bus that was set up
// to let others connect.
bool SenderIsOurUser(const QDBusConnection& connection, const QDBusMessage& message) {
    const QDBusReply<uint> uid = connection.interface()->serviceUid(message.service());
    return uid.isValid() && uid.value() == getuid();
}

// Every other byte of the UTF-8 name, a leading digit and "_" itself become
// "_XX", so distinct names stay distinct. A name too long for the bus is
// cut and completed with a hash of the whole.
QString EscapeNameElement(const std::string& name) {
    static const char hex[] = "0123456789ABCDEF";
    QString escaped;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || (digit && i > 0)) {
            escaped.append(QLatin1Char(static_cast<char>(c)));
        } else {
            escaped.append(QLatin1Char('_'));
            escaped.append(QLatin1Char(hex[c >> 4]));
            escaped.append(QLatin1Char(hex[c & 0xF]));
        }
    }
    if (escaped.isEmpty())
        return QStringLiteral("_");
    if (escaped.size() > kMaxEscapedName) {
        const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(name), QCryptographicHash::Sha1);
        escaped = escaped.left(kMaxEscapedName - 41) + QStringLiteral("_") + QString::fromLatin1(digest.toHex());
    }
    return escaped;
}

void WaitForReplies(const std::vector<QDBusPendingCall>& calls, int timeoutMs) {
    auto finished = [&calls] {
        return std::all_of(calls.begin(), calls.end(), [](const QDBusPendingCall& c) { return c.isFinished(); });
    };
    if (finished() || !QCoreApplication::instance())
        return;
    QEventLoop loop;
    std::vector<std::unique_ptr<QDBusPendingCallWatcher>> watchers;
    for (const QDBusPendingCall& call : calls) {
        auto watcher = std::make_unique<QDBusPendingCallWatcher>(call);
        QObject::connect(watcher.get(), &QDBusPendingCallWatcher::finished, &loop, [&] {
            if (finished())
                loop.quit();
        });
        watchers.push_back(std::move(watcher));
    }
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(std::max(0, timeoutMs));
    // A reply may have come in while the watchers were being made.
    if (!finished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QDBusMessage CallPeer(const QDBusMessage& call, int timeoutMs) {
    QDBusConnection* bus = Connection();
    if (!bus)
        return call.createErrorReply(QDBusError::NoReply, QStringLiteral("no session bus"));
    QDBusPendingCall pending = bus->asyncCall(call, timeoutMs);
    WaitForReplies({pending}, timeoutMs);
    if (!pending.isFinished())
        return call.createErrorReply(QDBusError::NoReply, QStringLiteral("no reply in time"));
    return pending.reply();
}

bool WatchForLoss(void (*lost)()) {
    QDBusConnection* bus = Connection();
    if (!bus)
        return false;
    auto* watch = new LossWatch(lost);
    watch->setParent(QCoreApplication::instance());
    return bus->connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                        QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), watch,
                        SLOT(Disconnected()));
}

}  // namespace platform::bus

#include "bus.moc"
