// The private-profile functions: INI files read and written key by key.
//
// A file named without a directory lies in the Windows directory,
// $XDG_CONFIG_HOME (default ~/.config); "/" and "\" both separate
// directories. Each process keeps the files it uses parsed in memory. Writes
// change that copy and are written to disk as one atomic rewrite: when control
// returns to the message loop, before a child process starts, at exit, and at
// once on the flush call (all three arguments null), which also makes the file
// durable. A rewrite locks the file's directory, reads the file again and
// applies only this process's changes, so another process's keys survive.
#pragma once

#include <optional>
#include <string>

#include "platform/windef.h"

namespace platform {

namespace profile {
struct FileStamp;
}

// Copies the key's value (or def when the key is missing) into buffer, cut to
// size - 1 bytes without splitting a UTF-8 character, and returns the bytes
// copied. A key present with an empty value gives "", not def. A null key
// lists the section's keys, a null section the file's sections, each name
// ended by a zero and the list by a second one.
int GetPrivateProfileString(const char* section, const char* key, const char* def, char* buffer, int size,
                            const char* file);
// The key's whole value, without a buffer's limit, or none when the key is
// missing: for values that go back to the file as they came. A zero byte
// ends it, as it ends GetPrivateProfileString's.
std::optional<std::string> ReadProfileValue(const char* section, const char* key, const char* file);
// The decimal number, with an optional sign, at the start of the value; 0 when
// the value does not begin with one; def when the key is missing.
UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);
// Creates or replaces the key, creating the file and the section as needed;
// of the directories only the Windows directory is created. A null value
// deletes the key, a null key the section; all three null flush the file.
// FALSE, with errno telling why, when the file cannot be written (a missing
// or unwritable directory, a file without write permission, a file that
// exists but cannot be read or is no regular file) or when a name or value
// would not survive as one line of the file (a line break, "=" in a key, "]"
// in a section name). A write that changes nothing succeeds on any file.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// Whether the file is there but cannot be a profile (a folder, a pipe, a
// device, a loop of symbolic links, a file that may not be read or is far
// too large): its reads give the defaults and its writes fail. errno tells
// why when true.
bool IsUnusablePrivateProfile(const char* file);

// The file as it is on the disk (this process's changes still pending are
// not in it) copied over `to`, or into a new file there, at once and
// durably; a crash leaves the old `to` or the new one. FALSE, with errno,
// when `from` cannot be read as a profile or `to` cannot be written.
bool CopyPrivateProfile(const char* from, const char* to);

// The flush call under its own name: true when the file is on disk and
// durable; errno tells why when false.
bool FlushPrivateProfile(const char* file);
// Whether the file went from version `from` to version `to` (as stamps tell
// them) through this process's own writes alone: a watcher of the file tells
// this process's rewrites from another's, and a write of this process that
// took in another's changes from one that did not. A commit that changes
// nothing leaves the file as the other program wrote it.
bool IsOwnPrivateProfileWrite(const char* file, const profile::FileStamp& from, const profile::FileStamp& to);
// Writes every file with pending changes. The message loop calls this before
// it waits, and ShellExecute before it starts a child. False when a file
// could not be written (its changes stay pending); errno tells why for the
// first such file.
bool FlushAllPrivateProfiles();

// While one lives, each file is checked for another program's rewrite once:
// the reads of a batch (a group's items, read one key at a time) see one
// version of the file, and each read costs no stat.
class ProfileReadBatch {
public:
    ProfileReadBatch();
    ~ProfileReadBatch();
    ProfileReadBatch(const ProfileReadBatch&) = delete;
    ProfileReadBatch& operator=(const ProfileReadBatch&) = delete;
};

// Where a profile file name leads: a bare name into the Windows directory,
// anything else as given (made absolute).
std::string ResolveProfilePath(const char* file);
// The one name of the file that a profile file name leads to: absolute, with
// "." and ".." and every symbolic link resolved, also a link to a file not
// made yet (a write creates the file where it points). Two names of one file
// give one text and two files two, whether the file exists yet or not. A
// hard link counts as a file of its own: the first rewrite parts the two.
std::string CanonicalProfilePath(const char* file);

}  // namespace platform
