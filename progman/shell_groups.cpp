#include "progman/shell_groups.h"

#include <cstdio>
#include <new>

#include "platform/window/window.h"
#include "progman/shell_item_text.h"
#include "shell/group_state.h"

namespace qorn {

using namespace platform;

namespace {

constexpr DWORD kRequestTimeoutMs = 1000;

}  // namespace

HDDEDATA DDECALLBACK(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

bool OpenShellConversation(ShellConversation* c) {
    if (DdeInitialize(&c->instance, DDECALLBACK, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return false;
    HSZ service = DdeCreateStringHandle(c->instance, "Shell", CP_WINANSI);
    HSZ topic = DdeCreateStringHandle(c->instance, "AppProperties", CP_WINANSI);
    c->conversation = DdeConnect(c->instance, service, topic, nullptr);
    DdeFreeStringHandle(c->instance, service);
    DdeFreeStringHandle(c->instance, topic);
    if (!c->conversation) {
        DdeUninitialize(c->instance);
        c->instance = 0;
        return false;
    }
    return true;
}

void CloseShellConversation(ShellConversation* c) {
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
    const DWORD size = DdeGetData(data, nullptr, 0, 0);
    std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<std::size_t>(size) + 1]());
    if (text)
        DdeGetData(data, text.get(), size + 1, 0);
    DdeFreeDataHandle(data);
    return text;
}

bool ListShellGroups(HWND dialog, HWND comboBox) {
    ShellConversation c;
    if (!OpenShellConversation(&c))
        return false;
    bool noData = false;
    std::unique_ptr<char[]> text = RequestShellText(c, "Groups", &noData);
    if (noData) {
        std::snprintf(g_textBuffer, kTextBufferSize, "dde error %u", DdeGetLastError(c.instance));
        MessageBox(dialog, g_textBuffer, kAppCaption, MB_OK);
    }
    if (text) {
        for (const std::string& name : SplitShellGroupNames(text.get()))
            SendMessage(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    CloseShellConversation(&c);
    return text != nullptr;
}

}  // namespace qorn
