// What the icon layer learnt about a file: which source it is and the icons
// decoded from it, remembered while the file stays as it was. A group asks
// every item's file for its count and then for its icon, at each start and
// for every copy of an item; the answers come from here while the file is
// unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/icons/file_stamp.h"
#include "platform/icons/icons.h"

namespace platform::detail {

enum class SourceKind { None, Own, Ico, Module, Picture, DesktopEntry, Executable, Document };

struct FileFacts {
    FileStamp stamp;
    SourceKind kind = SourceKind::None;
    // Executables: the canonical path that the desktop's entries name, once
    // an icon had to be looked up for it.
    QString canonical;
    // Documents: their content type.
    QString contentType;
    // Desktop entries: their Icon value.
    std::optional<QString> entryIcon;
    // Modules: the number of group icons.
    std::optional<int> moduleCount;
    // Decoded icons by index (empty where the index holds none). Handed out
    // as copies that share the pixels until one of them is changed.
    std::map<int, std::vector<IconImage>> icons;
    // The file read as a picture whatever its first bytes say (the desktop's
    // pixmap directories hold such files).
    std::optional<std::vector<IconImage>> picture;
    // The bytes the facts came from, kept while the stamp may hide a change
    // (empty otherwise).
    QByteArray bytes;
};

// Facts by path, bounded in entries and in the bytes of their images; the
// least recently used go first.
class IconFileCache {
public:
    // The facts of the file at path when they still hold for its stamp;
    // none when the file has changed (its facts are dropped then).
    std::shared_ptr<FileFacts> Find(const QString& path, const FileStamp& stamp);
    void Insert(const QString& path, std::shared_ptr<FileFacts> facts);
    // Keeps the cache within its bounds after facts grew; keep stays.
    void Trim(const FileFacts* keep);
    int size() const { return static_cast<int>(entries_.size()); }

    static constexpr int kMaxEntries = 256;
    static constexpr std::size_t kMaxImageBytes = 32u * 1024 * 1024;

private:
    struct Entry {
        std::shared_ptr<FileFacts> facts;
        std::uint64_t lastUse = 0;
    };
    std::map<QString, Entry> entries_;
    std::uint64_t clock_ = 0;
};

IconFileCache& FileCache();

// The bytes of the images, masks included.
std::size_t ImageBytes(const FileFacts& facts);

}  // namespace platform::detail
