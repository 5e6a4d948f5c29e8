#include "platform/icons/drawn_icon_cache.h"

#include <cstring>
#include <memory>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include "platform/icons/icon_sources.h"

namespace platform::detail {
namespace {

constexpr char kMagic[8] = {'Q', 'R', 'N', 'D', 'R', 'A', 'W', '3'};
// A start-up saves what it learnt once its window is up, not while it is
// being made.
constexpr int kSaveDelayMs = 3000;
constexpr int kMaxPathBytes = 4096;
// A file whose stamp may hide a change is remembered with its bytes' sum
// only up to this size: a later start reads it whole to compare.
constexpr qint64 kMaxSummedBytes = 4 * 1024 * 1024;

// FNV-1a over eight bytes a step: every start reads the whole file, and a
// byte a step cost a start a third of a millisecond for 64 icons. A change
// of any one word still changes the sum.
std::uint64_t Checksum(const char* data, std::size_t size) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t h = 1469598103934665603ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        h = (h ^ word) * kPrime;
    }
    for (; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * kPrime;
    return h;
}

class Writer {
public:
    void Bytes(const void* p, std::size_t n) { out.append(static_cast<const char*>(p), static_cast<qsizetype>(n)); }
    template <typename T>
    void Number(T v) {
        static_assert(std::is_integral_v<T>);
        std::int64_t wide = static_cast<std::int64_t>(v);
        Bytes(&wide, sizeof wide);
    }
    void Text(const QByteArray& s) {
        Number(s.size());
        Bytes(s.constData(), static_cast<std::size_t>(s.size()));
    }
    void Stamp(const FileStamp& s) {
        for (std::int64_t v : {std::int64_t(s.device), std::int64_t(s.inode), std::int64_t(s.size),
                               std::int64_t(s.mode), s.modifiedNs, s.changedNs})
            Number(v);
    }
    QByteArray out;
};

// Reads what Writer wrote; any read past the end or out of its bounds
// fails the whole file.
class Reader {
public:
    Reader(const char* p, std::size_t n) : p_(p), n_(n) {}
    bool ok() const { return ok_; }
    bool AtEnd() const { return pos_ == n_; }
    std::int64_t Number(std::int64_t min, std::int64_t max) {
        std::int64_t v = 0;
        if (!Take(&v, sizeof v) || v < min || v > max) ok_ = false;
        return ok_ ? v : 0;
    }
    QByteArray Text(std::int64_t max) {
        const std::int64_t size = Number(0, max);
        if (!ok_ || static_cast<std::size_t>(size) > n_ - pos_) {
            ok_ = false;
            return {};
        }
        QByteArray s(p_ + pos_, static_cast<qsizetype>(size));
        pos_ += static_cast<std::size_t>(size);
        return s;
    }
    FileStamp Stamp() {
        FileStamp s;
        constexpr std::int64_t lo = INT64_MIN, hi = INT64_MAX;
        s.device = static_cast<dev_t>(Number(lo, hi));
        s.inode = static_cast<ino_t>(Number(lo, hi));
        s.size = static_cast<off_t>(Number(lo, hi));
        s.mode = static_cast<mode_t>(Number(lo, hi));
        s.modifiedNs = Number(lo, hi);
        s.changedNs = Number(lo, hi);
        return s;
    }
    bool Take(void* out, std::size_t size) {
        if (!ok_ || size > n_ - pos_) return ok_ = false;
        std::memcpy(out, p_ + pos_, size);
        pos_ += size;
        return true;
    }

private:
    const char* p_;
    std::size_t n_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

void WriteImage(Writer& w, const IconImage& image) {
    const int width = image.color.width(), height = image.color.height();
    w.Number(width);
    w.Number(height);
    for (int y = 0; y < height; ++y) w.Bytes(image.color.constScanLine(y), static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) w.Bytes(image.mask.constScanLine(y), static_cast<std::size_t>((width + 7) / 8));
}

std::optional<IconImage> ReadImage(Reader& r) {
    const int width = static_cast<int>(r.Number(1, DrawnIconCache::kMaxSide));
    const int height = static_cast<int>(r.Number(1, DrawnIconCache::kMaxSide));
    if (!r.ok()) return std::nullopt;
    IconImage image;
    image.color = QImage(width, height, QImage::Format_ARGB32);
    image.mask = QImage(width, height, QImage::Format_Mono);
    if (image.color.isNull() || image.mask.isNull()) return std::nullopt;
    image.mask.setColor(0, qRgb(0, 0, 0));
    image.mask.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < height; ++y)
        if (!r.Take(image.color.scanLine(y), static_cast<std::size_t>(width) * 4)) return std::nullopt;
    for (int y = 0; y < height; ++y)
        if (!r.Take(image.mask.scanLine(y), static_cast<std::size_t>((width + 7) / 8))) return std::nullopt;
    return image;
}

// The image nearest the drawn side from above, else the largest.
const IconImage* Nearest(const std::vector<IconImage>& images, int side) {
    const IconImage* best = nullptr;
    for (const IconImage& image : images) {
        const int s = std::max(image.color.width(), image.color.height());
        if (s > DrawnIconCache::kMaxSide) continue;
        const int b = best ? std::max(best->color.width(), best->color.height()) : 0;
        if (!best || (s >= side && (b < side || s < b)) || (b < side && s > b)) best = &image;
    }
    return best;
}

void AddStamp(QCryptographicHash& hash, const QString& path) {
    const std::optional<FileStamp> s = StampOf(path);
    Writer w;
    w.Text(path.toUtf8());
    if (s) w.Stamp(*s);
    hash.addData(w.out);
}

// A directory and the directories below it to the given depth.
void AddTree(QCryptographicHash& hash, const QString& dir, int depth) {
    AddStamp(hash, dir);
    if (depth == 0) return;
    for (const QString& child : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        AddTree(hash, dir + '/' + child, depth - 1);
}

// The variables that name the desktop's directories and resolve programs.
QByteArray Environment() {
    QByteArray text;
    for (const char* name : {"PATH", "HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CACHE_HOME"})
        text += QByteArray(name) + '=' + qgetenv(name) + '\n';
    return text;
}

// A theme's icons lie two levels below its directory (48x48/apps); adding
// or replacing one changes that directory's stamp. A theme folder with the
// theme's own cache file (installed themes have one, remade whenever a
// package adds icons) is known by that file and the folder alone: walking
// hicolor's six hundred folders cost a start more than its icons did.
void AddTheme(QCryptographicHash& hash, const QString& root) {
    const QString cache = root + "/icon-theme.cache";
    if (!QFileInfo::exists(cache)) return AddTree(hash, root, 2);
    AddStamp(hash, root);
    AddStamp(hash, cache);
}

}  // namespace

QByteArray DrawnIconContext(const QString& theme, int side) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray("theme=") + theme.toUtf8() + "\nside=" + QByteArray::number(side) + "\n");
    hash.addData(Environment());
    for (const QString& dir : ApplicationDirs()) AddTree(hash, dir, 2);
    for (const QString& base : QIcon::themeSearchPaths()) {
        if (base.startsWith(':')) continue;
        for (const QString& name : {theme, QStringLiteral("hicolor"), kLastResortTheme})
            if (!name.isEmpty()) AddTheme(hash, base + '/' + name);
    }
    for (const QString& dir : PixmapDirs()) AddStamp(hash, dir);
    return hash.result();
}

namespace {

int& Hits() {
    static int hits = 0;
    return hits;
}

// None until an icon is first looked up: a start that hands over to an open
// window, or shows only the program's own icons, never reads the cache.
std::unique_ptr<DrawnIconCache>& ProcessCache() {
    static auto& cache = *new std::unique_ptr<DrawnIconCache>;
    return cache;
}

}  // namespace

DrawnIconCache::DrawnIconCache(QString path, QByteArray context) : path_(std::move(path)), context_(std::move(context)) {
    Read();
}

void DrawnIconCache::Read() {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < static_cast<qsizetype>(sizeof kMagic + 8) || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0)
        return;
    const std::size_t payload = static_cast<std::size_t>(bytes.size()) - 8;
    std::uint64_t sum;
    std::memcpy(&sum, bytes.constData() + payload, sizeof sum);
    if (Checksum(bytes.constData(), payload) != sum) return;

    Reader r(bytes.constData() + sizeof kMagic, payload - sizeof kMagic);
    if (r.Text(1024) != context_ || !r.ok()) return;
    const std::int64_t count = r.Number(0, kMaxEntries);
    std::map<QString, Entry> entries;
    for (std::int64_t i = 0; i < count && r.ok(); ++i) {
        const QString file = QString::fromUtf8(r.Text(kMaxPathBytes));
        Entry e;
        e.stamp = r.Stamp();
        e.dependency = QString::fromUtf8(r.Text(kMaxPathBytes));
        if (r.Number(0, 1)) e.dependencyStamp = r.Stamp();
        if (r.Number(0, 1)) e.contentSum = static_cast<std::uint64_t>(r.Number(INT64_MIN, INT64_MAX));
        if (r.Number(0, 1)) {
            e.image = ReadImage(r);
            if (!e.image) return;
        }
        entries[file] = std::move(e);
    }
    if (!r.ok() || !r.AtEnd()) return;
    entries_ = std::move(entries);
}

namespace {

std::optional<std::uint64_t> SumOfFile(const QString& path, const FileStamp& stamp) {
    if (stamp.size > kMaxSummedBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return std::nullopt;
    const QByteArray bytes = file.read(kMaxSummedBytes + 1);
    if (bytes.size() != stamp.size) return std::nullopt;
    return Checksum(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

std::optional<std::vector<IconImage>> DrawnIconCache::Find(const QString& file, const FileStamp& stamp) {
    auto it = entries_.find(file);
    if (it == entries_.end()) return std::nullopt;
    Entry& e = it->second;
    // Within the run that learnt it, an icon of a file that may still change
    // unseen is looked up again, as it was before it was kept.
    if (e.storedNow && e.contentSum) return std::nullopt;
    const bool unsettled = StampMayHideChanges(stamp);
    bool valid = e.stamp == stamp && (!unsettled || e.contentSum) &&
                 (e.dependency.isEmpty() || StampOf(e.dependency) == e.dependencyStamp);
    if (valid && e.contentSum) {
        valid = SumOfFile(file, stamp) == e.contentSum;
        // Once the stamp has aged it alone tells a change again.
        if (valid && !unsettled) {
            e.contentSum.reset();
            NoteChange();
        }
    }
    if (!valid) {
        entries_.erase(it);
        changed_ = true;
        return std::nullopt;
    }
    e.usedNow = true;
    ++Hits();
    if (!e.image) return std::vector<IconImage>{};
    return std::vector<IconImage>{*e.image};
}

bool DrawnIconCache::Holds(const QString& file, const FileStamp& stamp) const {
    auto it = entries_.find(file);
    return it != entries_.end() && it->second.stamp == stamp && !(it->second.storedNow && it->second.contentSum);
}

void DrawnIconCache::Store(const QString& file, const FileStamp& stamp, const std::vector<IconImage>& images,
                           const QString& dependency, int drawnSide, const QByteArray& bytes) {
    if (file.toUtf8().size() > kMaxPathBytes) return;
    Entry e;
    e.stamp = stamp;
    e.usedNow = true;
    e.storedNow = true;
    if (StampMayHideChanges(stamp)) {
        // Without its bytes what may still change unseen is not kept.
        if (bytes.size() != stamp.size || stamp.size > kMaxSummedBytes) return;
        e.contentSum = Checksum(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    if (!dependency.isEmpty()) {
        e.dependency = dependency;
        e.dependencyStamp = StampOf(dependency);
        if (e.dependencyStamp && StampMayHideChanges(*e.dependencyStamp)) return;
    }
    if (const IconImage* image = Nearest(images, drawnSide)) e.image = *image;
    else if (!images.empty()) return;
    entries_[file] = std::move(e);
    NoteChange();
}

void DrawnIconCache::NoteChange() {
    if (!changed_ && QCoreApplication::instance()) QTimer::singleShot(kSaveDelayMs, [] { SaveDrawnIcons(); });
    changed_ = true;
}

bool DrawnIconCache::Save() {
    if (!changed_) return true;
    changed_ = false;
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Text(context_);
    // The entries this run used first, then the others, within the bounds.
    std::vector<std::pair<const QString*, const Entry*>> kept;
    for (bool now : {true, false})
        for (const auto& [file, e] : entries_)
            if (e.usedNow == now && kept.size() < static_cast<std::size_t>(kMaxEntries)) kept.push_back({&file, &e});
    Writer body;
    int written = 0;
    for (const auto& [file, e] : kept) {
        Writer one;
        one.Text(file->toUtf8());
        one.Stamp(e->stamp);
        one.Text(e->dependency.toUtf8());
        one.Number(e->dependencyStamp ? 1 : 0);
        if (e->dependencyStamp) one.Stamp(*e->dependencyStamp);
        one.Number(e->contentSum ? 1 : 0);
        if (e->contentSum) one.Number(static_cast<std::int64_t>(*e->contentSum));
        one.Number(e->image ? 1 : 0);
        if (e->image) WriteImage(one, *e->image);
        if (body.out.size() + one.out.size() > kMaxFileBytes / 2) break;
        body.out += one.out;
        ++written;
    }
    w.Number(written);
    w.out += body.out;
    const std::uint64_t sum = Checksum(w.out.constData(), static_cast<std::size_t>(w.out.size()));
    w.Bytes(&sum, sizeof sum);

    // Written beside and renamed over, so a reader sees the old file or the
    // new one, never half of either.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(w.out) != w.out.size()) return false;
    return file.commit();
}

DrawnIconCache& DrawnIcons() {
    std::unique_ptr<DrawnIconCache>& cache = ProcessCache();
    static auto& read = *new QByteArray;
    const QString theme = QIcon::themeName();
    const int side = DrawnIconSide();
    const QByteArray now = theme.toUtf8() + '\n' + QByteArray::number(side) + '\n' + Environment() +
                           QIcon::themeSearchPaths().join('\n').toUtf8();
    if (!cache || now != read) {
        if (cache) cache->Save();
        read = now;
        cache = std::make_unique<DrawnIconCache>(
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/quorlane/drawn-icons",
            DrawnIconContext(theme, side));
    }
    return *cache;
}

void SaveDrawnIcons() {
    if (ProcessCache()) ProcessCache()->Save();
}

int DrawnIconHits() { return Hits(); }

}  // namespace platform::detail
