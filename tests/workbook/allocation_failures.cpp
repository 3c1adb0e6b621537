/*
 * Replaces the program's global operator new and delete so that a chosen allocation can be made to
 * fail. Each form of new asks NextFails first and reaches malloc or aligned_alloc only when told
 * to go on; the throwing forms turn a null answer into bad_alloc. The settings and the count live
 * in one memory mapping shared across fork. Constructing an AllocationFailures resets the count
 * and arms the failures, and destroying it disarms them. There is one state for the whole program,
 * so two such objects alive at once would overwrite each other's settings.
 */
#include "allocation_failures.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The allocations counted while failures are armed, the first to fail (0:
// none armed), and whether one has failed. Shared with child processes, so
// that failures there count as well.
struct FailureState {
    std::atomic<std::uint64_t> counted{0};
    std::atomic<std::uint64_t> failFrom{0};
    std::atomic<bool> sticky{true};
    std::atomic<bool> struck{false};
};

FailureState& State() noexcept {
    // Mapped directly rather than allocated, since operator new itself calls this and would
    // otherwise run back into it. A child shares the count only if the mapping exists before the
    // fork, which the AllocationFailures constructor sees to. It is never unmapped, so allocations
    // made while the program shuts down still find it.
    static FailureState* const state = [] {
        void* shared = ::mmap(nullptr, sizeof(FailureState), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED) {
            std::abort();
        }
        return new (shared) FailureState;
    }();
    return *state;
}

bool NextFails() noexcept {
    FailureState& state = State();
    const std::uint64_t first = state.failFrom.load();
    // While nothing is armed, allocations are not counted either.
    if (first == 0) {
        return false;
    }
    // fetch_add answers the count before the addition, so the first allocation gets number 1. With
    // first at 3, sticky fails numbers 3, 4, 5 and so on, and otherwise number 3 alone.
    const std::uint64_t number = state.counted.fetch_add(1) + 1;
    const bool fails = state.sticky.load() ? number >= first : number == first;
    if (fails) {
        state.struck.store(true);
    }
    return fails;
}

void* Allocate(std::size_t size) noexcept {
    // malloc(0) may answer null, which the callers would take for a failure, so one byte is asked
    // for instead.
    return NextFails() ? nullptr : std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    if (NextFails()) {
        return nullptr;
    }
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a whole number of alignments.
    const std::size_t rounded = (size == 0 ? align : (size + align - 1) / align * align);
    // A size of 33 at alignment 16 has become 48, and a size of 0 one whole alignment.
    return std::aligned_alloc(align, rounded);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* block = Allocate(size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    if (void* block = AllocateAligned(size, alignment)) {
        return block;
    }
    throw std::bad_alloc();
}

}  // namespace

namespace workbook_test {

AllocationFailures::AllocationFailures(std::uint64_t first, bool sticky) {
    FailureState& state = State();
    state.counted.store(0);
    state.struck.store(false);
    state.sticky.store(sticky);
    // Stored last because this is what arms the failures: set earlier, allocations could be
    // counted before the reset or judged by the previous sticky setting.
    state.failFrom.store(first);
}

AllocationFailures::~AllocationFailures() {
    // The struck flag is left as it is, so Struck() still answers for this run until the next
    // object is constructed.
    State().failFrom.store(0);
}

bool AllocationFailures::Struck() {
    return State().struck.load();
}

}  // namespace workbook_test

// The program's allocation functions, every form, so that none of the
// run time's is linked beside them.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

// Blocks from malloc and from aligned_alloc are both released with free, so every form of delete
// comes down to it and can ignore the size and alignment it is given.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
