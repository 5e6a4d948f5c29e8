// The icons a start-up draws, kept between runs in
// $XDG_CACHE_HOME/quorlane/drawn-icons. An item whose icon comes through the
// icon theme and the desktop's entries costs the theme's initialisation,
// a walk over every entry and a probe of each of the theme's directories;
// from here it costs one read of a small file.
//
// An entry holds the image drawn for one file (an executable or a desktop
// entry) and is valid while the file keeps its stamp. The whole file is
// valid only for the context it was written in: the theme, the drawn size
// and scale, the variables that name the desktop's directories, and the
// stamps of the directories that hold the entries and the theme's icons.
// A file that is corrupt, foreign or made for another context is ignored,
// and replaced when the cache is next saved. A cache that cannot be written
// costs the next start its speed, nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/icons/file_stamp.h"
#include "platform/icons/icons.h"

namespace platform::detail {

class DrawnIconCache {
public:
    // Reads the file at path when it was written for context.
    DrawnIconCache(QString path, QByteArray context);

    // The images remembered for the file in its present stamp (empty when it
    // holds no icon); none when nothing valid is remembered. A dependency
    // (an icon file an entry named by its path) must still have its stamp.
    // An entry stored while the file's stamp could still hide a change is
    // checked against the file's bytes until the stamp has aged.
    std::optional<std::vector<IconImage>> Find(const QString& file, const FileStamp& stamp);
    // Whether Find would answer for the file, without using the entry.
    bool Holds(const QString& file, const FileStamp& stamp) const;
    // Remembers the image of images nearest the drawn side. A file written
    // moments ago is remembered only with its bytes, which a later start
    // compares: a first start right after a program was installed would
    // otherwise leave its icons out.
    void Store(const QString& file, const FileStamp& stamp, const std::vector<IconImage>& images,
               const QString& dependency, int drawnSide, const QByteArray& bytes = {});
    // Writes the file when something changed since it was read; false when
    // it could not be written.
    bool Save();

    // At most this many entries, and images of at most this side, are kept.
    static constexpr int kMaxEntries = 1024;
    static constexpr int kMaxSide = 256;
    static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

private:
    struct Entry {
        FileStamp stamp;
        QString dependency;
        std::optional<FileStamp> dependencyStamp;
        std::optional<IconImage> image;
        // The checksum of the file's bytes while its stamp may hide a change.
        std::optional<std::uint64_t> contentSum;
        bool usedNow = false;
        // Stored by this process: what names resolve to may change under it,
        // and is looked up again within the run.
        bool storedNow = false;
    };
    void Read();
    void NoteChange();

    QString path_;
    QByteArray context_;
    std::map<QString, Entry> entries_;
    bool changed_ = false;
};

// What icons drawn for this theme and side (in pixels) depend on.
QByteArray DrawnIconContext(const QString& theme, int side);
// The process's cache, read at first use and again when the theme, the
// drawn side or the variables that name the desktop's directories change.
// Directories that change while the process runs are seen at its next
// start.
DrawnIconCache& DrawnIcons();
// Saves the process's cache, if it was read.
void SaveDrawnIcons();
// How often the process's cache answered, for tests.
int DrawnIconHits();

}  // namespace platform::detail
