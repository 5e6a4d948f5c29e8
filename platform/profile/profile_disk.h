// The disk side of the profile files: reading a file with the identity it was
// read at, and committing a list of changes to it safely against crashes and
// against other processes writing the same file.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/profile/ini_document.h"

namespace platform::profile {

// What a file was when it was last read: a rename, a rewrite or a deletion
// by anyone changes it.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
    friend bool operator==(const FileStamp& a, const FileStamp& b);
};

FileStamp StampOf(const std::string& path);

// Where the file at the absolute `path` really lies: "." and ".." and every
// symbolic link on the way resolved, the link at the end too when the file
// it names does not exist yet (a write creates it there). A path that leads
// nowhere is only tidied, so two starts of a new file still agree on it.
std::string FinalPath(const std::string& path);

enum class ReadStatus { kOk, kMissing, kUnreadable };

// kUnreadable covers a file that exists but cannot be opened, is not a
// regular file, or is too large or has too many lines to be a profile: the
// program then reads defaults and must not replace it.
ReadStatus ReadWholeFile(const std::string& path, std::string* text, FileStamp* stamp);

// Checks that a file can be created in the file's directory; `create` makes
// the directory first when it is missing. errno tells why when false.
bool PrepareDirectory(const std::string& path, bool create);

// Whether the file may be replaced: it is missing, or a regular file that
// has a write permission and that this process may write. errno tells why
// when false.
bool IsWritableFile(const std::string& path);

struct CommitResult {
    bool ok = false;
    IniDocument document;  // the file as it now is on disk
    FileStamp stamp;
    FileStamp before;  // the file as found under the lock, before the changes
};

// Under an exclusive lock on the file's directory: reads the file again,
// applies the changes, and when that changes the text writes it to a
// temporary file in the same directory, syncs it and renames it over the
// file; a file that is not writable is left as it is. `durable` also syncs the directory, so the rename survives a power cut.
CommitResult CommitChanges(const std::string& path, const std::vector<IniChange>& changes, bool durable);

// The bytes of `from` (a regular file, read as a profile is) in place of
// `to`'s, written as a commit writes: a crash leaves the old `to` or the
// new one. errno tells why when false.
bool CopyWholeFile(const std::string& from, const std::string& to);

// Syncs the directory that holds path.
bool SyncDirectoryOf(const std::string& path);

}  // namespace platform::profile
