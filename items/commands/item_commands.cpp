#include "items/commands/item_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/authenticate_dialog.h"
#include "dialogs/item_properties_dialog.h"
#include "items/window/item_window.h"
#include "items/record/program_item.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/window/window.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "storage/group_file.h"

namespace qorn {

using namespace platform;

namespace {

void Warn(HWND groupWindow, const std::string& text) {
    MessageBox(groupWindow, text.c_str(), kAppCaption, MB_ICONEXCLAMATION);
}

// `format` says what was refused, with the item's caption for its %s.
void WarnReloaded(HWND groupWindow, const char* format, const char* caption) {
    Warn(groupWindow, text::FormatText(format, {caption}) + "\n\n" +
                          Translate("ItemCommands", "Another program changed the group file meanwhile; the window "
                                                    "now shows its version."));
}

// One dropped file as an item: a document shows the first icon of the
// program that opens it. A file that cannot be one is noted in skipped
// with why. False when the drop must stop (no memory).
bool AddDroppedFile(HWND groupWindow, HDROP drop, UINT index, std::vector<std::string>* skipped) {
    UINT length = DragQueryFile(drop, index, nullptr, 0);
    std::string name(length, '\0');
    DragQueryFile(drop, index, name.data(), length + 1);
    // A name longer than the platform allows would be cut into the name of
    // another file; a file: URL of another computer is no local path.
    const char* refusal = name.empty() || name[0] != '/'
                              ? Translate("ItemCommands", "It is not a file on this computer.")
                          : length >= static_cast<UINT>(MAX_PATH_TEXT)
                              ? Translate("ItemCommands", "Its name is longer than this system allows.")
                          : !FitsGroupFile(name) ? LineBreakReason()
                                                 : nullptr;
    if (refusal) {
        skipped->push_back(text::FormatText(Translate("ItemCommands", "Unable to create item \"%s\"\n\n%s"),
                                            {name, refusal}));
        return true;
    }
    char program[MAX_PATH_TEXT];
    ShellResult found = FindExecutable(name.c_str(), "", program);
    if (found <= 32) {
        skipped->push_back(NoAssociationMessage(name, found));
        return true;
    }
    HITEM item = NewProgramItem(groupWindow);
    if (!item)
        return false;
    item->szFilespec = MakeItemString(name);
    if (name != program)
        item->szIconModule = MakeItemString(program);
    HWND window = CreateItemWindow(groupWindow, item);
    if (!window) {
        FreeProgramItem(item);
        skipped->push_back(text::FormatText(Translate("ItemCommands", "Unable to create item \"%s\""), {name}));
        return true;
    }
    AppendItem(window);
    return true;
}

// One file is told as it is; more are told in one box, each on a line of
// its own, so that a drop of many files does not bury the user under a box
// for each.
void ReportSkippedFiles(HWND groupWindow, const std::vector<std::string>& skipped) {
    if (skipped.size() == 1) {
        Warn(groupWindow, skipped.front());
        return;
    }
    if (skipped.empty())
        return;
    constexpr std::size_t kShown = 10;
    std::string text = text::FormatText(Translate("ItemCommands", "%s of the dropped files did not become items:"),
                                        {std::to_string(skipped.size())}) +
                       "\n";
    for (std::size_t i = 0; i < skipped.size() && i < kShown; ++i) {
        std::string line = skipped[i];
        const std::size_t gap = line.find("\n\n");
        if (gap != std::string::npos)
            line.replace(gap, 2, ": ");
        text += "\n" + line;
    }
    if (skipped.size() > kShown)
        text += "\n\n" + text::FormatText(Translate("ItemCommands", "... and %s more."),
                                          {std::to_string(skipped.size() - kShown)});
    Warn(groupWindow, text);
}

}  // namespace

void NewItemCommand(HWND groupWindow) {
    if (CheckCapacity(groupWindow, 0) || !PasswordGranted(groupWindow, AUTH_CREATION))
        return;
    HITEM item = NewProgramItem(groupWindow);
    if (!item)
        return;
    // A new version of the group file, taken while the dialog was up, may
    // have filled the table.
    if (!EditItemProperties(groupWindow, item) || CheckCapacity(groupWindow, 0)) {
        FreeProgramItem(item);
        return;
    }
    HWND window = CreateItemWindow(groupWindow, item);
    if (!window) {
        FreeProgramItem(item);
        Warn(groupWindow, Translate("ItemCommands", "Unable to create program item"));
        return;
    }
    RelayoutAndFocus(AppendItem(window), true);
    g.group.modified = 1;
}

// The confirmation comes before the password: nobody types a password for
// a deletion they did not mean.
void DeleteItemCommand(HWND groupWindow) {
    HWND window = SelectedItem();
    if (!window)
        return;
    char caption[sizeof ProgramItem::szDesc];
    GetWindowText(window, caption, sizeof caption);
    std::string question = text::FormatText(Translate("ItemCommands", "Delete item \"%s\" ?"), {caption});
    if (MessageBox(groupWindow, question.c_str(), kAppCaption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    if (!PasswordGranted(groupWindow, AUTH_DELETION))
        return;
    const int index = IndexOfItem(window);
    if (index < 0) {
        WarnReloaded(groupWindow, Translate("ItemCommands", "Unable to delete item \"%s\""), caption);
        return;
    }
    RemoveItem(index);
    DestroyWindow(window);
    if (g.group.count > 0)
        RelayoutAndFocus(g.group.selection, true);
    else
        SetFocus(groupWindow);  // the keys (Ins) still reach the group
    g.group.modified = 1;
}

void PropertiesCommand(HWND groupWindow) {
    HWND window = SelectedItem();
    if (!window) {
        Warn(groupWindow, Translate("ItemCommands", "No item selected"));
        return;
    }
    char caption[sizeof ProgramItem::szDesc];
    GetWindowText(window, caption, sizeof caption);
    if (!PasswordGranted(groupWindow, AUTH_PROPERTY))
        return;
    if (IndexOfItem(window) < 0) {
        WarnReloaded(groupWindow, Translate("ItemCommands", "Unable to change item \"%s\""), caption);
        return;
    }
    HITEM copy = CloneProgramItem(window);
    if (!copy) {
        Warn(groupWindow, Translate("ItemCommands", "Out of Memory"));
        return;
    }
    if (!EditItemProperties(groupWindow, copy)) {
        FreeProgramItem(copy);
        return;
    }
    if (IndexOfItem(window) < 0) {
        WarnReloaded(groupWindow, Translate("ItemCommands", "Unable to change item \"%s\""), caption);
        FreeProgramItem(copy);
        return;
    }
    ReplaceItemRecord(window, copy);
    g.group.modified = 1;
}

// The new items are saved with the group, when its window closes or before
// a start that follows another change; the drop itself marks nothing.
void AddDroppedFiles(HWND groupWindow, HDROP drop) {
    const UINT files = DragQueryFile(drop, 0xFFFF, nullptr, 0);
    // The capacity check refuses when the items and the number given reach
    // 64, which leaves room for one more: the files less one fill the group
    // to 64 at most.
    if (files == 0 || CheckCapacity(groupWindow, static_cast<int>(files) - 1) ||
        !PasswordGranted(groupWindow, AUTH_CREATION))
        return;
    const int before = g.group.count;
    std::vector<std::string> skipped;
    for (UINT i = 0; i < files && AddDroppedFile(groupWindow, drop, i, &skipped); ++i) {
    }
    if (g.group.count != before)
        g.itemsChangedUnsaved = true;
    RelayoutAndFocus(g.group.count - 1, false);
    ReportSkippedFiles(groupWindow, skipped);
}

}  // namespace qorn
