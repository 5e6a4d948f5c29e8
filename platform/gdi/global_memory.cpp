// The global heap of Windows 3.1 as plain allocations: a block is its own
// handle, and locking gives the same address every time.
#include <cstdlib>
#include <new>
#include <unordered_map>

#include "platform/gdi/gdi_internal.h"

namespace platform {
namespace {

// Nothing the program does needs more; a larger request is a fault.
constexpr std::size_t kMaxBlockBytes = std::size_t{1} << 30;

struct GlobalBlock {
    std::size_t size = 0;
    int locks = 0;
    void* data = nullptr;
};

std::unordered_map<const void*, GlobalBlock*>& BlocksByAddress() {
    static std::unordered_map<const void*, GlobalBlock*> blocks;
    return blocks;
}

GlobalBlock* BlockOf(HGLOBAL handle) {
    if (!handle || !detail::Registry().blocks.count(handle)) return nullptr;
    return static_cast<GlobalBlock*>(handle);
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
    if (bytes > kMaxBlockBytes) return nullptr;
    if (!detail::AllowCreation()) return nullptr;
    // Even an empty block has an address, so that it can be found again.
    void* data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    if (!data) return nullptr;
    auto* block = new (std::nothrow) GlobalBlock{bytes, 0, data};
    if (!block) {
        std::free(data);
        return nullptr;
    }
    detail::Registry().blocks.insert(block);
    BlocksByAddress().emplace(data, block);
    return block;
}

void* GlobalLock(HGLOBAL handle) {
    GlobalBlock* block = BlockOf(handle);
    if (!block) return nullptr;
    ++block->locks;
    return block->data;
}

// TRUE while the block is still locked, as on Windows.
BOOL GlobalUnlock(HGLOBAL handle) {
    GlobalBlock* block = BlockOf(handle);
    if (!block || block->locks == 0) return FALSE;
    return --block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalHandle(const void* pointer) {
    auto it = BlocksByAddress().find(pointer);
    return it == BlocksByAddress().end() ? nullptr : it->second;
}

// None on success; the handle back when it is not a block.
HGLOBAL GlobalFree(HGLOBAL handle) {
    GlobalBlock* block = BlockOf(handle);
    if (!block) return handle;
    BlocksByAddress().erase(block->data);
    detail::Registry().blocks.erase(block);
    std::free(block->data);
    delete block;
    return nullptr;
}

}  // namespace platform
