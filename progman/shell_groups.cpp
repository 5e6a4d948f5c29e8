/*
 * Holds short DDE conversations with the desktop menu and turns their failures into text for the
 * user. ListShellGroups runs the full course: it opens the conversation, requests "Groups", splits
 * the reply into the combo box and closes again. The DDE instance has to outlive the strings, data
 * and conversation made under it, and an error code must be read before the instance ends.
 * ShowDdeError builds its message in the shared g_textBuffer, with DdeFailureReason supplying the
 * second line.
 */
#include "progman/shell_groups.h"

#include <cstdio>
#include <new>

#include "platform/dde/shell_refusal.h"
#include "platform/window/window.h"
#include "progman/shell_item_text.h"
#include "shell/state/group_state.h"
#include "platform/text/translate.h"

namespace qorn {

using namespace platform;

namespace {

// In milliseconds. The text for DMLERR_DATAACKTIMEOUT says "within a second", so the two have to
// change together.
constexpr DWORD kRequestTimeoutMs = 1000;

}  // namespace

// The conversations here are client-only and their requests synchronous: a reply comes back as the
// result of DdeClientTransaction, not through this callback. It stands outside the unnamed
// namespace because the header declares it.
HDDEDATA DDECALLBACK(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

namespace {

// What the desktop menu said about an item it did not take.
const char* ShellRefusalReason(BYTE status) {
    // A status that is not listed gives null, which lets DdeFailureReason go on to its general
    // text.
    switch (status) {
    case kShellRefusalNotUnderstood: return Translate("ShellGroups", "The desktop menu did not understand the command.");
    case kShellRefusalControlCharacter:
        return Translate("ShellGroups", "The desktop menu takes no tab, line break or other control character in the "
                                        "description, the program, the parameters, the working directory or the icon.");
    case kShellRefusalNotUtf8:
        return Translate("ShellGroups", "The desktop menu takes only UTF-8 text in the item's fields.");
    case kShellRefusalTooLong: return Translate("ShellGroups", "The item's texts are too long for the desktop menu.");
    case kShellRefusalNoSuchGroup: return Translate("ShellGroups", "The desktop menu has no group of that name.");
    case kShellRefusalNoGroupShown: return Translate("ShellGroups", "The command named no group of the desktop menu.");
    case kShellRefusalNoProgram:
        return Translate("ShellGroups", "The program, document or folder does not exist: a program must be a full path, "
                                        "or a name found on PATH or in the working directory.");
    case kShellRefusalRelativeWorkDir: return Translate("ShellGroups", "The working directory must be a full path.");
    case kShellRefusalDocumentArguments:
        return Translate("ShellGroups", "A document or folder in the desktop menu takes no parameters.");
    case kShellRefusalEntryArguments:
        return Translate("ShellGroups", "A desktop entry takes no parameters: it starts as the menu starts it.");
    case kShellRefusalUnreadableEntry:
        return Translate("ShellGroups", "The desktop entry cannot be read, or names no program to start.");
    case kShellRefusalPercentAndEquals:
        return Translate("ShellGroups",
                         "The program's path holds both % and =, and a desktop entry cannot start such a program.");
    case kShellRefusalFolderUnwritable:
        return Translate("ShellGroups", "The desktop menu's folder of entries could not be written.");
    case kShellRefusalNamesTaken:
        return Translate("ShellGroups", "The desktop menu already holds 1,000 entries of this name; give the item "
                                        "another description.");
    default: return nullptr;
    }
}

}  // namespace

const char* DdeFailureReason(UINT code, bool execute, BYTE status) {
    // The status counts only for a command that the server answered and refused. With another
    // code, or for a request, it is ignored and the code alone picks the text.
    if (const char* said = code == DMLERR_NOTPROCESSED && execute ? ShellRefusalReason(status) : nullptr)
        return said;
    switch (code) {
    case DMLERR_NO_CONV_ESTABLISHED:
        // The same code covers a menu that is absent and one that will not serve a sandboxed
        // program, so the process itself is asked which of the two to tell.
        if (ProcessRunsInSandbox())
            return Translate("ShellGroups", "Quorlane runs in a sandbox (Flatpak or snap), and the desktop menu "
                                            "(qorn-shell) serves no program in one: what it added to the menu would "
                                            "start outside the sandbox.");
        return Translate("ShellGroups", "The desktop menu (qorn-shell) did not answer: it is not installed, could "
                                        "not start or is not responding.");
    case DMLERR_DATAACKTIMEOUT:
        return Translate("ShellGroups", "The desktop menu (qorn-shell) did not answer within a second.");
    // Unlike a timed-out request, a timed-out command may already be in the server's hands; the
    // text warns of that, because a second try could add the item twice.
    case DMLERR_EXECACKTIMEOUT:
        return Translate("ShellGroups",
                         "The desktop menu (qorn-shell) did not answer within a second; it may still add the item.");
    case DMLERR_NOTPROCESSED:
        // One code, two meanings: for the command it is the general refusal, used when the status
        // named no rule; for a request it means that the group asked for is unknown.
        return execute ? Translate("ShellGroups",
                                   "The desktop menu did not take the item: its program, document or folder must "
                                   "exist (a program as a full path, or a name found on PATH or in the working "
                                   "directory), a desktop entry or document takes no parameters, its working "
                                   "directory must be a full path, and the menu's folder of entries must be writable.")
                       : Translate("ShellGroups", "The desktop menu has no such group.");
    case DMLERR_SERVER_DIED: return Translate("ShellGroups", "The desktop menu (qorn-shell) ended before it answered.");
    case DMLERR_MEMORY_ERROR: return Translate("ShellGroups", "The desktop menu's reply is too large, or memory ran out.");
    case DMLERR_SYS_ERROR: return Translate("ShellGroups", "There is no session bus to reach the desktop menu over.");
    default: return Translate("ShellGroups", "The exchange with the desktop menu failed.");
    }
}

void ShowDdeError(HWND dialog, const char* format, UINT code, bool execute, BYTE status) {
    // The format must hold one conversion for an unsigned value, in its translations too. snprintf
    // returns the full length even when it had to cut the text, so n tells whether there is room
    // for more.
    const int n = std::snprintf(g_textBuffer, kTextBufferSize, format, code);
    // With "dde connect error %X" and code 0x400A the first line takes 22 characters, and the
    // reason is written from offset 22 over its ending zero. When the first line was cut or
    // failed, no reason is added.
    if (n >= 0 && n < kTextBufferSize)
        std::snprintf(g_textBuffer + n, static_cast<std::size_t>(kTextBufferSize - n), "\n%s",
                      DdeFailureReason(code, execute, status));
    MessageBox(dialog, g_textBuffer, kAppCaption, MB_OK);
}

bool OpenShellConversation(HWND dialog, ShellConversation* c) {
    if (const UINT error = DdeInitialize(&c->instance, DDECALLBACK, APPCMD_CLIENTONLY, 0); error != DMLERR_NO_ERROR) {
        ShowDdeError(dialog, Translate("ShellGroups", "dde error %X"), error);
        *c = {};
        return false;
    }
    HSZ service = DdeCreateStringHandle(c->instance, "Shell", CP_WINANSI);
    HSZ topic = DdeCreateStringHandle(c->instance, "AppProperties", CP_WINANSI);
    c->conversation = DdeConnect(c->instance, service, topic, nullptr);
    // The names are needed only for connecting, so both handles are freed here, before the paths
    // for success and failure part.
    DdeFreeStringHandle(c->instance, service);
    DdeFreeStringHandle(c->instance, topic);
    if (!c->conversation) {
        // The code is fetched while the instance still lives; after DdeUninitialize there would be
        // nothing to ask.
        ShowDdeError(dialog, Translate("ShellGroups", "dde connect error %X"), DdeGetLastError(c->instance));
        DdeUninitialize(c->instance);
        c->instance = 0;
        return false;
    }
    return true;
}

void CloseShellConversation(ShellConversation* c) {
    // The conversation belongs to the instance and so ends first. Call this only after
    // OpenShellConversation gave true, as its failure path has already ended DDE.
    DdeDisconnect(c->conversation);
    DdeUninitialize(c->instance);
    *c = {};
}

std::unique_ptr<char[]> RequestShellText(const ShellConversation& c, const char* item, bool* noData) {
    HSZ name = DdeCreateStringHandle(c.instance, item, CP_WINANSI);
    HDDEDATA data =
        DdeClientTransaction(nullptr, 0, c.conversation, name, CF_TEXT, XTYP_REQUEST, kRequestTimeoutMs, nullptr);
    DdeFreeStringHandle(c.instance, name);
    *noData = !data;
    if (!data)
        return nullptr;
    // A null buffer makes DdeGetData copy nothing and give the size of the reply. For a reply of 6
    // bytes the buffer gets 7, all zero, and the last one stays zero whatever the server sent.
    const DWORD size = DdeGetData(data, nullptr, 0, 0);
    std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<std::size_t>(size) + 1]());
    if (text)
        DdeGetData(data, text.get(), size + 1, 0);
    // A synchronous request leaves the data handle with the client, so it is freed even when no
    // buffer could be had.
    DdeFreeDataHandle(data);
    return text;
}

bool ListShellGroups(HWND dialog, HWND comboBox) {
    ShellConversation c;
    if (!OpenShellConversation(dialog, &c))
        return false;
    bool noData = false;
    std::unique_ptr<char[]> text = RequestShellText(c, "Groups", &noData);
    // Asked before the conversation closes, for the same reason as in OpenShellConversation.
    if (noData)
        ShowDdeError(dialog, Translate("ShellGroups", "dde error %u"), DdeGetLastError(c.instance));
    if (text) {
        // Each name lives only for its turn of the loop; the combo box has CBS_HASSTRINGS and
        // keeps its own copy.
        for (const std::string& name : SplitShellGroupNames(text.get()))
            SendMessage(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    CloseShellConversation(&c);
    // An empty reply still counts as listed: the text exists, though it adds no names.
    return text != nullptr;
}

}  // namespace qorn
