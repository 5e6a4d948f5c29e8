// FIXME: the session-bus plumbing that platform/bus is taking over from the
// window layer; this stand-in goes once that library is on main.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <string>

namespace platform::bus {

// The session bus, or null when there is none.
QDBusConnection* Connection();
// True when the process that sent `message` runs as our user.
bool SenderIsOurUser(const QDBusConnection& connection, const QDBusMessage& message);
// `name` as one element of a bus name: [A-Za-z0-9_], not beginning with a
// digit, distinct names giving distinct elements.
QString EscapeNameElement(const std::string& name);
// Sends the call on the shared connection and waits at most timeoutMs for
// its reply, painting meanwhile but delivering no input; a NoReply error
// when none came.
QDBusMessage CallPeer(const QDBusMessage& call, int timeoutMs);

}  // namespace platform::bus
