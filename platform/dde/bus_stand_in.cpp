/*
 * Finds the session bus, makes bus-name elements out of free text, checks which user sent a
 * message and makes calls that wait for their reply. Connection looks for the bus once and keeps
 * the outcome; CallPeer sends over that shared connection and runs a local event loop until the
 * reply or the time-out ends it. A missing bus and a missing reply both come back as an error
 * message, so callers test the message type.
 */
#include "platform/dde/bus_stand_in.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <optional>
#include <unistd.h>

namespace platform::bus {

namespace {

// A bus name may have 255 characters; with the 17 that BusNameOf puts in front, this makes at most
// 177.
constexpr int kMaxEscapedName = 160;

// libdbus would otherwise "autolaunch" a bus of its own when none is
// configured, leaving a stray daemon behind.
bool SessionBusConfigured() {
    if (!qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").isEmpty())
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}  // namespace

QDBusConnection* Connection() {
    static std::optional<QDBusConnection> bus;
    static bool tried = false;
    // Before the application object exists nothing is recorded, so a later call can still find the
    // bus.
    if (!tried && QCoreApplication::instance()) {
        tried = true;
        if (SessionBusConfigured()) {
            QDBusConnection connection = QDBusConnection::sessionBus();
            if (connection.isConnected())
                bus = connection;
        }
    }
    return bus ? &*bus : nullptr;
}

bool SenderIsOurUser(const QDBusConnection& connection, const QDBusMessage& message) {
    const QDBusReply<uint> uid = connection.interface()->serviceUid(message.service());
    // When the bus cannot name the sender's user, the answer is no.
    return uid.isValid() && uid.value() == getuid();
}

QString EscapeNameElement(const std::string& name) {
    static const char hex[] = "0123456789ABCDEF";
    QString escaped;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        // "7z" becomes "_37z" and "a_b" becomes "a_5Fb". A bare "_" is left for the empty name, as
        // an escape has two hex digits after it.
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
        // 119 characters, the "_" and 40 hex digits make exactly 160.
        escaped = escaped.left(kMaxEscapedName - 41) + QStringLiteral("_") + QString::fromLatin1(digest.toHex());
    }
    return escaped;
}

QDBusMessage CallPeer(const QDBusMessage& call, int timeoutMs) {
    QDBusConnection* bus = Connection();
    if (!bus)
        return call.createErrorReply(QDBusError::NoReply, QStringLiteral("no session bus"));
    QDBusPendingCall pending = bus->asyncCall(call, timeoutMs);
    if (!pending.isFinished()) {
        QEventLoop loop;
        QDBusPendingCallWatcher watcher(pending);
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
        // The reply may have come in during the set-up, and then there is nothing to wait for.
        if (!pending.isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!pending.isFinished())
        return call.createErrorReply(QDBusError::NoReply, QStringLiteral("no reply in time"));
    return pending.reply();
}

}  // namespace platform::bus
