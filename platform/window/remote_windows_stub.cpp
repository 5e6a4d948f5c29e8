// Without a session bus implementation every instance is alone.
#include "platform/window/remote_windows.h"

namespace platform::detail {

void SetLocalWindowsProvider(LocalWindowsProvider) {}
bool PublishInstance() { return false; }
bool AnyOtherInstance() { return false; }
std::vector<RemoteWindowInfo> ListRemoteWindows() { return {}; }
bool RemoteShowWindow(const RemoteWindowInfo&, int) { return false; }
bool RemoteActivateWindow(const RemoteWindowInfo&) { return false; }
bool ClaimName(const std::string&) { return true; }

}  // namespace platform::detail
