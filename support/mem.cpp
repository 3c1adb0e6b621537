/*
 * Allocates zero-filled blocks that remember their size in a header just in front of the address
 * the caller gets. Freeing and resizing step back to that header, so they accept only addresses
 * that came from these routines. The copy, move and set routines work on any memory and ignore the
 * header.
 */
#include "support/mem.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// The header in front of each block: the caller's size, padded so that the
// block itself keeps the platform's strictest alignment.
struct alignas(std::max_align_t) BlockHeader {
    std::uint32_t size;  // bytes the caller asked for
};

constexpr std::size_t kHeaderBytes = sizeof(BlockHeader);

BlockHeader* header_of(void* block) {
    return reinterpret_cast<BlockHeader*>(static_cast<unsigned char*>(block) - kHeaderBytes);
}

void* block_of(BlockHeader* header) {
    return reinterpret_cast<unsigned char*>(header) + kHeaderBytes;
}

}  // namespace

void* MEM_alloc(std::uint32_t size) {
    void* raw = std::calloc(1, kHeaderBytes + size);
    if (raw == nullptr) return nullptr;
    auto* header = static_cast<BlockHeader*>(raw);
    header->size = size;
    return block_of(header);
}

void MEM_free(void* block) {
    if (block == nullptr) return;
    std::free(header_of(block));
}

void* MEM_realloc(void* block, std::uint32_t size) {
    if (block == nullptr) return MEM_alloc(size);
    // Read before std::realloc, which may release the old header.
    const std::uint32_t old_size = header_of(block)->size;
    void* raw = std::realloc(header_of(block), kHeaderBytes + size);
    // The old block is still valid and still the caller's.
    if (raw == nullptr) return nullptr;
    auto* header = static_cast<BlockHeader*>(raw);
    header->size = size;
    void* resized = block_of(header);
    // Keeps new bytes zero as in MEM_alloc: growing from 10 to 16 clears bytes 10 to 15.
    if (size > old_size) {
        std::memset(static_cast<unsigned char*>(resized) + old_size, 0, size - old_size);
    }
    return resized;
}

void* MEM_copy(void* destination, const void* source, std::uint32_t n) {
    // Returning early lets both pointers be null when n is 0.
    if (n == 0) return destination;
    return std::memcpy(destination, source, n);
}

void* MEM_move(void* destination, const void* source, std::uint32_t n) {
    if (n == 0) return destination;
    return std::memmove(destination, source, n);
}

int MEM_set(void* block, int value, std::uint32_t n) {
    if (n != 0) std::memset(block, value, n);
    return 0;
}
