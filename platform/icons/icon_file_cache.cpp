/*
 * Remembers, for each path, what was learnt from a file, and gives it back only while the file
 * keeps its stamp. Entries are handed out as shared pointers, so a caller's facts outlive their
 * removal from the cache. Facts grow after Insert as icons are decoded, so whoever adds images
 * calls Trim again to bring the total back within bounds.
 */
#include "platform/icons/icon_file_cache.h"

#include <QFile>

namespace platform::detail {
namespace {

// Whether the file still holds the bytes its facts came from.
bool SameBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // One byte more than was kept is asked for, so a file that has grown compares unequal: for 100
    // kept bytes, 101 come back.
    return file.read(bytes.size() + 1) == bytes;
}

}  // namespace

std::size_t ImageBytes(const FileFacts& facts) {
    std::size_t n = static_cast<std::size_t>(facts.bytes.size());
    const auto add = [&n](const std::vector<IconImage>& images) {
        for (const IconImage& image : images)
            n += static_cast<std::size_t>(image.color.sizeInBytes() + image.mask.sizeInBytes());
    };
    for (const auto& [index, images] : facts.icons) add(images);
    if (facts.picture) add(*facts.picture);
    return n;
}

std::shared_ptr<FileFacts> IconFileCache::Find(const QString& path, const FileStamp& stamp) {
    auto it = entries_.find(path);
    if (it == entries_.end()) return nullptr;
    FileFacts& facts = *it->second.facts;
    // Facts still holding their bytes were learnt while the stamp could hide a rewrite, so an
    // equal stamp is not enough for them.
    if (facts.stamp != stamp || (!facts.bytes.isEmpty() && !SameBytes(path, facts.bytes))) {
        entries_.erase(it);
        return nullptr;
    }
    // Any later change now moves the stamp.
    if (!facts.bytes.isEmpty() && !StampMayHideChanges(stamp)) facts.bytes.clear();
    it->second.lastUse = ++clock_;
    return it->second.facts;
}

void IconFileCache::Insert(const QString& path, std::shared_ptr<FileFacts> facts) {
    entries_[path] = Entry{std::move(facts), ++clock_};
    Trim(entries_[path].facts.get());
}

void IconFileCache::Trim(const FileFacts* keep) {
    std::size_t bytes = 0;
    for (const auto& [path, entry] : entries_) bytes += ImageBytes(*entry.facts);
    // Drops the least recently used entry until both bounds hold, passing over keep, the one just
    // added or enlarged.
    while (entries_.size() > static_cast<std::size_t>(kMaxEntries) || bytes > kMaxImageBytes) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.facts.get() != keep && (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == entries_.end()) {
            // The kept facts alone are over the bound: they are not kept.
            entries_.clear();
            return;
        }
        bytes -= ImageBytes(*oldest->second.facts);
        entries_.erase(oldest);
    }
}

IconFileCache& FileCache() {
    static auto& cache = *new IconFileCache;
    return cache;
}

}  // namespace platform::detail
