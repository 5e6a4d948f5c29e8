// What tells one version of a file from the next without reading it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>

#include <QString>

namespace platform::detail {

// A rewrite in place changes the size or the times; a replacement (a new
// file renamed over the old) changes the inode; chmod changes the mode and
// the change time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    mode_t mode = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a path names, following symbolic links; none when
// there is no such file.
std::optional<FileStamp> StampOf(const QString& path);

// File times advance in coarse ticks, so a file written in the last moments
// can be written again without its stamp changing. What was learnt from such
// a file must be checked against its bytes until the stamp has aged.
bool StampMayHideChanges(const FileStamp& stamp);

}  // namespace platform::detail
