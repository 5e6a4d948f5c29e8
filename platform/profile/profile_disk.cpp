#include "platform/profile/profile_disk.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>

namespace platform::profile {

namespace {

// Far above any group or settings file; a larger file is something else that
// happens to carry the name, and is left alone.
constexpr off_t kMaxProfileBytes = off_t{64} << 20;
// Each line held costs about a hundred bytes whatever its length, so a file
// of empty lines would cost a hundred times its size. A file of more lines
// than any group or settings file has is left alone as well.
constexpr std::size_t kMaxProfileLines = std::size_t{1} << 18;

std::size_t CountLines(const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    return lines;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

FileStamp StampFromStat(const struct stat& st) {
    FileStamp s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
    return s;
}

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A profile reached through a symbolic link is rewritten where the link
// points, so the link survives the rename.
std::string RealTarget(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    return FinalPath(path);
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The lock is taken on the file's directory: it leaves nothing behind in
// the user's folders, and unlike a lock on the file it holds across the
// rename that replaces the file. Writers of other files in the directory
// wait for each other; a commit is short.
class FileLock {
public:
    explicit FileLock(const std::string& directory) {
        fd_ = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        int rc;
        do {
            rc = flock(fd_, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        locked_ = rc == 0;
    }
    ~FileLock() {
        if (fd_ >= 0)
            close(fd_);  // releases the lock
    }
    bool opened() const { return fd_ >= 0; }
    bool locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

// Writes the text to a temporary file in the target's folder, syncs it and
// renames it over the target, which keeps its permissions. Under the lock no
// other writer uses the temporary name, so one left by a writer that died
// is simply replaced; without a lock (a file system that has none) each
// process takes its own.
bool ReplaceWithText(const std::string& target, const std::string& text, bool locked, bool exists) {
    std::string temp = DirectoryOf(target) + "/." + BaseNameOf(target) + ".tmp";
    if (!locked) {
        temp += '.';
        temp += std::to_string(getpid());
    }
    unlink(temp.c_str());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat old;
    if (exists && stat(target.c_str(), &old) == 0)
        fchmod(fd, old.st_mode & 07777);
    bool written = WriteAll(fd, text) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temp.c_str(), target.c_str()) != 0) {
        int error = errno;
        unlink(temp.c_str());
        errno = error;
        return false;
    }
    return true;
}

}  // namespace

bool operator==(const FileStamp& a, const FileStamp& b) {
    if (a.exists != b.exists)
        return false;
    if (!a.exists)
        return true;
    return a.dev == b.dev && a.ino == b.ino && a.size == b.size && SameTime(a.mtime, b.mtime) &&
           SameTime(a.ctime, b.ctime);
}

FileStamp StampOf(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return {};
    return StampFromStat(st);
}

std::string FinalPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path at = path;
    // realpath would stop at a link to a file not made yet, so the links at
    // the end are followed one by one; the kernel gives up after as many.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(at, error)); ++hops) {
        const fs::path target = fs::read_symlink(at, error);
        if (error)
            break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    const fs::path real = fs::weakly_canonical(at, error);
    return error ? at.lexically_normal().string() : real.string();
}

ReadStatus ReadWholeFile(const std::string& path, std::string* text, FileStamp* stamp) {
    text->clear();
    *stamp = {};
    // Without O_NONBLOCK the open of a FIFO would wait for a writer forever.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadStatus::kMissing;
        *stamp = StampOf(path);
        return ReadStatus::kUnreadable;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxProfileBytes) {
        close(fd);
        *stamp = StampOf(path);
        errno = EINVAL;
        return ReadStatus::kUnreadable;
    }
    *stamp = StampFromStat(st);
    text->resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    char more[4096];
    for (;;) {
        // Once the size fstat gave is read, a small buffer looks for what a
        // writer may have added since: growing the text on the guess would
        // copy all of it, twice its size at the peak.
        const bool full = got == text->size();
        if (full && text->size() >= static_cast<std::size_t>(kMaxProfileBytes))
            break;
        ssize_t n = full ? read(fd, more, sizeof more) : read(fd, text->data() + got, text->size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            close(fd);
            text->clear();
            return ReadStatus::kUnreadable;
        }
        if (n == 0)
            break;
        if (full)
            text->append(more, static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
    }
    text->resize(got);
    close(fd);
    if (CountLines(*text) > kMaxProfileLines) {
        text->clear();
        text->shrink_to_fit();
        errno = EINVAL;
        return ReadStatus::kUnreadable;
    }
    return ReadStatus::kOk;
}

bool IsWritableFile(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return errno == ENOENT;
    // A file without any write permission is read-only, also to the owner
    // and to root, who could write it anyway: the user made it so.
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return false;
    }
    if ((st.st_mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    return access(path.c_str(), W_OK) == 0;
}

bool PrepareDirectory(const std::string& path, bool create) {
    std::string dir = DirectoryOf(RealTarget(path));
    struct stat st;
    if (stat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT || !create)
            return false;
        // Created as the XDG directories are: private to the user.
        for (std::size_t at = 1; at != std::string::npos;) {
            at = dir.find('/', at + 1);
            std::string part = dir.substr(0, at);
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
        if (stat(dir.c_str(), &st) != 0)
            return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return access(dir.c_str(), W_OK | X_OK) == 0;
}

bool SyncDirectoryOf(const std::string& path) {
    int dfd = open(DirectoryOf(RealTarget(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return false;
    bool ok = fsync(dfd) == 0;
    close(dfd);
    return ok;
}

CommitResult CommitChanges(const std::string& path, const std::vector<IniChange>& changes, bool durable) {
    CommitResult result;
    const std::string target = RealTarget(path);
    FileLock lock(DirectoryOf(target));
    if (!lock.opened())
        return result;

    std::string text;
    ReadStatus status = ReadWholeFile(target, &text, &result.stamp);
    if (status == ReadStatus::kUnreadable)
        return result;
    result.before = result.stamp;
    result.document = status == ReadStatus::kOk ? IniDocument::Parse(text) : IniDocument();
    text.clear();
    text.shrink_to_fit();

    bool changed = false;
    for (const IniChange& c : changes)
        changed |= result.document.Apply(c);
    if (!changed) {
        result.ok = !durable || !result.stamp.exists || SyncDirectoryOf(target);
        return result;
    }
    // The rename would replace a read-only file as easily as any other.
    if (!IsWritableFile(target))
        return result;

    if (!ReplaceWithText(target, result.document.Serialize(), lock.locked(), result.stamp.exists))
        return result;
    if (durable)
        SyncDirectoryOf(target);
    result.stamp = StampOf(target);
    result.ok = true;
    return result;
}

bool CopyWholeFile(const std::string& from, const std::string& to) {
    std::string text;
    FileStamp stamp;
    switch (ReadWholeFile(from, &text, &stamp)) {
    case ReadStatus::kOk: break;
    case ReadStatus::kMissing: errno = ENOENT; return false;
    case ReadStatus::kUnreadable: return false;
    }
    const std::string target = RealTarget(to);
    FileLock lock(DirectoryOf(target));
    if (!lock.opened())
        return false;
    if (!IsWritableFile(target) || !ReplaceWithText(target, text, lock.locked(), StampOf(target).exists))
        return false;
    SyncDirectoryOf(target);
    return true;
}

}  // namespace platform::profile
