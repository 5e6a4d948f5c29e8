// The session bus that the program's instances and its DDE services share:
// the connection, the check that a caller runs as our user, bus-name
// escaping and waiting for one's own calls.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QString>
#include <string>
#include <vector>

class QObject;

namespace platform::bus {

// The session bus, or null when there is none. Looked at once per process:
// a process started without a bus stays alone.
QDBusConnection* Connection();

// True when the process that sent `message` runs as our user.
bool SenderIsOurUser(const QDBusConnection& connection, const QDBusMessage& message);

// `name` as one element of a bus name: [A-Za-z0-9_], not beginning with a
// digit, distinct names giving distinct elements.
QString EscapeNameElement(const std::string& name);

// Waits for the replies while answering the calls that reach `own`.
void WaitServingOwnCalls(const std::vector<QDBusPendingCall>& calls, int timeoutMs, QObject* own);

}  // namespace platform::bus
