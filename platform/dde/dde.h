// DDEML over the D-Bus session bus. A DDE service is a bus name made from
// its service name, case-insensitively; its object answers Connect (does it
// accept the topic), Request (topic, item, format → bytes) and Execute
// (topic, command bytes → accepted). Every conversation is one client and
// the one process that owned the name when it was opened.
//
// Only processes of our own user are served, and a client talks only to a
// server of our own user. Waiting for an answer keeps the windows painting
// but delivers no input, and never lasts longer than the time-out given.
#pragma once

#include <cstdint>

#include "platform/windef.h"

namespace platform {

struct DdeStringObject;
struct DdeDataObject;
struct DdeConversationObject;
using HSZ = DdeStringObject*;
using HDDEDATA = DdeDataObject*;
using HCONV = DdeConversationObject*;
using ULONG_PTR = std::uintptr_t;

using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                 ULONG_PTR data1, ULONG_PTR data2);

// Instance flags.
constexpr DWORD APPCMD_CLIENTONLY = 0x00000010;
constexpr DWORD CBF_FAIL_CONNECTIONS = 0x00002000;
constexpr DWORD CBF_FAIL_EXECUTES = 0x00008000;
constexpr DWORD CBF_FAIL_REQUESTS = 0x00020000;
constexpr DWORD CBF_FAIL_ALLSVRXACTIONS = 0x0003F000;

constexpr int CP_WINANSI = 1004;
constexpr UINT CF_TEXT = 1;

// Transactions: what a client asks, and what a server's callback is given.
constexpr UINT XTYP_CONNECT = 0x1062;
constexpr UINT XTYP_REQUEST = 0x20B0;
constexpr UINT XTYP_EXECUTE = 0x4050;

// What a server's callback answers to an execute. A refusal may carry an
// application status of the server's own in its low byte, which the client
// receives in the transaction's result word.
constexpr ULONG_PTR DDE_FACK = 0x8000;
constexpr ULONG_PTR DDE_FNOTPROCESSED = 0x0000;
constexpr ULONG_PTR DDE_APPSTATUS = 0x00FF;

// A server's callback that cannot answer a request yet gives CBR_BLOCK: the
// transaction then waits, unanswered, until DdeEnableCallback hands it to
// the callback again, and other calls go on meanwhile. The client's
// time-out still holds.
inline HDDEDATA const CBR_BLOCK = reinterpret_cast<HDDEDATA>(~std::uintptr_t{0});
constexpr UINT EC_ENABLEALL = 0x0000;

// DdeNameService commands.
constexpr UINT DNS_REGISTER = 0x0001;
constexpr UINT DNS_UNREGISTER = 0x0002;

// The data of a client transaction is a data handle, not a buffer.
constexpr DWORD DDE_DATA_IS_HANDLE = 0xFFFFFFFF;

// DdeGetLastError.
constexpr UINT DMLERR_NO_ERROR = 0;
constexpr UINT DMLERR_DATAACKTIMEOUT = 0x4002;
constexpr UINT DMLERR_DLL_NOT_INITIALIZED = 0x4003;
constexpr UINT DMLERR_DLL_USAGE = 0x4004;
constexpr UINT DMLERR_EXECACKTIMEOUT = 0x4005;
constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
constexpr UINT DMLERR_MEMORY_ERROR = 0x4008;
constexpr UINT DMLERR_NOTPROCESSED = 0x4009;
constexpr UINT DMLERR_NO_CONV_ESTABLISHED = 0x400A;
constexpr UINT DMLERR_SERVER_DIED = 0x400E;
constexpr UINT DMLERR_SYS_ERROR = 0x400F;

// 0 on success, when *instance is then a new instance id; otherwise a
// DMLERR_ code (DMLERR_SYS_ERROR: there is no session bus).
UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD flags, DWORD reserved);
// Ends the instance: its conversations, names, string and data handles.
BOOL DdeUninitialize(DWORD instance);
// The code of the instance's last failure, which is then cleared.
UINT DdeGetLastError(DWORD instance);

// String handles compare without regard to case, as service, topic and item
// names do. Text is UTF-8.
HSZ DdeCreateStringHandle(DWORD instance, const char* text, int codePage);
BOOL DdeFreeStringHandle(DWORD instance, HSZ hsz);
// The handle's text into buffer (cut at a whole character); its length in
// bytes. With no buffer, the length it needs.
DWORD DdeQueryString(DWORD instance, HSZ hsz, char* buffer, DWORD size, int codePage);
// 0 when both name the same text regardless of case.
int DdeCmpStringHandles(HSZ a, HSZ b);

HDDEDATA DdeCreateDataHandle(DWORD instance, const void* source, DWORD size, DWORD offset, HSZ item, UINT format,
                             UINT flags);
// With no destination: the data's size. Otherwise copies at most size bytes
// from offset and gives the count copied.
DWORD DdeGetData(HDDEDATA data, void* destination, DWORD size, DWORD offset);
// The bytes in place, and their count in *size; valid until the handle is
// freed.
const BYTE* DdeAccessData(HDDEDATA data, DWORD* size);
BOOL DdeFreeDataHandle(HDDEDATA data);

// A conversation with the service's owner when it accepts the topic; none
// otherwise (DMLERR_NO_CONV_ESTABLISHED). A service that has no owner is
// started as the bus starts it: by its activation file in the bus's service
// directories, or else by one in dbus-1/services beside this program (a
// build tree).
HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, const void* context);
BOOL DdeDisconnect(HCONV conversation);

// XTYP_REQUEST: the reply's data handle, or none. XTYP_EXECUTE: nonzero when
// the server accepted the command; *result then DDE_FACK, and after a
// refusal the server's application status (DDE_APPSTATUS bits), 0 when it
// gave none. data with size DDE_DATA_IS_HANDLE is a
// data handle, which then belongs to the call; otherwise size bytes. A
// server that does not answer within timeoutMs gives DMLERR_DATAACKTIMEOUT
// or DMLERR_EXECACKTIMEOUT; one that refuses, DMLERR_NOTPROCESSED.
HDDEDATA DdeClientTransaction(const void* data, DWORD size, HCONV conversation, HSZ item, UINT format, UINT type,
                              DWORD timeoutMs, DWORD* result);

// Owns or gives up the bus name of a service; the instance's callback then
// answers XTYP_CONNECT (nonzero: accept the topic, hsz1), XTYP_REQUEST
// (hsz1 topic, hsz2 item: a data handle made by this instance, or none) and
// XTYP_EXECUTE (hsz1 topic, data: DDE_FACK or DDE_FNOTPROCESSED); a request
// or execute reaches it only in a conversation that it accepted, for that
// client, service and topic. A server
// instance has a bus connection of its own, so that a client in the same
// process speaks to it as to any other peer. Nonzero when the name is ours;
// no queueing: a name that another process holds is refused.
HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ reserved, UINT command);

// EC_ENABLEALL: the requests that the instance's callback blocked are given
// to it again, in the order they came (the conversation is not told
// apart: none are kept for a server). Those it blocks again wait on.
BOOL DdeEnableCallback(DWORD instance, HCONV conversation, UINT command);

// Not of DDEML: true when this process runs in a sandbox (Flatpak, snap).
// A server refuses every call from one, so that a conversation refused
// there can say why.
bool ProcessRunsInSandbox();

// Not of DDEML: whether the owner of the service accepts a conversation on
// the topic within the time. It needs no instance and may be called from
// any thread, so that a server can watch its own answering thread from
// another.
bool DdeServiceAnswers(const char* service, const char* topic, int timeoutMs);

}  // namespace platform
