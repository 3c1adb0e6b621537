// Heap blocks for the whole system: zero-filled allocation, resizing that
// keeps the content, and the copy and fill helpers that go with them.
//
// Every block from MEM_alloc or MEM_realloc carries its size in a small
// header in front of it, so it must be released with MEM_free (or resized with
// MEM_realloc), never with std::free. Sizes are byte counts.
#pragma once

#include <cstdint>

// A new zero-filled block of size bytes, or null when the heap is exhausted.
void* MEM_alloc(std::uint32_t size);

// Releases a block from MEM_alloc or MEM_realloc; a null block is ignored.
void MEM_free(void* block);

// The block resized to size bytes, its content kept up to the smaller of the
// two sizes and any grown tail zero-filled. A null block is allocated afresh.
// Null on failure, the old block then left untouched and still owned by the
// caller.
void* MEM_realloc(void* block, std::uint32_t size);

// Copies n bytes between blocks that do not overlap; returns destination.
void* MEM_copy(void* destination, const void* source, std::uint32_t n);

// Copies n bytes between blocks that may overlap; returns destination.
void* MEM_move(void* destination, const void* source, std::uint32_t n);

// Fills n bytes of block with the low byte of value; returns 0.
int MEM_set(void* block, int value, std::uint32_t n);
