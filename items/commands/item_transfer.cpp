#include "items/commands/item_transfer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "dialogs/authenticate_dialog.h"
#include "items/commands/launch.h"
#include "items/window/item_window.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/transfer/transfer.h"
#include "platform/window/window.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "shell/state/split_path.h"
#include "storage/group_file.h"

namespace qorn {

using namespace platform;

namespace {

constexpr char kItemFormat[] = "application/x-quorlane-item";
constexpr char kHeader[] = "[Quorlane Item]";

// An item dragged or cut from here, until the group that takes it says so.
struct Outgoing {
    std::uintptr_t cookie = 0;
    HWND item;
    bool cut = false;
};
constexpr std::size_t kRememberedOutgoing = 64;
std::vector<Outgoing> g_outgoing;
std::uintptr_t g_lastCookie = 0;

std::uintptr_t Remember(HWND itemWindow, bool cut) {
    g_outgoing.push_back({++g_lastCookie, itemWindow, cut});
    if (g_outgoing.size() > kRememberedOutgoing)
        g_outgoing.erase(g_outgoing.begin());
    return g_lastCookie;
}

std::optional<Outgoing> TakeOutgoing(std::uintptr_t cookie) {
    for (auto it = g_outgoing.begin(); it != g_outgoing.end(); ++it) {
        if (it->cookie == cookie) {
            Outgoing found = *it;
            g_outgoing.erase(it);
            return found;
        }
    }
    return std::nullopt;
}

void Warn(HWND groupWindow, const std::string& text) {
    MessageBox(groupWindow, text.c_str(), kAppCaption, MB_ICONEXCLAMATION);
}

// Both groups of a move write their files at once (the group window saves
// a change within a second), so that neither still holds what the other
// has taken over.
void MarkChanged() { g.group.modified = 1; }

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// What other programs get beside the item: a document item is the document
// itself; any other item a desktop entry that starts what it starts, the
// one Copy to Shell puts in the menu.
std::optional<std::string> FileForOtherPrograms(const ProgramItem& item, bool* document) {
    const std::string file = ItemText(item.szFilespec);
    const std::string directory = LaunchDirectoryOf(item);
    *document = !GetBinaryType(file.c_str(), directory.c_str(), nullptr) && IsAbsolute(file);
    if (*document)
        return file;
    DesktopEntryFields entry;
    entry.commandLine = file + (item.szCmdArg ? " " + *item.szCmdArg : std::string());
    entry.name = item.szDesc[0] ? std::string(item.szDesc) : SplitPath(file).base;
    entry.iconPath = ItemText(item.szIconModule);
    entry.workDir = ItemText(item.szWorkDir);
    return WriteDesktopEntryFile(entry);
}

// The item as it travels. Null only when there is no memory; a document
// item's data allows no move to other programs (document is set then).
HDATAOBJ ItemDataObject(HWND groupWindow, HWND itemWindow, bool cut, bool* document) {
    const ProgramItem* item = ItemOfWindow(itemWindow);
    if (!item)
        return nullptr;
    HDATAOBJ data = CreateDataObject(groupWindow, Remember(itemWindow, cut));
    if (!data)
        return nullptr;
    SetDataObjectData(data, ItemClipboardFormat(), ItemTransferText(*item));
    if (const std::optional<std::string> file = FileForOtherPrograms(*item, document))
        SetDataObjectFiles(data, {*file});
    if (cut)
        SetDataObjectEffect(data, DROPEFFECT_MOVE);
    return data;
}

// Takes the value of "key=value" when the key is one of the item's and the
// value could stand in a group file.
bool ReadField(ProgramItem* item, const std::string& key, const std::string& value) {
    if (value.size() >= static_cast<std::size_t>(MAX_PATH_TEXT) || !FitsGroupFile(value))
        return false;
    if (key == "szDesc") {
        SetItemDesc(item, value);
    } else if (key == "szFilespec") {
        item->szFilespec = MakeItemString(value);
    } else if (key == "szCmdArg") {
        item->szCmdArg = MakeItemString(value);
    } else if (key == "szWorkDir") {
        item->szWorkDir = MakeItemString(value);
    } else if (key == "szIconModule") {
        item->szIconModule = MakeItemString(value);
    } else if (key == "bRunMinimized" || key == "nIconIndex") {
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end || errno == ERANGE || n < SHRT_MIN || n > SHRT_MAX)
            return false;
        if (key == "bRunMinimized")
            item->bRunMinimized = n != 0 ? 1 : 0;
        else
            item->nIconIndex = static_cast<int>(n);
    }
    // Keys of a later version are left out.
    return true;
}

void RemoveTakenItem(HWND groupWindow, HWND itemWindow) {
    const int index = IndexOfItem(itemWindow);
    if (index < 0)
        return;
    const bool hadFocus = GetFocus() == itemWindow;
    RemoveItem(index);
    DestroyWindow(itemWindow);
    if (g.group.count > 0)
        RelayoutAndFocus(g.group.selection, hadFocus);
    else if (hadFocus)
        SetFocus(groupWindow);
    MarkChanged();
}

void PutOnClipboard(HWND groupWindow, bool cut) {
    HWND itemWindow = SelectedItem();
    if (!itemWindow) {
        Warn(groupWindow, Translate("ItemCommands", "No item selected"));
        return;
    }
    if (cut && !PasswordGranted(groupWindow, AUTH_DELETION))
        return;
    // A new version of the group file, taken while the password was asked
    // for, may have replaced the item.
    if (IndexOfItem(itemWindow) < 0)
        return;
    bool document = false;
    HDATAOBJ data = ItemDataObject(groupWindow, itemWindow, cut, &document);
    const bool placed = data && OleSetClipboard(data);
    DestroyDataObject(data);
    if (!placed)
        Warn(groupWindow, cut ? Translate("ItemTransfer", "Unable to cut the item\n\nThere is no clipboard to put it on.")
                              : Translate("ItemTransfer", "Unable to copy the item\n\nThere is no clipboard to put it on."));
}

}  // namespace

UINT ItemClipboardFormat() {
    static const UINT format = RegisterClipboardFormat(kItemFormat);
    return format;
}

std::string ItemTransferText(const ProgramItem& item) {
    std::string text = std::string(kHeader) + "\n";
    auto put = [&text](const char* key, const std::string& value) {
        if (!value.empty())
            text += std::string(key) + "=" + value + "\n";
    };
    put("szDesc", item.szDesc);
    put("szFilespec", ItemText(item.szFilespec));
    put("szCmdArg", ItemText(item.szCmdArg));
    put("szWorkDir", ItemText(item.szWorkDir));
    put("bRunMinimized", item.bRunMinimized ? "1" : "0");
    put("szIconModule", ItemText(item.szIconModule));
    put("nIconIndex", std::to_string(item.nIconIndex));
    return text;
}

// Whatever program started the drag wrote the text: every line is checked,
// and an item without a program is none, as in a group file.
HITEM ItemFromTransferText(const std::string& text) {
    if (text.rfind(std::string(kHeader) + "\n", 0) != 0)
        return nullptr;
    HITEM item = AllocateProgramItem();
    if (!item)
        return nullptr;
    std::size_t start = std::strlen(kHeader) + 1;
    bool good = true;
    while (good && start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t eq = line.find('=');
        if (line.empty() || eq == std::string::npos)
            continue;
        good = ReadField(item, line.substr(0, eq), line.substr(eq + 1));
    }
    if (!good || !item->szFilespec) {
        FreeProgramItem(item);
        return nullptr;
    }
    return item;
}

void DragItemOut(HWND groupWindow, HWND itemWindow) {
    if (IndexOfItem(itemWindow) < 0)
        return;
    bool document = false;
    HDATAOBJ data = ItemDataObject(groupWindow, itemWindow, false, &document);
    if (data) {
        // A file manager may copy or link a document, never move it away
        // from its item; another group moves even a document item itself.
        const DWORD allowed = document ? (DROPEFFECT_COPY | DROPEFFECT_LINK) : (DROPEFFECT_COPY | DROPEFFECT_MOVE);
        DWORD effect = DROPEFFECT_NONE;
        DoDragDrop(data, ItemOfWindow(itemWindow)->hIcon, allowed, &effect);
        DestroyDataObject(data);
    }
    // The item stays until the group that took it reports a move.
    if (IndexOfItem(itemWindow) >= 0) {
        ShowWindow(itemWindow, SW_SHOW);
        SetFocus(itemWindow);
    }
}

bool CarriesItem(HDROP drop) { return DragQueryFormat(drop, ItemClipboardFormat()) != FALSE; }

void TakeItem(HWND groupWindow, HDROP drop, int slot) {
    std::string text;
    if (!DragQueryData(drop, ItemClipboardFormat(), &text))
        return;
    const DWORD effect = DragQueryEffect(drop);
    HWND owner;
    std::uintptr_t cookie = 0;
    // Its own item moved back into this window changes its place only.
    if (effect == DROPEFFECT_MOVE && DragQueryOrigin(drop, &owner, &cookie) && owner == groupWindow) {
        const std::optional<Outgoing> own = TakeOutgoing(cookie);
        const int from = own ? IndexOfItem(own->item) : -1;
        if (from >= 0) {
            if (own->cut && OleIsCurrentClipboard(groupWindow, cookie))
                OleSetClipboard(nullptr);
            // As a move inside the window, which leaves `modified` alone.
            if (MoveItem(from, slot)) {
                PositionItems();
                g.itemsChangedUnsaved = true;
            }
            SetFocus(own->item);
            return;
        }
    }
    HITEM item = ItemFromTransferText(text);
    if (!item) {
        Warn(groupWindow, Translate("ItemTransfer", "Unable to take the item\n\nIts data is damaged, or it names no program."));
        return;
    }
    // The group it came from keeps it when this one refuses.
    if (CheckCapacity(groupWindow, 0) || !PasswordGranted(groupWindow, AUTH_CREATION)) {
        FreeProgramItem(item);
        return;
    }
    HWND window = CreateItemWindow(groupWindow, item);
    if (!window) {
        FreeProgramItem(item);
        Warn(groupWindow, Translate("ItemCommands", "Unable to create program item"));
        return;
    }
    int index = AppendItem(window);
    if (slot >= 0 && slot < index && MoveItem(index, slot))
        index = slot;
    RelayoutAndFocus(index, true);
    MarkChanged();
    if (effect == DROPEFFECT_MOVE)
        DragReportTaken(drop, DROPEFFECT_MOVE);
}

void OnItemTaken(HWND groupWindow, WPARAM effect, LPARAM cookie) {
    if (effect != DROPEFFECT_MOVE)
        return;
    const std::optional<Outgoing> taken = TakeOutgoing(static_cast<std::uintptr_t>(cookie));
    if (!taken || IndexOfItem(taken->item) < 0)
        return;
    // A cut asked for the password when it was made. A refusal now leaves
    // the item here as well as there.
    if (!taken->cut && !PasswordGranted(groupWindow, AUTH_DELETION))
        return;
    if (taken->cut && OleIsCurrentClipboard(groupWindow, static_cast<std::uintptr_t>(cookie)))
        OleSetClipboard(nullptr);
    RemoveTakenItem(groupWindow, taken->item);
}

void CutItemCommand(HWND groupWindow) { PutOnClipboard(groupWindow, true); }

void CopyItemCommand(HWND groupWindow) { PutOnClipboard(groupWindow, false); }

bool CanPaste() {
    return IsClipboardFormatAvailable(ItemClipboardFormat()) || IsClipboardFormatAvailable(CF_HDROP);
}

}  // namespace qorn
