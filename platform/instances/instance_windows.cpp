// This process's windows as the other instances see them, and EnumWindows
// over ours and theirs.
#include <QtGlobal>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/instances/instances.h"
#include "platform/instances/remote_windows.h"
#include "platform/keep_in_front/keep_in_front.h"
#include "platform/window/window_internal.h"

namespace platform {

using namespace detail;

namespace {

// The instance that holds the name this process last claimed in vain.
std::string& HolderOfLastClaim() {
    static std::string holder;
    return holder;
}

// A request names one of our own top-level windows, or nothing happens.
bool IsOwnTopLevel(std::uint32_t id) {
    if (id == 0 || id > 0xFFFF)
        return false;
    const std::vector<HWND> tops = TopLevelWindows();
    return std::find(tops.begin(), tops.end(), HWND(static_cast<WORD>(id))) != tops.end();
}

void InstallLocalWindowsProvider() {
    LocalWindowsProvider provider;
    provider.list = [] {
        std::vector<RemoteWindowInfo> list;
        for (HWND h : TopLevelWindows()) {
            if (OwnerOf(h))
                continue;
            char className[256];
            GetClassName(h, className, sizeof className);
            list.push_back(RemoteWindowInfo{std::string(), h.value, className, GetWindowTextString(h)});
        }
        return list;
    };
    provider.show = [](std::uint32_t id, int cmd) {
        if (!IsOwnTopLevel(id))
            return false;
        ShowWindow(HWND(static_cast<WORD>(id)), cmd);
        return true;
    };
    // The requester's startup id is in our environment for the length of
    // the call: the activation bears the time of the start that asked.
    provider.activate = [](std::uint32_t id) {
        if (!IsOwnTopLevel(id))
            return false;
        ActivateForStartup(HWND(static_cast<WORD>(id)), qEnvironmentVariable("DESKTOP_STARTUP_ID").toStdString());
        return true;
    };
    SetLocalWindowsProvider(std::move(provider));
}

}  // namespace

namespace detail {

void StartInstance() {
    InstallLocalWindowsProvider();
    PublishInstanceWithoutWaiting();
}

}  // namespace detail

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc)
        return FALSE;
    for (HWND h : TopLevelWindows())
        if (IsWindow(h) && !proc(h, lParam))
            return TRUE;
    // Windows of the other instances get handles of their own for the length
    // of one enumeration.
    ClearForeignWindows();
    std::vector<HWND> remote;
    const std::string& holder = HolderOfLastClaim();
    for (RemoteWindowInfo& info : holder.empty() ? ListRemoteWindows() : ListWindowsOf(holder)) {
        ForeignWindow window;
        window.className = info.className;
        window.title = info.title;
        window.show = [info](int command) { return RemoteShowWindow(info, command); };
        window.activate = [info] { RemoteActivateWindow(info); };
        HWND h = AddForeignWindow(std::move(window));
        if (!h)
            break;
        remote.push_back(h);
    }
    for (HWND h : remote)
        if (!proc(h, lParam))
            break;
    return TRUE;
}

int ClaimInstanceName(const char* name) {
    std::string holder;
    switch (ClaimNameOrFindHolder(name ? name : "", &holder)) {
    case NameHolder::None: return CLAIM_OWNED;
    case NameHolder::Instance: HolderOfLastClaim() = holder; return CLAIM_HELD;
    case NameHolder::NotResponding: return CLAIM_NOT_RESPONDING;
    case NameHolder::Stranger: return CLAIM_HELD_BY_STRANGER;
    }
    return CLAIM_NOT_RESPONDING;
}

}  // namespace platform
