/*
 * Answers DDE clients about the menu's groups and carries out their commands to add entries.
 * ShellCallback receives each transaction: requests are answered from the menu index as last read,
 * and executes are parsed, written as menu entries and followed by a new read. Starting registers
 * both service names before the index thread begins, and each finished read wakes the requests
 * that were blocked for want of a menu. All of it shares one DDE instance id, which is 0 while the
 * server is stopped.
 */
#include "menu_service/shell_server.h"

#include <strings.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "menu_service/desktop_menu.h"
#include "menu_service/entry_writer.h"
#include "menu_service/execute_parser.h"
#include "menu_service/menu_index.h"
#include "platform/dde/dde.h"

namespace qorn_shell {

using namespace platform;

namespace {

constexpr const char* kShellService = "Shell";
constexpr const char* kShellTopic = "AppProperties";
constexpr const char* kGroupsItem = "Groups";
constexpr const char* kProgmanService = "PROGMAN";

DWORD g_instance = 0;

std::string TextOf(HSZ hsz) {
    const DWORD n = DdeQueryString(g_instance, hsz, nullptr, 0, CP_WINANSI);
    std::string text(n, '\0');
    // The size n + 1 includes the terminator, which lands on the string's own at data()[n].
    DdeQueryString(g_instance, hsz, text.data(), n + 1, CP_WINANSI);
    return text;
}

bool Is(HSZ hsz, const char* name) { return hsz && strcasecmp(TextOf(hsz).c_str(), name) == 0; }

HDDEDATA Reply(const std::string& text, HSZ item) {
    // CF_TEXT ends with a NUL, so a text of 10 bytes is sent as 11.
    return DdeCreateDataHandle(g_instance, text.c_str(), static_cast<DWORD>(text.size() + 1), 0, item, CF_TEXT, 0);
}

HDDEDATA OnRequest(UINT format, HSZ topic, HSZ item) {
    if (format != CF_TEXT || !Is(topic, kShellTopic))
        return nullptr;
    if (Is(item, kGroupsItem))
        return Reply(GroupListText(), item);
    const MenuGroup* group = FindMenuGroup(TextOf(item));
    if (!group)
        return nullptr;
    // Holding the pointer keeps this list alive while the text is made, even if a read replaces
    // the current one.
    const std::shared_ptr<const std::vector<ShownEntry>> menu = CurrentMenu();
    // Only until the first read of the menu has ended (it began as
    // qorn-shell started): this request waits for it, and the others are
    // answered meanwhile.
    if (!menu)
        return CBR_BLOCK;
    return Reply(GroupText(*group, *menu), item);
}

HDDEDATA OnExecute(HSZ topic, HDDEDATA data) {
    if (!Is(topic, kProgmanService))
        return reinterpret_cast<HDDEDATA>(DDE_FNOTPROCESSED);
    DWORD size = 0;
    const BYTE* bytes = DdeAccessData(data, &size);
    // Stands when the data gives no bytes. The status travels in the low byte of the refusal,
    // beside DDE_FNOTPROCESSED, which is 0, so DDE_FACK stays unset.
    BYTE why = kShellRefusalNotUnderstood;
    const bool done = bytes && ExecuteShellCommands({reinterpret_cast<const char*>(bytes), size}, &why);
    // The client is told which rule refused the command.
    return reinterpret_cast<HDDEDATA>(done ? DDE_FACK : DDE_FNOTPROCESSED | why);
}

HDDEDATA ShellCallback(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
    switch (type) {
    case XTYP_CONNECT: {
        // On a connect hsz1 is the topic and hsz2 the service; the 1 returned is a plain yes, not
        // a data handle.
        const bool accepted = (Is(hsz2, kShellService) && Is(hsz1, kShellTopic)) ||
                              (Is(hsz2, kProgmanService) && Is(hsz1, kProgmanService));
        return reinterpret_cast<HDDEDATA>(accepted ? 1 : 0);
    }
    case XTYP_REQUEST: return OnRequest(format, hsz1, hsz2);
    case XTYP_EXECUTE: return OnExecute(hsz1, data);
    default: return nullptr;
    }
}

bool Register(const char* service) {
    HSZ name = DdeCreateStringHandle(g_instance, service, CP_WINANSI);
    const bool owned = DdeNameService(g_instance, name, nullptr, DNS_REGISTER) != nullptr;
    DdeFreeStringHandle(g_instance, name);
    return owned;
}

// Program Manager's AddItem names no group: the item goes to the group shown
// last. Its name, when left empty, is the program's.
bool AddItem(const MenuGroup& group, const std::vector<std::string>& args, BYTE* why) {
    auto arg = [&](int place) { return static_cast<std::size_t>(place) < args.size() ? args[place] : std::string(); };
    NewMenuEntry entry;
    entry.commandLine = arg(kCmdLine);
    entry.name = arg(kName);
    if (entry.name.empty()) {
        const std::string program = ProgramOf(entry.commandLine);
        // "/usr/bin/xterm" gives "xterm". Without a slash find_last_of returns npos, and npos + 1
        // wraps to 0, which keeps the whole name.
        entry.name = program.substr(program.find_last_of('/') + 1);
    }
    entry.iconPath = arg(kIconPath);
    entry.workDir = arg(kDefDir);
    entry.category = group.category;
    if (!WriteMenuEntry(entry, why))
        return false;
    // Asks for the read directly, without the settling time that a folder change waits.
    ReadMenuAgain();
    return true;
}

}  // namespace

bool StartShellServer() {
    if (DdeInitialize(&g_instance, ShellCallback, 0, 0) != DMLERR_NO_ERROR ||
        !(Register(kShellService) && Register(kProgmanService))) {
        // Also gives up the first name when only the second was refused, since ending the instance
        // ends its names.
        StopShellServer();
        return false;
    }
    // The names come first: the client that started us waits for them, and
    // its group list needs no menu. The requests that wait for the first
    // read are answered on this thread once it has ended.
    StartMenuIndex([] {
        // This runs on the index thread, so the call is queued to the application's thread, where
        // the blocked requests are answered.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { DdeEnableCallback(g_instance, nullptr, EC_ENABLEALL); },
                                      Qt::QueuedConnection);
    });
    return true;
}

void StopShellServer() {
    if (g_instance)
        DdeUninitialize(g_instance);
    g_instance = 0;
    StopMenuIndex();
}

bool ExecuteShellCommands(std::string_view text, BYTE* why) {
    BYTE ignored = 0;
    BYTE& reason = why ? *why : ignored;
    // The whole text is parsed before anything is carried out, so a text that does not parse
    // writes nothing. After that the commands run in order without undo: if the third fails, an
    // entry written by the second stays.
    const std::optional<std::vector<ShellCommand>> commands = ParseExecuteText(text, &reason);
    if (!commands)
        return false;
    // Local to one text: an AddItem needs a ShowGroup earlier in the same execute.
    const MenuGroup* shown = nullptr;
    for (const ShellCommand& c : *commands) {
        // Any other kind is handled as AddItem, so a new kind needs a branch of its own.
        if (c.kind == ShellCommand::kShowGroup) {
            shown = FindMenuGroup(c.args[0]);
            if (!shown) {
                reason = kShellRefusalNoSuchGroup;
                return false;
            }
        } else if (!shown) {
            reason = kShellRefusalNoGroupShown;
            return false;
        } else if (!AddItem(*shown, c.args, &reason)) {
            return false;
        }
    }
    // Replaces what the caller put there, such as the refusal OnExecute begins with.
    reason = kShellRefusalUnsaid;
    return true;
}

}  // namespace qorn_shell
