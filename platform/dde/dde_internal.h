// The records behind DDEML's handles, shared by the client and server sides.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dde/dde.h"

class QDBusConnection;

namespace platform {

struct DdeStringObject {
    DWORD instance = 0;
    std::string text;  // as first created; comparisons ignore case
    int references = 1;
};

struct DdeDataObject {
    DWORD instance = 0;
    QByteArray bytes;
    UINT format = 0;
};

struct DdeConversationObject {
    DWORD instance = 0;
    QString peer;     // the unique bus name of the server that accepted
    QString service;  // as the client named it
    QString topic;
};

namespace dde {

// The object path and interface every DDE service exports.
inline constexpr const char* kObjectPath = "/org/quorlane/Dde";
inline constexpr const char* kInterface = "org.quorlane.Dde";
// The error a server gives for a transaction it did not process.
inline constexpr const char* kNotProcessedError = "org.quorlane.Dde.Error.NotProcessed";
// The error a server gives every call of a caller in a sandbox.
inline constexpr const char* kSandboxedError = "org.quorlane.Dde.Error.Sandboxed";
// A reply larger than this is refused: no real service sends one, and a peer
// could otherwise make us hold whatever it likes.
inline constexpr int kMaxDataBytes = 16 * 1024 * 1024;
// A server refuses a call whose service, topic or item is longer than this,
// or whose command is larger than kMaxCommandBytes, before anything is made
// of it: DDE names are short, and a call of megabytes would otherwise be
// copied and compared for every name and handle made from it.
inline constexpr int kMaxNameChars = 1024;
inline constexpr int kMaxCommandBytes = 1024 * 1024;

struct Instance {
    DWORD id = 0;
    PFNCALLBACK callback = nullptr;
    DWORD flags = 0;
    UINT lastError = DMLERR_NO_ERROR;
    // The server side: a connection of its own, the names it owns and the
    // object that answers for them.
    QString serverConnection;
    std::vector<QString> ownedNames;
    QObject* serverObject = nullptr;
};

Instance* FindInstance(DWORD id);
void SetLastError(DWORD id, UINT code);
// A live handle of that kind, or null.
DdeStringObject* LiveString(HSZ hsz);
DdeDataObject* LiveData(HDDEDATA data);
DdeConversationObject* LiveConversation(HCONV conversation);
HCONV AddConversation(std::unique_ptr<DdeConversationObject> conversation);
void RemoveConversation(HCONV conversation);
// Data handles that the server side hands to a callback and takes back.
HDDEDATA AddData(DWORD instance, QByteArray bytes, UINT format);
QString StringOf(HSZ hsz);

// The bus name of a service: case-insensitive, as DDE names are.
QString BusNameOf(const QString& service);

// The server side's part of DdeUninitialize.
void StopServing(Instance* instance);

}  // namespace dde
}  // namespace platform
