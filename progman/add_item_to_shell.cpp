#include "progman/add_item_to_shell.h"

#include <cstdio>
#include <cstring>

#include "platform/dde/dde.h"
#include "platform/window/window.h"
#include "progman/shell_groups.h"
#include "shell/group_state.h"

namespace qorn {

using namespace platform;

namespace {

constexpr int kCommandBufferSize = 1024;
constexpr DWORD kExecuteTimeoutMs = 1000;

bool Structures(const char* text) { return std::strpbrk(text, "[](),\"") != nullptr; }

void ShowDdeError(HWND dialog, const char* format, DWORD instance) {
    std::snprintf(g_textBuffer, kTextBufferSize, format, DdeGetLastError(instance));
    MessageBox(dialog, g_textBuffer, kAppCaption, MB_OK);
}

}  // namespace

std::optional<std::string> ShellAddItemCommand(const char* groupName, const ProgramItem& item) {
    const char* texts[] = {groupName, ItemText(item.szFilespec), ItemText(item.szCmdArg), item.szDesc,
                           ItemText(item.szIconModule), ItemText(item.szWorkDir)};
    for (const char* t : texts)
        if (Structures(t))
            return std::nullopt;
    char buffer[kCommandBufferSize];
    const int n = std::snprintf(buffer, sizeof buffer, "[ShowGroup(%s,1)][AddItem(%s %s,%s,%s,%d,,,%s,,%d)]", groupName,
                                ItemText(item.szFilespec), ItemText(item.szCmdArg), item.szDesc,
                                ItemText(item.szIconModule), item.nIconIndex, ItemText(item.szWorkDir),
                                item.bRunMinimized ? 1 : 0);
    if (n < 0 || n >= kCommandBufferSize)
        return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(n));
}

bool AddItemToShell(HWND dialog, const char* groupName, const ProgramItem& item) {
    const std::optional<std::string> command = ShellAddItemCommand(groupName, item);
    if (!command)
        return false;
    DWORD instance = 0;
    if (DdeInitialize(&instance, DDECALLBACK, CBF_FAIL_ALLSVRXACTIONS, 0) != DMLERR_NO_ERROR)
        return false;
    HSZ progman = DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI);
    HCONV conversation = DdeConnect(instance, progman, progman, nullptr);
    DdeFreeStringHandle(instance, progman);
    if (!conversation) {
        ShowDdeError(dialog, "dde connect error %X", instance);
        DdeUninitialize(instance);
        return false;
    }
    bool accepted = false;
    HDDEDATA data = DdeCreateDataHandle(instance, command->c_str(), static_cast<DWORD>(command->size() + 1), 0,
                                        nullptr, 0, 0);
    if (!data)
        ShowDdeError(dialog, "dde create handle error %X", instance);
    else if (!DdeClientTransaction(data, DDE_DATA_IS_HANDLE, conversation, nullptr, 0, XTYP_EXECUTE,
                                   kExecuteTimeoutMs, nullptr))
        ShowDdeError(dialog, "dde execute error %X", instance);
    else
        accepted = true;
    DdeDisconnect(conversation);
    DdeUninitialize(instance);
    return accepted;
}

}  // namespace qorn
