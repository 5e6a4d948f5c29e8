/*
 * Makes, copies, frees and swaps the heap records behind item windows. Records come from one
 * allocator, which a test countdown can make fail, and go through one release function that also
 * destroys their icon and drag cursor. A window keeps its record's address in its extra bytes, so
 * replacing a record frees the old one before storing the new.
 */
#include "items/record/program_item.h"
#include "items/record/program_item_test_hooks.h"

#include <cstring>
#include <new>

#include "platform/gdi/gdi.h"
#include "platform/icons/icons.h"
#include "platform/text/translate.h"
#include "platform/text/utf8.h"
#include "platform/window/window.h"
#include "res/program_names.h"

namespace qorn {

using namespace platform;

namespace {

int g_failAfter = 0;

// Counts down to an injected allocation failure; 0 means never.
bool AllocationFails() {
    if (g_failAfter <= 0)
        return false;
    // With a count of 2, the first call leaves 1 and succeeds, the second reaches 0 and fails, and
    // later calls succeed again.
    return --g_failAfter == 0;
}

}  // namespace

void FailItemAllocationAfter(int n) { g_failAfter = n; }

ItemString MakeItemString(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    return text;
}

void SetItemDesc(ProgramItem* item, const std::string& text) {
    // Thirty characters of at most 4 bytes take 120 bytes, which leaves room for the terminator in
    // the 121-byte field.
    platform::text::CopyCut(platform::text::FirstChars(text, kDescChars), item->szDesc, sizeof item->szDesc);
}

HICON ExtractIconAt(const ItemString& module, int index) {
    if (!module)
        return nullptr;
    // An index the file does not hold falls back to its first icon. Asking
    // for the icon itself first spares the count, which would decode it
    // once more.
    HICON icon = index > 0 ? ExtractIcon(GetInstance(), module->c_str(), index) : nullptr;
    return icon ? icon : ExtractIcon(GetInstance(), module->c_str(), 0);
}

HICON ResolveItemIcon(const ItemString& iconModule, int iconIndex, const ItemString& filespec) {
    HICON icon = nullptr;
    if (iconModule)
        icon = ExtractIconAt(iconModule, iconIndex);
    if (!icon && filespec)
        icon = ExtractIconAt(filespec, 0);
    // Reached when neither the icon file nor the program yielded an icon.
    if (!icon)
        icon = ExtractIcon(GetInstance(), kProgramFileName, 1);
    return icon;
}

HITEM AllocateProgramItem() {
    if (AllocationFails())
        return nullptr;
    return new (std::nothrow) ProgramItem{};
}

HITEM NewProgramItem(HWND owner) {
    ProgramItem* item = AllocateProgramItem();
    if (!item)
        MessageBox(owner, Translate("ProgramItem", "Out of Memory"), kAppCaption, MB_ICONEXCLAMATION);
    return item;
}

HITEM CloneProgramItem(HWND itemWindow) {
    const ProgramItem* source = ItemOfWindow(itemWindow);
    if (!source)
        return nullptr;
    ProgramItem* copy = AllocateProgramItem();
    if (!copy)
        return nullptr;
    std::memcpy(copy->szDesc, source->szDesc, sizeof copy->szDesc);
    copy->szFilespec = source->szFilespec;
    copy->szCmdArg = source->szCmdArg;
    copy->szWorkDir = source->szWorkDir;
    copy->szIconModule = source->szIconModule;
    copy->bRunMinimized = source->bRunMinimized;
    copy->nIconIndex = source->nIconIndex;
    copy->fileTexts = source->fileTexts;
    // The icon is extracted anew because each record destroys its own; sharing the handle would
    // destroy it twice. Drag cursor and drag state keep their defaults.
    copy->hIcon = ResolveItemIcon(copy->szIconModule, copy->nIconIndex, copy->szFilespec);
    return copy;
}

void FreeProgramItem(HITEM item) {
    if (!item)
        return;
    if (item->hIcon)
        DestroyIcon(item->hIcon);
    if (item->hDragCursor)
        DestroyCursor(item->hDragCursor);
    delete item;
}

// Takes ownership of item, which must not be the record the window already holds, since that one
// is freed first. Null leaves the window without a record and with an empty caption.
void ReplaceItemRecord(HWND itemWindow, HITEM item) {
    FreeProgramItem(ItemOfWindow(itemWindow));
    SetWindowLongPtr(itemWindow, 0, reinterpret_cast<std::intptr_t>(item));
    SetWindowText(itemWindow, item ? item->szDesc : "");
    InvalidateRect(itemWindow, nullptr, TRUE);
}

HITEM ItemOfWindow(HWND itemWindow) {
    return reinterpret_cast<HITEM>(GetWindowLongPtr(itemWindow, 0));
}

}  // namespace qorn
