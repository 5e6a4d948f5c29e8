/*
 * Builds one DDE execute command that shows a group and adds an item to it, and sends it to the
 * PROGMAN service. The command is checked and built before DDE is started, so an item that cannot
 * be expressed never opens a conversation. Each send has its own DDE instance and conversation,
 * which are closed again before it returns. Refusals before the connection go back to the caller
 * as a reason; later failures are shown over the dialog at once.
 */
#include "progman/add_item_to_shell.h"

#include <cstring>

#include "platform/dde/dde.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "progman/shell_groups.h"
#include "shell/state/group_state.h"

namespace qorn {

using namespace platform;

namespace {

constexpr int kCommandBufferSize = 1024;
constexpr DWORD kExecuteTimeoutMs = 1000;

// The command has no quoting here, so a structural character inside a text would shift the fields
// after it. The group name must not be null.
bool HoldsStructure(const char* groupName, const ProgramItem& item) {
    const char* texts[] = {groupName, ItemText(item.szFilespec), ItemText(item.szCmdArg), item.szDesc,
                           ItemText(item.szIconModule), ItemText(item.szWorkDir)};
    for (const char* t : texts)
        if (std::strpbrk(t, "[](),\"") != nullptr)
            return true;
    return false;
}

}  // namespace

std::optional<std::string> ShellAddItemCommand(const char* groupName, const ProgramItem& item) {
    if (HoldsStructure(groupName, item))
        return std::nullopt;
    char buffer[kCommandBufferSize];
    // Group Tools, program a.exe with parameter -x, description A, icon a.ico at index 0,
    // directory /tmp, run minimised, gives [ShowGroup(Tools,1)][AddItem(a.exe
    // -x,A,a.ico,0,,,/tmp,,1)]. The empty fields keep the later ones in their places.
    const int n = std::snprintf(buffer, sizeof buffer, "[ShowGroup(%s,1)][AddItem(%s %s,%s,%s,%d,,,%s,,%d)]", groupName,
                                ItemText(item.szFilespec), ItemText(item.szCmdArg), item.szDesc,
                                ItemText(item.szIconModule), item.nIconIndex, ItemText(item.szWorkDir),
                                item.bRunMinimized ? 1 : 0);
    // snprintf returns the length the whole text needs, without the NUL. 1023 still fits; 1024
    // means the text was cut.
    if (n < 0 || n >= kCommandBufferSize)
        return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(n));
}

bool AddItemToShell(HWND dialog, const char* groupName, const ProgramItem& item, const char** why) {
    const char* ignored = nullptr;
    // Bound to the caller's pointer or to a local one, so the code below can set a reason without
    // testing why each time.
    const char*& reason = why ? *why : ignored;
    reason = nullptr;
    const std::optional<std::string> command = ShellAddItemCommand(groupName, item);
    if (!command) {
        // The missing command does not say which check failed, so the character check runs again
        // to choose the message.
        reason = HoldsStructure(groupName, item)
                     ? Translate("AddItemToShell",
                                 "The desktop menu cannot take [ ] ( ) , or \" in the group, the description, the "
                                 "program, the parameters, the working directory or the icon.")
                     : Translate("AddItemToShell", "The item's texts are too long for the desktop menu's command.");
        return false;
    }
    DWORD instance = 0;
    if (const UINT error = DdeInitialize(&instance, DDECALLBACK, CBF_FAIL_ALLSVRXACTIONS, 0); error != DMLERR_NO_ERROR) {
        reason = DdeFailureReason(error, true);
        return false;
    }
    HSZ progman = DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI);
    HCONV conversation = DdeConnect(instance, progman, progman, nullptr);
    DdeFreeStringHandle(instance, progman);
    if (!conversation) {
        // The error code belongs to the instance, so it is read before DdeUninitialize.
        ShowDdeError(dialog, Translate("ShellGroups", "dde connect error %X"), DdeGetLastError(instance), true);
        DdeUninitialize(instance);
        return false;
    }
    bool accepted = false;
    DWORD status = 0;  // which of the menu's rules refused the item, when it says
    // The size counts the NUL, so the server receives a terminated string.
    HDDEDATA data = DdeCreateDataHandle(instance, command->c_str(), static_cast<DWORD>(command->size() + 1), 0,
                                        nullptr, 0, 0);
    if (!data)
        ShowDdeError(dialog, Translate("ShellGroups", "dde create handle error %X"), DdeGetLastError(instance), true);
    else if (!DdeClientTransaction(data, DDE_DATA_IS_HANDLE, conversation, nullptr, 0, XTYP_EXECUTE,
                                   kExecuteTimeoutMs, &status))
        ShowDdeError(dialog, Translate("ShellGroups", "dde execute error %X"), DdeGetLastError(instance), true,
                     static_cast<BYTE>(status & DDE_APPSTATUS));
    else
        accepted = true;
    // Success and both failures above end here, with the conversation closed before its instance.
    DdeDisconnect(conversation);
    DdeUninitialize(instance);
    return accepted;
}

}  // namespace qorn
