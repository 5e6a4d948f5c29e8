#include "platform/icons/file_stamp.h"

#include <time.h>

#include <algorithm>

#include <QFile>

namespace platform::detail {
namespace {

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// Longer than any file system's tick (FAT's is two seconds).
constexpr std::int64_t kSettleNs = 3'000'000'000;

}  // namespace

std::optional<FileStamp> StampOf(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mode, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

bool StampMayHideChanges(const FileStamp& stamp) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t latest = std::max(stamp.modifiedNs, stamp.changedNs);
    // A time ahead of the clock (a file from another machine, a clock set
    // back) settles only once the clock has passed it.
    return latest > Nanoseconds(now) - kSettleNs;
}

}  // namespace platform::detail
