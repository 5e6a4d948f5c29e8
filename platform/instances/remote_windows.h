// The other running instances of the program, over the D-Bus session bus:
// each instance exports its top-level windows, and restores and raises one
// on request. Without a session bus every call reports "none" and nothing
// else breaks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::detail {

struct RemoteWindowInfo {
    std::string service;    // the unique bus name of the instance that owns it
    std::uint32_t id = 0;   // its window handle value in that instance
    std::string className;
    std::string title;
};

// What this instance tells the others about its own windows; installed
// before PublishInstance.
struct LocalWindowsProvider {
    std::function<std::vector<RemoteWindowInfo>()> list;      // service left empty
    std::function<bool(std::uint32_t id, int showCommand)> show;
    std::function<bool(std::uint32_t id)> activate;
};
void SetLocalWindowsProvider(LocalWindowsProvider provider);

// Registers this process as an instance on the session bus (idempotent).
// False when there is no bus.
bool PublishInstance();
// The same, without waiting for the bus daemon's answer: it handles one
// connection's requests in order, so the instance name is this process's
// before any name it claims afterwards is, and a start does not wait.
void PublishInstanceWithoutWaiting();
// True when another instance is registered.
bool AnyOtherInstance();
// Every other instance's top-level windows, in no particular order.
std::vector<RemoteWindowInfo> ListRemoteWindows();
// Restore/show and raise a window of another instance. The requester's
// activation token (XDG_ACTIVATION_TOKEN or DESKTOP_STARTUP_ID) is passed
// on so that the window manager lets the window take the focus.
bool RemoteShowWindow(const RemoteWindowInfo& window, int showCommand);
bool RemoteActivateWindow(const RemoteWindowInfo& window);
// Claims a well-known name derived from `name` atomically (no queueing:
// exactly one of several simultaneous claimants gets it). True when this
// process owns it, or when there is no bus.
bool ClaimName(const std::string& name);

// Who holds a name that this process could not claim.
enum class NameHolder {
    None,           // nobody: this process holds it now, or there is no bus
    Instance,       // an instance that answered with its windows
    NotResponding,  // an instance that did not answer in time
    Stranger,       // a process that is not an instance of the program
};
// Claims the name as ClaimName does; when another process holds it, finds
// out who, waiting at most about 2 s in all. `holder` receives the unique
// bus name of an instance that answered.
NameHolder ClaimNameOrFindHolder(const std::string& name, std::string* holder);
// The windows of one instance, by its unique bus name.
std::vector<RemoteWindowInfo> ListWindowsOf(const std::string& service);

}  // namespace platform::detail
