// Group icons of Windows modules, read from the PE/COFF and NE layouts: a
// resource directory of types (RT_GROUP_ICON 14, RT_ICON 3), names and
// languages, whose group entries list the RT_ICON ids of their images.
#include <map>

#include "platform/icons/byte_reader.h"
#include "platform/icons/icon_sources.h"

namespace platform::detail {
namespace {

constexpr std::uint32_t kRtIcon = 3;
constexpr std::uint32_t kRtGroupIcon = 14;
// Beyond these counts a directory is corrupt, not large.
constexpr int kMaxSections = 96;
// The NE type list carries no count and ends at a zero type, so this bounds the walk.
constexpr int kMaxNeTypes = 1024;

using Bytes = std::span<const std::uint8_t>;

// Groups keep the order of the directory, which later becomes the icon index; icons are keyed by
// id, and the first of a duplicate id wins. Both hold views into the file's bytes, not copies, so
// those bytes must outlive the set.
struct ResourceSet {
    std::vector<Bytes> groups;
    std::map<std::uint32_t, Bytes> icons;
};

// The PE resource directory is addressed by RVA; the section table maps
// those to file offsets.
class PeImage {
public:
    explicit PeImage(const ByteReader& file) : file_(file) {}

    // Must succeed before Map or the resource getters mean anything: it walks from the DOS header
    // to the PE header, the optional header and the section table, and fills the fields on the
    // way.
    bool Load() {
        const std::uint32_t pe = file_.U32(0x3C);
        // 24 bytes are the 4-byte signature and the 20-byte COFF header.
        if (!file_.Has(pe, 24) || file_.U32(pe) != 0x00004550u) return false;
        const int sections = file_.U16(pe + 6);
        const std::size_t optSize = file_.U16(pe + 20);
        const std::size_t opt = pe + 24;
        if (sections == 0 || sections > kMaxSections || !file_.Has(opt, optSize)) return false;
        std::size_t countAt = 0;
        std::size_t dirsAt = 0;
        switch (file_.U16(opt)) {
        case 0x10B: countAt = 92; dirsAt = 96; break;   // PE32
        case 0x20B: countAt = 108; dirsAt = 112; break;  // PE32+
        default: return false;
        }
        // The resource directory is the third data directory, so three 8-byte entries must be
        // there: at least 120 bytes of optional header for PE32, 136 for PE32+.
        if (optSize < dirsAt + 3 * 8 || file_.U32(opt + countAt) < 3) return false;
        rsrcRva_ = file_.U32(opt + dirsAt + 2 * 8);
        rsrcSize_ = file_.U32(opt + dirsAt + 2 * 8 + 4);
        if (rsrcRva_ == 0 || rsrcSize_ == 0) return false;
        // The section table starts where the stated size of the optional header ends, whatever its
        // magic implies.
        const std::size_t table = opt + optSize;
        if (!file_.Has(table, 40u * sections)) return false;
        for (int i = 0; i < sections; ++i) {
            const std::size_t s = table + 40u * i;
            sections_.push_back({file_.U32(s + 12), file_.U32(s + 8), file_.U32(s + 20), file_.U32(s + 16)});
        }
        return true;
    }

    // The file bytes of [rva, rva + size), when one section holds them all.
    Bytes Map(std::uint32_t rva, std::uint32_t size) const {
        for (const Section& s : sections_) {
            if (rva < s.va) continue;
            // With a section at RVA 0x5000 stored at file offset 0x3000, RVA 0x5120 becomes
            // 0x3120. The 64-bit offset keeps the sum with size from wrapping. The limit is the
            // raw size, as memory beyond it has no bytes in the file.
            const std::uint64_t off = rva - s.va;
            if (off + size > s.rawSize) continue;
            return file_.Slice(static_cast<std::size_t>(s.rawOffset + off), size);
        }
        return {};
    }

    std::uint32_t rsrcRva() const { return rsrcRva_; }
    std::uint32_t rsrcSize() const { return rsrcSize_; }

private:
    struct Section {
        std::uint32_t va, virtualSize, rawOffset, rawSize;
    };
    // Held by reference: the reader must outlive this object.
    const ByteReader& file_;
    std::vector<Section> sections_;
    std::uint32_t rsrcRva_ = 0;
    std::uint32_t rsrcSize_ = 0;
};

// Directory offsets count from the start of the resource data, but the data entries give RVAs, so
// both the section's bytes and the image are needed.
class PeResources {
public:
    PeResources(const PeImage& image, Bytes section) : image_(image), rsrc_(section) {}

    struct Entry {
        std::uint32_t id;  // name entries carry the high bit
        std::uint32_t target;
    };

    // A directory's entries, named ones first as the file keeps them.
    bool Entries(std::uint32_t at, std::vector<Entry>* out) const {
        if (!rsrc_.Has(at, 16)) return false;
        const std::size_t count = std::size_t{rsrc_.U16(at + 12)} + rsrc_.U16(at + 14);
        // Checked for the whole table before anything is appended, so a failure leaves out as it
        // was.
        if (!rsrc_.Has(at + 16, 8 * count)) return false;
        for (std::size_t i = 0; i < count; ++i)
            out->push_back({rsrc_.U32(at + 16 + 8 * i), rsrc_.U32(at + 20 + 8 * i)});
        return true;
    }

    // The data of a name entry: its first language.
    Bytes DataOf(const Entry& name) const {
        // The high bit of a target marks a subdirectory: 0x80000120 is the directory at 0x120. A
        // name must lead to one, and its languages must lead to data instead.
        if (!(name.target & 0x80000000u)) return {};
        std::vector<Entry> languages;
        if (!Entries(name.target & 0x7FFFFFFFu, &languages) || languages.empty()) return {};
        const std::uint32_t data = languages.front().target;
        if ((data & 0x80000000u) || !rsrc_.Has(data, 16)) return {};
        // A data entry starts with the RVA and the size of its bytes.
        return image_.Map(rsrc_.U32(data), rsrc_.U32(data + 4));
    }

private:
    const PeImage& image_;
    ByteReader rsrc_;
};

bool ReadPeResources(const ByteReader& file, ResourceSet* set) {
    PeImage image(file);
    if (!image.Load()) return false;
    const Bytes section = image.Map(image.rsrcRva(), image.rsrcSize());
    if (section.empty()) return false;
    PeResources rsrc(image, section);
    std::vector<PeResources::Entry> types;
    // Types sit at offset 0. A broken type or name directory fails the module, while a single name
    // without usable data is only skipped.
    if (!rsrc.Entries(0, &types)) return false;
    for (const auto& type : types) {
        if (type.id != kRtIcon && type.id != kRtGroupIcon) continue;
        if (!(type.target & 0x80000000u)) return false;
        std::vector<PeResources::Entry> names;
        if (!rsrc.Entries(type.target & 0x7FFFFFFFu, &names)) return false;
        for (const auto& name : names) {
            const Bytes data = rsrc.DataOf(name);
            if (data.empty()) continue;
            // Groups may have a string name, but an image is reached only by number, so named
            // RT_ICON entries are of no use.
            if (type.id == kRtGroupIcon)
                set->groups.push_back(data);
            else if (!(name.id & 0x80000000u))
                set->icons.emplace(name.id, data);
        }
    }
    return true;
}

bool ReadNeResources(const ByteReader& file, ResourceSet* set) {
    const std::uint32_t ne = file.U32(0x3C);
    if (!file.Has(ne, 0x40)) return false;
    // Table offsets in the NE header count from that header, not from the start of the file.
    const std::size_t table = ne + file.U16(ne + 0x24);
    // The resident-name table follows the resource table: equal offsets mean
    // no resources at all.
    if (file.U16(ne + 0x24) == file.U16(ne + 0x26) || !file.Has(table, 2)) return false;
    // Offsets and lengths are stored in units of 1 << shift bytes: with a shift of 4, 0x0123 means
    // 0x1230.
    const unsigned shift = file.U16(table);
    if (shift > 16) return false;
    std::size_t at = table + 2;
    for (int t = 0; t < kMaxNeTypes; ++t) {
        if (!file.Has(at, 2)) return false;
        const std::uint16_t typeId = file.U16(at);
        // The zero type is the only successful end; running out of file or of kMaxNeTypes fails.
        if (typeId == 0) return true;
        if (!file.Has(at, 8)) return false;
        const std::size_t count = file.U16(at + 2);
        at += 8;
        if (!file.Has(at, 12 * count)) return false;
        const bool numbered = typeId & 0x8000;
        const std::uint32_t type = typeId & 0x7FFF;
        // at moves on for skipped resources too, so that it ends on the next type block.
        for (std::size_t i = 0; i < count; ++i, at += 12) {
            if (!numbered || (type != kRtIcon && type != kRtGroupIcon)) continue;
            const std::uint64_t offset = std::uint64_t{file.U16(at)} << shift;
            std::uint64_t length = std::uint64_t{file.U16(at + 2)} << shift;
            if (offset >= file.size()) continue;
            // Lengths are rounded up to the alignment; the last resource may
            // end before its rounded length does.
            if (offset + length > file.size()) length = file.size() - offset;
            const Bytes data = file.Slice(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
            const std::uint16_t id = file.U16(at + 6);
            if (type == kRtGroupIcon)
                set->groups.push_back(data);
            else if (id & 0x8000)
                set->icons.emplace(id & 0x7FFF, data);
        }
    }
    return false;
}

// The RT_ICON data of each entry of a group directory that is there.
std::vector<Bytes> ResolveGroup(Bytes group, const std::map<std::uint32_t, Bytes>& icons) {
    std::vector<Bytes> images;
    ByteReader r(group);
    // The header is a zero word, the type (1 for icons) and the entry count.
    if (!r.Has(0, 6) || r.U16(0) != 0 || r.U16(2) != 1) return images;
    const std::size_t count = r.U16(4);
    if (!r.Has(6, 14 * count)) return images;
    for (std::size_t i = 0; i < count; ++i) {
        // Entries take 14 bytes with the id in the last two, so entry 1 has its id at 6 + 14 + 12
        // = 32. Ids without data are passed over.
        auto it = icons.find(r.U16(6 + 14 * i + 12));
        if (it != icons.end()) images.push_back(it->second);
    }
    return images;
}

}  // namespace

std::optional<ModuleIcons> ReadModuleIcons(std::span<const std::uint8_t> bytes) {
    ByteReader file(bytes);
    if (!file.Has(0, 0x40) || file.U16(0) != 0x5A4D) return std::nullopt;  // "MZ"
    const std::uint32_t header = file.U32(0x3C);
    ResourceSet set;
    bool read = false;
    if (file.U32(header) == 0x00004550u)  // "PE\0\0"
        read = ReadPeResources(file, &set);
    else if (file.U16(header) == 0x454E)  // "NE"
        read = ReadNeResources(file, &set);
    if (!read) return std::nullopt;
    ModuleIcons icons;
    for (Bytes group : set.groups) {
        std::vector<Bytes> images = ResolveGroup(group, set.icons);
        // Groups left with no image get no index: if the second of three is dropped, index 1 is
        // the third. The result still views the caller's bytes, which must stay alive until
        // DecodeModuleGroup is done.
        if (!images.empty()) icons.groups.push_back(std::move(images));
    }
    return icons;
}

std::vector<IconImage> DecodeModuleGroup(const ModuleIcons& icons, int index) {
    std::vector<IconImage> images;
    if (index < 0 || index >= static_cast<int>(icons.groups.size())) return images;
    // Images that fail to decode are left out, so the result may be shorter than the group, or
    // empty.
    for (Bytes data : icons.groups[static_cast<std::size_t>(index)])
        if (std::optional<IconImage> image = DecodeIconResource(data)) images.push_back(std::move(*image));
    return images;
}

}  // namespace platform::detail
