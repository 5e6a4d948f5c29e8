#include "storage/group_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "items/window/item_window.h"
#include "platform/icons/icons.h"
#include "platform/profile/profile.h"
#include "platform/shell/shell.h"
#include "platform/text/translate.h"
#include "platform/text/utf8.h"
#include "platform/window/window.h"
#include "shell/state/group_state.h"
#include "shell/state/item_table.h"
#include "storage/settings.h"

namespace qorn {

using namespace platform;

namespace {

constexpr const char* kGroupSection = "Group";
// Position keys and their values ("Item%d") are short; the width stays.
constexpr int kPositionWidth = 31;

const char* GroupFile() { return g.groupFilePath.c_str(); }

// The id in a section name "Item%d": the text must begin with "Item" in
// this capitalisation, and the number may have blanks and a sign before it,
// as a scan would take it. Ids are signed 16-bit; a number outside that range
// names no item window, and wrapping it would save the item into the section
// of another id.
bool ScanItemId(const char* section, int* id) {
    if (std::strncmp(section, "Item", 4) != 0)
        return false;
    const char* digits = section + 4;
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(digits, &end, 10);
    if (end == digits || errno == ERANGE || n < SHRT_MIN || n > SHRT_MAX)
        return false;
    *id = static_cast<int>(n);
    return true;
}

// The highest position key present in section Group, -1 for none. Only keys
// in the form "%d" writes count: another spelling is never read as one.
int LastPositionKey() {
    std::vector<char> names(4096);
    for (;;) {
        int n = GetPrivateProfileString(kGroupSection, nullptr, "", names.data(),
                                        static_cast<int>(names.size()), GroupFile());
        if (n < static_cast<int>(names.size()) - 2)
            break;
        names.resize(names.size() * 2);
    }
    int last = -1;
    for (const char* key = names.data(); *key; key += std::strlen(key) + 1) {
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(key, &end, 10);
        if (*end || errno == ERANGE || n < 0 || n > INT_MAX || std::to_string(n) != key)
            continue;
        if (n > last)
            last = static_cast<int>(n);
    }
    return last;
}

void ReadPositionValue(int position, char* buffer) {
    char key[16];
    std::snprintf(key, sizeof key, "%d", position);
    GetPrivateProfileString(kGroupSection, key, "", buffer, kPositionWidth, GroupFile());
}

void ReportFailedPosition(HWND groupWindow, int position) {
    std::snprintf(g_textBuffer, kTextBufferSize, Translate("GroupFile", "Unable to create program item #%d"), position);
    MessageBox(groupWindow, g_textBuffer, kAppCaption, MB_ICONEXCLAMATION);
}

// Positions past the last position key of the file have no key and can hold
// no item. One message tells them all, so that a damaged nItem does not
// bury the user under a box per position.
void ReportMissingPositions(HWND groupWindow, int first, int last) {
    if (first == last) {
        ReportFailedPosition(groupWindow, first);
        return;
    }
    std::snprintf(g_textBuffer, kTextBufferSize, Translate("GroupFile", "Unable to create program items #%d to #%d"), first, last);
    MessageBox(groupWindow, g_textBuffer, kAppCaption, MB_ICONEXCLAMATION);
}

// The table is full: the positions left are kept as they are written, so the
// save puts them back after the shown items, and their ids count as used, so
// that a new item never takes over one of their sections. The count told
// is of the positions that name a section, shown, failed or kept.
void KeepUnloadedPositions(HWND groupWindow, int first, int end) {
    char value[kPositionWidth];
    for (int position = first; position < end; ++position) {
        ReadPositionValue(position, value);
        if (!value[0])
            continue;
        g.unloadedPositions.emplace_back(value);
        int id = 0;
        if (ScanItemId(value, &id) && id > g.lastItemId)
            g.lastItemId = id;
    }
    if (g.unloadedPositions.empty())
        return;
    std::snprintf(g_textBuffer, kTextBufferSize,
                  Translate("GroupFile",
                            "This group lists %d items; only the first %d are shown. The others stay in the group file."),
                  first + static_cast<int>(g.unloadedPositions.size()), kMaxItems);
    MessageBox(groupWindow, g_textBuffer, kAppCaption, MB_ICONEXCLAMATION);
}

// Every write of a save counts; the errno of the first that failed is kept
// for the caller's message.
class SaveOutcome {
public:
    void Note(BOOL written) {
        if (!written && ok_) {
            ok_ = false;
            error_ = errno;
        }
    }
    bool Finish() const {
        if (!ok_)
            errno = error_;
        return ok_;
    }

private:
    bool ok_ = true;
    int error_ = 0;
};

void RememberFileText(ProgramItem* item, const char* key, const std::string& written, const std::string& taken) {
    if (written != taken)
        item->fileTexts[key] = FileText{written, taken};
    else
        item->fileTexts.erase(key);
}

// Reads the key whole into the field, expanded; false when the file has no
// text for it.
bool ReadTextKey(ProgramItem* item, const char* section, const char* key, ItemString* field) {
    std::string value, written;
    if (ReadExpandedKey(section, key, &value, &written) == 0)
        return false;
    *field = MakeItemString(value);
    RememberFileText(item, key, written, value);
    return true;
}

// What the field goes back to the file as: the file's own text while the
// field still holds what the record took from it.
const char* TextToWrite(const ProgramItem& item, const char* key, const char* text) {
    auto it = item.fileTexts.find(std::string_view(key));
    if (it != item.fileTexts.end() && it->second.taken == text)
        return it->second.written.c_str();
    return text;
}

// The writes go to the group file, or to a copy of the group beside it.
// An empty text is written as no value, which deletes the key.
BOOL WriteText(const char* file, const char* section, const char* key, const char* text) {
    return WritePrivateProfileString(section, key, text && *text ? text : nullptr, file);
}

BOOL WriteItemText(const char* file, const char* section, const char* key, const ProgramItem& item,
                   const ItemString& text) {
    return WriteText(file, section, key, TextToWrite(item, key, ItemText(text)));
}

BOOL WriteDesc(const char* file, const char* section, const ProgramItem& item) {
    return WriteText(file, section, "szDesc", TextToWrite(item, "szDesc", item.szDesc));
}

// An item's icon, or the group's own: the module, the key removed when there
// is none, and the index, removed when negative.
void NoteIconKeys(SaveOutcome* outcome, const char* file, const char* section, const ProgramItem& item) {
    outcome->Note(WriteItemText(file, section, "szIconModule", item, item.szIconModule));
    char index[16];
    std::snprintf(index, sizeof index, "%d", item.nIconIndex);
    outcome->Note(WriteText(file, section, "nIconIndex", item.nIconIndex >= 0 ? index : nullptr));
}

bool WriteItemSectionTo(const char* file, HWND itemWindow, int position) {
    SaveOutcome outcome;
    char section[32];
    char key[16];
    std::snprintf(section, sizeof section, "Item%d", GetDlgCtrlID(itemWindow));
    std::snprintf(key, sizeof key, "%d", position);
    outcome.Note(WritePrivateProfileString(kGroupSection, key, section, file));

    const ProgramItem* item = ItemOfWindow(itemWindow);
    if (!item)
        return outcome.Finish();
    outcome.Note(WriteDesc(file, section, *item));
    outcome.Note(WriteItemText(file, section, "szFilespec", *item, item->szFilespec));
    outcome.Note(WriteItemText(file, section, "szCmdArg", *item, item->szCmdArg));
    outcome.Note(WriteItemText(file, section, "szWorkDir", *item, item->szWorkDir));
    outcome.Note(WritePrivateProfileString(section, "bRunMinimized", item->bRunMinimized ? "1" : "0", file));
    NoteIconKeys(&outcome, file, section, *item);
    return outcome.Finish();
}

}  // namespace

const char* WriteFailureReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return Translate("GroupFile", "the file or its folder is read-only");
    case EROFS: return Translate("GroupFile", "the disk is read-only");
    case ENOENT:
    case ENOTDIR: return Translate("GroupFile", "its folder does not exist");
    case ENOSPC:
    case EDQUOT: return Translate("GroupFile", "the disk is full");
    case EINVAL:
        return Translate("GroupFile",
                         "it is not a group file that can be written (a folder, a pipe or a device, or far too large)");
    case EILSEQ:
        return Translate("GroupFile", "a name or a value holds a line break or a bracket, which a group file cannot keep");
    case ELOOP: return Translate("GroupFile", "its symbolic links lead round in a loop");
    default: return std::strerror(error);
    }
}

namespace {

// The files the first items' icons come from, in the order of the grid:
// their pictures are decoded together, those the window shows first first.
std::vector<std::string> ItemIconFiles(int count) {
    std::vector<std::string> files;
    char section[kPositionWidth];
    std::string value;
    for (int position = 0; position < count; ++position) {
        ReadPositionValue(position, section);
        if (!section[0])
            continue;
        for (const char* key : {"szIconModule", "szFilespec"})
            if (ReadExpandedKey(section, key, &value, nullptr) > 0)
                files.push_back(value);
    }
    return files;
}

}  // namespace

bool LoadGroupItems(HWND groupWindow) {
    ClearItems();
    g.unloadedPositions.clear();
    // The items come from one version of the file, read once.
    ProfileReadBatch batch;
    int nItem = static_cast<int>(GetPrivateProfileInt(kGroupSection, "nItem", 0, GroupFile()));
    if (nItem <= 0)
        return false;
    const int end = std::min(nItem, LastPositionKey() + 1);
    const IconPreparation icons(ItemIconFiles(std::min(end, kMaxItems)));
    for (int position = 0; position < nItem; ++position) {
        // A close while a message of the load was up ends the load.
        if (!IsWindow(groupWindow))
            return false;
        if (g.group.count >= kMaxItems) {
            KeepUnloadedPositions(groupWindow, position, end);
            break;
        }
        if (position >= end) {
            ReportMissingPositions(groupWindow, position, nItem - 1);
            break;
        }
        HWND item = LoadItemAt(groupWindow, position);
        if (item)
            AppendItem(item);
        else
            ReportFailedPosition(groupWindow, position);
    }
    return g.group.count > 0;
}

HWND LoadItemAt(HWND groupWindow, int position) {
    char section[kPositionWidth];
    ReadPositionValue(position, section);
    int id = 0;
    if (!section[0] || !ScanItemId(section, &id))
        return HWND();
    char desc[sizeof ProgramItem::szDesc];
    // The section is read under its name as written (Item04 stays Item04);
    // the save writes it under the id's own spelling.
    HITEM item = ReadItemSection(section, desc);
    if (!item)
        return HWND();
    HWND window = CreateItemWindow(groupWindow, item, id);
    if (!window)
        FreeProgramItem(item);
    return window;
}

HITEM ReadItemSection(const char* section, char* descBuffer) {
    // No message here: the caller reports the whole position as failed.
    HITEM item = AllocateProgramItem();
    if (!item)
        return nullptr;
    if (!ReadTextKey(item, section, "szFilespec", &item->szFilespec)) {
        FreeProgramItem(item);
        return nullptr;
    }
    ReadTextKey(item, section, "szCmdArg", &item->szCmdArg);

    const std::string desc = ReadProfileValue(section, "szDesc", GroupFile()).value_or(std::string());
    // A missing description is made here by the rule of files, which the
    // item window's own rule for new items (CreateItemWindow) leaves alone.
    SetItemDesc(item, !desc.empty() ? desc : DefaultCaption(ItemText(item->szFilespec), CaptionRule::kFileItem));
    if (!desc.empty())
        RememberFileText(item, "szDesc", desc, item->szDesc);
    std::memcpy(descBuffer, item->szDesc, sizeof item->szDesc);

    ReadTextKey(item, section, "szWorkDir", &item->szWorkDir);
    item->bRunMinimized = static_cast<int>(GetPrivateProfileInt(section, "bRunMinimized", 0, GroupFile()));
    ReadTextKey(item, section, "szIconModule", &item->szIconModule);
    item->nIconIndex = static_cast<int>(GetPrivateProfileInt(section, "nIconIndex", 0, GroupFile()));
    item->hIcon = ResolveItemIcon(item->szIconModule, item->nIconIndex, item->szFilespec);
    return item;
}

// Only a text that begins with "%" names a variable. Anywhere else a "%" is
// taken as part of the text (a URL escape, a date format in the arguments),
// and the text stays as written; so does a text whose variable is not set,
// "%" and all, as the Windows command interpreter leaves it. The value is
// substituted as text only.
std::string ExpandItemText(const std::string& text) {
    if (text.empty() || text[0] != '%')
        return text;
    std::size_t nameStart = text.find_first_not_of('%');
    if (nameStart == std::string::npos)
        return text;
    std::size_t nameEnd = text.find('%', nameStart);
    std::string name = text.substr(nameStart, nameEnd == std::string::npos ? std::string::npos : nameEnd - nameStart);
    std::optional<std::string> value = GetEnvironmentVariable(name.c_str());
    if (!value)
        return text;
    return *value + (nameEnd == std::string::npos ? std::string() : text.substr(nameEnd + 1));
}

int ReadExpandedKey(const char* section, const char* key, std::string* out, std::string* written) {
    std::string text = ReadProfileValue(section, key, GroupFile()).value_or(std::string());
    *out = ExpandItemText(text);
    const int count = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    if (written)
        *written = std::move(text);
    return count;
}

bool SaveGroupItems() {
    // The profile makes no folders but its own; the group home is ours.
    EnsureGroupHome();
    SaveOutcome outcome;
    const int total = g.group.count + static_cast<int>(g.unloadedPositions.size());
    char number[16];
    std::snprintf(number, sizeof number, "%d", total);
    outcome.Note(WritePrivateProfileString(kGroupSection, "nItem", number, GroupFile()));
    for (int position = 0; position < g.group.count; ++position)
        outcome.Note(WriteItemSection(g.items[position], position));
    int position = g.group.count;
    for (const std::string& section : g.unloadedPositions) {
        std::snprintf(number, sizeof number, "%d", position++);
        outcome.Note(WritePrivateProfileString(kGroupSection, number, section.c_str(), GroupFile()));
    }
    outcome.Note(WritePrivateProfileString(nullptr, nullptr, nullptr, GroupFile()));
    const bool saved = outcome.Finish();
    if (saved)
        g.itemsChangedUnsaved = false;
    return saved;
}

bool WriteItemSection(HWND itemWindow, int position) { return WriteItemSectionTo(GroupFile(), itemWindow, position); }

// Empty values are written as they are here: the new group's process reads
// them as the group having no description or icon of its own yet.
bool SeedGroupFile(const std::string& otherGroupFile, const ProgramItem& item) {
    EnsureGroupHome();
    const char* file = otherGroupFile.c_str();
    SaveOutcome outcome;
    char probe[kDescChars + 1];
    if (GetPrivateProfileString(kGroupSection, "szDesc", "", probe, sizeof probe, file) == 0)
        outcome.Note(WritePrivateProfileString(kGroupSection, "szDesc", item.szDesc, file));
    if (GetPrivateProfileString(kGroupSection, "szIconModule", "", probe, sizeof probe, file) == 0) {
        outcome.Note(WritePrivateProfileString(kGroupSection, "szIconModule", ItemText(item.szIconModule), file));
        char index[16] = "";
        if (item.nIconIndex >= 0)
            std::snprintf(index, sizeof index, "%d", item.nIconIndex);
        outcome.Note(WritePrivateProfileString(kGroupSection, "nIconIndex", index, file));
    }
    // The flush tells whether the values reached the disk, which the start
    // of the new group's process would not.
    outcome.Note(WritePrivateProfileString(nullptr, nullptr, nullptr, file));
    return outcome.Finish();
}

void ReadGroupDesc(ProgramItem* group, const char* defaultDesc) {
    const std::string desc = ReadProfileValue(kGroupSection, "szDesc", GroupFile()).value_or(defaultDesc);
    SetItemDesc(group, desc);
    RememberFileText(group, "szDesc", desc, group->szDesc);
}

ItemString ReadGroupIconModule() {
    return MakeItemString(ReadProfileValue(kGroupSection, "szIconModule", GroupFile()).value_or(std::string()));
}

bool SaveGroupDescription(const ProgramItem& group) {
    EnsureGroupHome();
    SaveOutcome outcome;
    outcome.Note(WriteDesc(GroupFile(), kGroupSection, group));
    NoteIconKeys(&outcome, GroupFile(), kGroupSection, group);
    outcome.Note(WritePrivateProfileString(nullptr, nullptr, nullptr, GroupFile()));
    return outcome.Finish();
}

// The positions kept past the 64 items shown name sections of the group
// file, which the copy does not have: the copy holds what the window shows.
bool SaveGroupCopy(const std::string& path) {
    const char* file = path.c_str();
    SaveOutcome outcome;
    outcome.Note(WriteDesc(file, kGroupSection, g.group.groupItem));
    NoteIconKeys(&outcome, file, kGroupSection, g.group.groupItem);
    outcome.Note(WriteGroupProtection(file));
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(g.group.count));
    outcome.Note(WritePrivateProfileString(kGroupSection, "nItem", number, file));
    for (int position = 0; position < g.group.count; ++position)
        outcome.Note(WriteItemSectionTo(file, g.items[position], position));
    outcome.Note(WritePrivateProfileString(nullptr, nullptr, nullptr, file));
    return outcome.Finish();
}

std::string FreeKeptCopyPath() {
    const std::string path = ResolveProfilePath(g.groupFilePath.c_str());
    const std::size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash + 1);
    std::string name = path.substr(slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        const std::string mark = "~" + std::to_string(n);
        const std::string copy = folder +
                                 std::string(text::FirstChars(name, kGroupNameChars - mark.size())) + mark + ".qrn";
        if (GetFileAttributes(copy.c_str()) == INVALID_FILE_ATTRIBUTES)
            return copy;
    }
    return std::string();
}

bool FitsGroupFile(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

const char* LineBreakReason() {
    return Translate("GroupFile", "Its name has a line break, which a group file cannot keep.");
}

std::string UnsavedGroupMessage(int error) {
    // The path as the file system took it: a relative one from the command
    // line says little in a box.
    const std::string path = ResolveProfilePath(g.groupFilePath.c_str());
    return text::FormatText(Translate("GroupFile", "Unable to save the group %s in %s: %s."),
                            {g.group.groupName, path, WriteFailureReason(error)});
}

}  // namespace qorn
