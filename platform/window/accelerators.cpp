// Accelerator tables: keys from the program's table become WM_COMMAND
// before the key message is translated or dispatched.
#include <memory>
#include <vector>

#include "platform/resources.h"
#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

struct AccelTable {
    std::vector<AccelEntry> entries;
};

HACCEL LoadAccelerators(HINSTANCE, ResourceId id) {
    const AccelResource* res = FindAccelResource(id);
    if (!res)
        return nullptr;
    static std::vector<std::unique_ptr<AccelTable>> tables;  // resources live as long as the process
    auto table = std::make_unique<AccelTable>();
    table->entries.assign(res->entries.begin(), res->entries.end());
    tables.push_back(std::move(table));
    return tables.back().get();
}

int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) {
    if (!table || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return 0;
    LayerState& s = State();
    Qt::KeyboardModifiers mods;
    if (auto it = s.keyInfo.find(msg->serial); it != s.keyInfo.end())
        mods = it->second.modifiers;
    bool alt = (msg->lParam & KF_ALTDOWN_LPARAM) != 0;
    bool ctrl = mods & Qt::ControlModifier;
    bool shift = mods & Qt::ShiftModifier;
    for (const AccelEntry& e : table->entries) {
        if (e.key != msg->wParam)
            continue;
        if (((e.flags & FALT) != 0) != alt || ((e.flags & FCONTROL) != 0) != ctrl ||
            ((e.flags & FSHIFT) != 0) != shift)
            continue;
        // As on Windows: the menu is brought up to date first, and a command
        // whose menu item is greyed is not sent.
        HMENU menu = GetMenu(hwnd);
        if (menu && !IsIconic(hwnd)) {
            SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
            UINT state = GetMenuState(menu, e.cmd, MF_BYCOMMAND);
            if (state != 0xFFFFFFFFu && (state & (MF_GRAYED | MF_DISABLED))) {
                s.keyInfo.erase(msg->serial);
                return 1;
            }
        }
        s.keyInfo.erase(msg->serial);
        SendMessage(hwnd, WM_COMMAND, e.cmd, MAKELONG(0, 1));
        return 1;
    }
    return 0;
}

}  // namespace platform
