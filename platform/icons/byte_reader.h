// Little-endian reads from a file image, each one checked against its end,
// because every offset in an icon or module file comes from outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::detail {

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    // Reads give 0 outside the bytes; callers check Has() first where a
    // value decides what is read next.
    std::uint16_t U16(std::size_t offset) const {
        if (!Has(offset, 2)) return 0;
        return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    std::uint32_t U32(std::size_t offset) const {
        if (!Has(offset, 4)) return 0;
        return static_cast<std::uint32_t>(bytes_[offset]) |
               (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
    }
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    // The bytes [offset, offset + count), or empty when they are not all there.
    std::span<const std::uint8_t> Slice(std::size_t offset, std::size_t count) const {
        if (!Has(offset, count)) return {};
        return bytes_.subspan(offset, count);
    }

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace platform::detail
