// The group file: the items in display order, each in its own section, read
// and written key by key through the profile functions.
#pragma once

#include <string>

#include "items/record/program_item.h"

namespace qorn {

bool LoadGroupItems(HWND groupWindow);
HWND LoadItemAt(HWND groupWindow, int position);
// descBuffer holds sizeof ProgramItem::szDesc bytes; it receives the caption.
HITEM ReadItemSection(const char* section, char* descBuffer);
// Reads the key whole and expands it into out; written, when given,
// receives the text as the file holds it. Returns the bytes read before the
// expansion, 0 when the key is missing or empty.
int ReadExpandedKey(const char* section, const char* key, std::string* out, std::string* written = nullptr);
// A text of the group file with its variable expanded: a leading "%NAME%"
// (or "%NAME" to the end) whose variable is set.
std::string ExpandItemText(const std::string& text);
// Whether every write and the flush that makes them durable succeeded;
// errno tells why when not.
bool SaveGroupItems();
bool WriteItemSection(HWND itemWindow, int position);
// The group's own description from section Group, read whole and cut to the
// description's length; defaultDesc when the key is missing. While the
// record keeps it, SaveGroupDescription writes back the file's own text.
void ReadGroupDesc(ProgramItem* group, const char* defaultDesc);
// The group's icon module from section Group, read whole; none when empty.
ItemString ReadGroupIconModule();
// The group's own description and icon in section Group, where start-up
// reads them, flushed at once; false (errno set) when they did not all reach
// the disk.
bool SaveGroupDescription(const ProgramItem& group);
// When another program changed the group file while the window held
// changes of its own, neither version is lost: one stays in the file, the
// other goes into a copy beside it, a group file that opens as a group of
// its own. The copy's name is the file's, cut to leave room within the
// group name's 8 characters for "~1" to "~99", the first not yet taken;
// "" when all are.
inline constexpr int kMaxKeptCopies = 99;
std::string FreeKeptCopyPath();
// The group as the window holds it (description, icon, protection and
// items) into a new group file at path; false (errno set) when it did not
// all reach the disk.
bool SaveGroupCopy(const std::string& path);
// "Unable to save the group ... in ...: why." for the errno a save left.
std::string UnsavedGroupMessage(int error);
// Why a file could not be written, for the errno its write left, in words
// that follow "Unable to save ... in FILE: ".
const char* WriteFailureReason(int error);
// False (errno set) when the values did not all reach the disk.
bool SeedGroupFile(const std::string& otherGroupFile, const ProgramItem& item);

// A group file is made of lines: a value with a line break in it cannot be
// kept, and its write would fail at the next save. Names of files that
// have one are refused where they come in, with this reason.
bool FitsGroupFile(const std::string& text);
const char* LineBreakReason();

}  // namespace qorn
