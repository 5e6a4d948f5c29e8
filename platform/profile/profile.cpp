#include "platform/profile/profile.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/profile/ini_document.h"
#include "platform/profile/profile_disk.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

using profile::CommitChanges;
using profile::FileStamp;
using profile::IniChange;
using profile::IniDocument;
using profile::ReadStatus;
using text::CopyCut;

struct CachedFile {
    bool loaded = false;
    bool readable = true;        // false: exists but cannot be read; never replaced
    int readError = 0;           // errno of the failed read while not readable
    IniDocument document;        // the file as last read, with `pending` applied
    FileStamp stamp;             // the file as last read or written
    // The versions of the file through this process's writes since another
    // program last wrote it: the first is the other's, each later one holds
    // only this process's changes over it.
    std::vector<FileStamp> ownVersions;
    std::vector<IniChange> pending;
    bool directoryChecked = false;  // checked once per batch of writes
    bool retryBlocked = false;      // a failed commit waits for a new write or a flush
    int commitError = 0;            // errno of that failed commit
    bool needsDirectorySync = false;
};

struct ProfileCache {
    std::mutex mutex;
    std::unordered_map<std::string, CachedFile> files;
    bool flushQueued = false;
    int batches = 0;                            // read batches open
    std::unordered_set<std::string> checked;    // files checked in them

    // Changes still pending at exit (a process that ends right after its
    // last write, before the loop runs again) are written now.
    ~ProfileCache() {
        std::lock_guard<std::mutex> hold(mutex);
        for (auto& [path, file] : files)
            if (!file.pending.empty())
                CommitChanges(path, file.pending, true);
    }
};

ProfileCache& Cache() {
    static ProfileCache cache;
    return cache;
}

void Reload(const std::string& path, CachedFile& f) {
    std::string text;
    ReadStatus status = profile::ReadWholeFile(path, &text, &f.stamp);
    f.document = status == ReadStatus::kOk ? IniDocument::Parse(text) : IniDocument();
    f.readable = status != ReadStatus::kUnreadable;
    f.readError = f.readable ? 0 : errno;
    for (const IniChange& c : f.pending)
        f.document.Apply(c);
    f.loaded = true;
}

// Another process may have rewritten the file since it was read.
CachedFile& FreshFile(const std::string& path) {
    ProfileCache& cache = Cache();
    CachedFile& f = cache.files[path];
    if (cache.batches > 0 && !cache.checked.insert(path).second && f.loaded)
        return f;
    if (!f.loaded || !(profile::StampOf(path) == f.stamp))
        Reload(path, f);
    return f;
}

// A watcher may look only after several writes; it must still find the
// version it saw among them. The oldest go first.
constexpr std::size_t kOwnVersionsKept = 32;

void NoteOwnVersion(CachedFile& f, const FileStamp& before, const FileStamp& after) {
    if (f.ownVersions.empty() || !(f.ownVersions.back() == before))
        f.ownVersions.assign(1, before);
    if (!(f.ownVersions.back() == after))
        f.ownVersions.push_back(after);
    if (f.ownVersions.size() > kOwnVersionsKept)
        f.ownVersions.erase(f.ownVersions.begin());
}

bool Commit(const std::string& path, CachedFile& f, bool durable) {
    if (f.pending.empty()) {
        if (durable && f.needsDirectorySync) {
            if (!profile::SyncDirectoryOf(path))
                return false;
            f.needsDirectorySync = false;
        }
        return true;
    }
    profile::CommitResult r = CommitChanges(path, f.pending, durable);
    if (!r.ok) {
        f.retryBlocked = true;
        f.commitError = errno;
        return false;
    }
    f.document = std::move(r.document);
    f.stamp = r.stamp;
    NoteOwnVersion(f, r.before, r.stamp);
    f.readable = true;
    f.loaded = true;
    f.pending.clear();
    f.directoryChecked = false;
    f.retryBlocked = false;
    f.needsDirectorySync = !durable;
    return true;
}

// A file whose last commit failed is tried again at its next write or
// flush, not at every turn of the loop; it still counts as not written.
bool CommitAllLocked() {
    bool ok = true;
    int error = 0;
    for (auto& [path, file] : Cache().files) {
        if (file.pending.empty())
            continue;
        if (!file.retryBlocked && Commit(path, file, false))
            continue;
        if (ok) {
            ok = false;
            error = file.commitError;
        }
    }
    if (!ok)
        errno = error;
    return ok;
}

// The loop normally writes the files before it waits; this timer covers a
// program whose loop is Qt's own.
void QueueFlush() {
    ProfileCache& cache = Cache();
    QCoreApplication* app = QCoreApplication::instance();
    if (cache.flushQueued || !app || QThread::currentThread() != app->thread())
        return;
    cache.flushQueued = true;
    QTimer::singleShot(0, app, [] {
        Cache().flushQueued = false;
        FlushAllPrivateProfiles();
    });
}

std::string WindowsDirectory() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return config;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : "/";
    }
    std::string dir(home);
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir + ".config";
}

bool IsLineBreakFree(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }

bool IsWritableSection(std::string_view s) { return IsLineBreakFree(s) && s.find(']') == std::string_view::npos; }

bool IsWritableKey(std::string_view s) {
    std::string_view k = profile::TrimBlanks(s);
    return !k.empty() && IsLineBreakFree(k) && k.find('=') == std::string_view::npos && k.front() != '[' &&
           k.front() != ';' && k.front() != '#';
}

// Names one after another, each ended by a zero, the list by another. A list
// that does not fit is cut and still ends in two zeros.
int CopyList(const std::vector<std::string>& names, char* buffer, int size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t room = static_cast<std::size_t>(size);
    std::size_t at = 0;
    for (const std::string& name : names) {
        std::string_view v(name.c_str());
        if (at + v.size() + 2 > room) {
            if (at < room - 2)
                v.copy(buffer + at, room - 2 - at);
            buffer[room - 2] = '\0';
            buffer[room - 1] = '\0';
            return size - 2;
        }
        v.copy(buffer + at, v.size());
        at += v.size();
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    return static_cast<int>(at);
}

long ParseLeadingDecimal(std::string_view v) {
    std::size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-'))
        negative = v[i++] == '-';
    long long n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        n = n * 10 + (v[i] - '0');
        if (n > static_cast<long long>(INT_MAX) + 1)
            n = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        n = -n;
    if (n > INT_MAX)
        n = INT_MAX;
    return static_cast<long>(n);
}

}  // namespace

std::string ResolveProfilePath(const char* file) {
    std::string path(file ? file : "");
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (path.find('/') == std::string::npos)
        return WindowsDirectory() + "/" + path;
    if (path.front() != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd))
            path = std::string(cwd) + "/" + path;
    }
    return path;
}

std::string CanonicalProfilePath(const char* file) { return profile::FinalPath(ResolveProfilePath(file)); }

int GetPrivateProfileString(const char* section, const char* key, const char* def, char* buffer, int size,
                            const char* file) {
    if (!buffer || size <= 0)
        return 0;
    // Windows trims the default's trailing blanks, and callers rely on it.
    std::string_view fallback = def ? def : "";
    while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t'))
        fallback.remove_suffix(1);
    if (!file)
        return CopyCut(fallback, buffer, size);
    std::lock_guard<std::mutex> hold(Cache().mutex);
    CachedFile& f = FreshFile(ResolveProfilePath(file));
    if (!section)
        return CopyList(f.document.SectionNames(), buffer, size);
    if (!key)
        return CopyList(f.document.KeyNames(section), buffer, size);
    const profile::IniLine* line = f.document.Find(section, key);
    std::string_view value = line ? line->Value() : fallback;
    // A zero byte ends the text as the caller's C string would.
    return CopyCut(value.substr(0, value.find('\0')), buffer, size);
}

ProfileReadBatch::ProfileReadBatch() {
    std::lock_guard<std::mutex> hold(Cache().mutex);
    ++Cache().batches;
}

ProfileReadBatch::~ProfileReadBatch() {
    std::lock_guard<std::mutex> hold(Cache().mutex);
    if (--Cache().batches == 0)
        Cache().checked.clear();
}

std::optional<std::string> ReadProfileValue(const char* section, const char* key, const char* file) {
    if (!section || !key || !file)
        return std::nullopt;
    std::lock_guard<std::mutex> hold(Cache().mutex);
    const profile::IniLine* line = FreshFile(ResolveProfilePath(file)).document.Find(section, key);
    if (!line)
        return std::nullopt;
    std::string_view value = line->Value();
    return std::string(value.substr(0, value.find('\0')));
}

UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
    if (!section || !key || !file)
        return static_cast<UINT>(def);
    std::lock_guard<std::mutex> hold(Cache().mutex);
    CachedFile& f = FreshFile(ResolveProfilePath(file));
    const profile::IniLine* line = f.document.Find(section, key);
    if (!line)
        return static_cast<UINT>(def);
    return static_cast<UINT>(static_cast<int>(ParseLeadingDecimal(line->Value())));
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    if (!file)
        return FALSE;
    if (!section && !key && !value)
        return FlushPrivateProfile(file) ? TRUE : FALSE;
    if (!section || !IsWritableSection(section) || (key && !IsWritableKey(key)) ||
        (key && value && !IsLineBreakFree(value))) {
        errno = EILSEQ;
        return FALSE;
    }

    std::lock_guard<std::mutex> hold(Cache().mutex);
    const std::string path = ResolveProfilePath(file);
    CachedFile& f = Cache().files[path];
    // The first write of a batch looks at the disk; the rest of the batch
    // works on the copy, and the commit reads the file again anyway.
    if (!f.loaded || f.pending.empty())
        FreshFile(path);
    if (!f.readable) {
        errno = f.readError;
        return FALSE;
    }
    if (!f.directoryChecked) {
        // Only the Windows directory is made on demand: a path that names a
        // folder which does not exist is a mistyped one, not a wish for it.
        const bool bare = std::string_view(file).find_first_of("/\\") == std::string_view::npos;
        if (!profile::PrepareDirectory(path, bare))
            return FALSE;
        f.directoryChecked = true;
    }
    IniChange change;
    change.section = section;
    if (!key) {
        change.kind = IniChange::kDeleteSection;
    } else if (!value) {
        change.kind = IniChange::kDeleteKey;
        change.key = key;
    } else {
        change.kind = IniChange::kSet;
        change.key = key;
        change.value = value;
    }
    // A change to a file that may not be written fails now and leaves the
    // file as it is; one that changes nothing has nothing to write.
    if (f.document.WouldChange(change) && !profile::IsWritableFile(path))
        return FALSE;
    f.document.Apply(change);
    f.pending.push_back(std::move(change));
    f.retryBlocked = false;
    QueueFlush();
    return TRUE;
}

bool IsUnusablePrivateProfile(const char* file) {
    if (!file)
        return false;
    std::lock_guard<std::mutex> hold(Cache().mutex);
    const CachedFile& f = FreshFile(ResolveProfilePath(file));
    if (f.readable)
        return false;
    errno = f.readError;
    return true;
}

bool CopyPrivateProfile(const char* from, const char* to) {
    if (!from || !to)
        return false;
    std::lock_guard<std::mutex> hold(Cache().mutex);
    return profile::CopyWholeFile(ResolveProfilePath(from), ResolveProfilePath(to));
}

bool FlushPrivateProfile(const char* file) {
    if (!file)
        return false;
    std::lock_guard<std::mutex> hold(Cache().mutex);
    const std::string path = ResolveProfilePath(file);
    auto it = Cache().files.find(path);
    if (it == Cache().files.end())
        return true;
    return Commit(path, it->second, true);
}

bool IsOwnPrivateProfileWrite(const char* file, const FileStamp& from, const FileStamp& to) {
    const std::string path = ResolveProfilePath(file);
    std::lock_guard<std::mutex> hold(Cache().mutex);
    auto it = Cache().files.find(path);
    if (it == Cache().files.end())
        return false;
    const std::vector<FileStamp>& versions = it->second.ownVersions;
    if (versions.size() < 2 || !(versions.back() == to))
        return false;
    return std::find(versions.begin(), versions.end(), from) != versions.end();
}

bool FlushAllPrivateProfiles() {
    std::lock_guard<std::mutex> hold(Cache().mutex);
    return CommitAllLocked();
}

}  // namespace platform
