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

namespace platform::bus {

// The session bus, or null when there is none. Looked at once per process:
// a process started without a bus stays alone.
QDBusConnection* Connection();

// Lets a connection read any message the bus passes on, and never stop
// reading for the size of what it holds: a server's own limits then refuse
// a call that is too large, instead of the connection going deaf. Every
// connection of ours gets this.
void KeepReading(const QDBusConnection& connection);

// True when the process that sent `message` runs as our user.
bool SenderIsOurUser(const QDBusConnection& connection, const QDBusMessage& message);

// `name` as one element of a bus name: [A-Za-z0-9_], not beginning with a
// digit, distinct names giving distinct elements.
QString EscapeNameElement(const std::string& name);

// Waits until every call has its reply, or at most `timeoutMs`. Qt's
// event loop runs meanwhile without user input: windows keep painting, and
// calls that reach this process's own objects are answered, so two
// processes that call each other at the same moment do not each wait for
// the other. The program's own message queue is not run, so posted
// messages keep their order and the caller's state does not change under
// it.
void WaitForReplies(const std::vector<QDBusPendingCall>& calls, int timeoutMs);

// Calls `lost`, from inside Qt's dispatch, when the session bus goes away
// (the desktop session ends, or the bus daemon dies). False when there is
// no bus to watch.
bool WatchForLoss(void (*lost)());

// Calls a method of a peer with such a wait. The reply, or an error message
// (QDBusError::NoReply) when none came within `timeoutMs` or there is no bus.
QDBusMessage CallPeer(const QDBusMessage& call, int timeoutMs);

}  // namespace platform::bus
