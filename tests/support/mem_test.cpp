/*
 * Checks the MEM_ wrappers for zero filling, return values and exact byte counts. Allocation and
 * the grown part of a reallocation must read as zero, so churn_heap first leaves freed, non-zero
 * memory for the allocator to reuse, and all_bytes_are then scans the result. Each test frees the
 * blocks it allocates, and after MEM_realloc only the returned pointer is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/mem.h"

namespace {

bool all_bytes_are(const void* block, std::size_t n, unsigned char value) {
    // Unsigned bytes matter here: as a signed char, 0xEE would be negative and never equal the
    // value passed in.
    const auto* bytes = static_cast<const unsigned char*>(block);
    return std::all_of(bytes, bytes + n, [value](unsigned char b) { return b == value; });
}

// Leaves freed, dirty memory behind so that a block that is not filled shows it.
void churn_heap(std::uint32_t size) {
    void* dirty = MEM_alloc(size);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(dirty, nullptr);
    MEM_set(dirty, 0xA5, size);
    MEM_free(dirty);
}

}  // namespace

TEST(Mem, AllocZeroFillsBlocksOfEverySize) {
    // Sizes on both sides of the old 32000-byte fill cut-off, and far beyond.
    for (std::uint32_t size : {1u, 17u, 31999u, 32000u, 32768u, 1u << 20}) {
        churn_heap(size);
        void* block = MEM_alloc(size);
        ASSERT_NE(block, nullptr) << size;
        EXPECT_TRUE(all_bytes_are(block, size, 0)) << size;
        MEM_free(block);
    }
}

TEST(Mem, AllocOfZeroBytesGivesAFreeableBlock) {
    void* block = MEM_alloc(0);
    EXPECT_NE(block, nullptr);
    MEM_free(block);
}

TEST(Mem, FreeOfNullDoesNothing) {
    MEM_free(nullptr);
}

TEST(Mem, SetFillsAnyCountAndReturnsZero) {
    for (std::uint32_t size : {1u, 31999u, 32000u, 40000u}) {
        // The additional last byte stays 0 as a guard, so a fill that runs one byte too far is
        // caught.
        std::vector<unsigned char> block(size + 1, 0);
        EXPECT_EQ(MEM_set(block.data(), 0x7F, size), 0) << size;
        EXPECT_TRUE(all_bytes_are(block.data(), size, 0x7F)) << size;
        EXPECT_EQ(block[size], 0) << "wrote past the count for " << size;
    }
}

TEST(Mem, SetUsesTheLowByteOfTheValue) {
    unsigned char block[4] = {};
    MEM_set(block, 0x1234, sizeof block);
    // 0x1234 is cut to its low byte, 0x34, as with memset.
    EXPECT_TRUE(all_bytes_are(block, sizeof block, 0x34));
}

TEST(Mem, ReallocKeepsContentAndZeroFillsTheGrownTail) {
    constexpr std::uint32_t kOld = 100;
    constexpr std::uint32_t kNew = 40000;
    auto* block = static_cast<unsigned char*>(MEM_alloc(kOld));
    ASSERT_NE(block, nullptr);
    // The values run from 1 to 100: none is zero and no two are equal, so cleared or shifted
    // content cannot pass.
    for (std::uint32_t i = 0; i < kOld; ++i) block[i] = static_cast<unsigned char>(i + 1);

    // Dirties a block of the new size, since the grown one may land there; its last 39900 bytes
    // must still read as zero.
    churn_heap(kNew);
    auto* grown = static_cast<unsigned char*>(MEM_realloc(block, kNew));
    ASSERT_NE(grown, nullptr);
    for (std::uint32_t i = 0; i < kOld; ++i) ASSERT_EQ(grown[i], i + 1) << i;
    EXPECT_TRUE(all_bytes_are(grown + kOld, kNew - kOld, 0));
    MEM_free(grown);
}

TEST(Mem, ReallocAfterShrinkingDoesNotBringBackOldBytes) {
    auto* block = static_cast<unsigned char*>(MEM_alloc(64));
    ASSERT_NE(block, nullptr);
    MEM_set(block, 0xEE, 64);
    block = static_cast<unsigned char*>(MEM_realloc(block, 8));
    ASSERT_NE(block, nullptr);
    // Bytes 8 to 63 held 0xEE before the shrink and may still do so if the block never moved.
    // Growing must count from the shrunken size of 8 and clear the other 56.
    block = static_cast<unsigned char*>(MEM_realloc(block, 64));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(all_bytes_are(block, 8, 0xEE));
    EXPECT_TRUE(all_bytes_are(block + 8, 56, 0));
    MEM_free(block);
}

TEST(Mem, ReallocOfNullAllocatesAZeroFilledBlock) {
    void* block = MEM_realloc(nullptr, 300);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(all_bytes_are(block, 300, 0));
    MEM_free(block);
}

TEST(Mem, CopyReturnsDestinationWithTheBytesCopied) {
    const char source[] = "abcdef";
    char destination[8] = "-------";
    // Only three bytes are copied and no terminator, so the remaining dashes and the original
    // terminator stay.
    EXPECT_EQ(MEM_copy(destination, source, 3), destination);
    EXPECT_STREQ(destination, "abc----");
}

TEST(Mem, MoveHandlesOverlapInBothDirections) {
    char forward[] = "0123456789";
    // The destination starts inside the source. Copying upwards byte by byte would read bytes
    // already overwritten and give "0101010789".
    EXPECT_EQ(MEM_move(forward + 2, forward, 5), forward + 2);
    EXPECT_STREQ(forward, "0101234789");

    char backward[] = "0123456789";
    // Here the source lies above the destination, so copying downwards from the last byte would
    // fail instead, giving "6756756789".
    EXPECT_EQ(MEM_move(backward, backward + 3, 5), backward);
    EXPECT_STREQ(backward, "3456756789");
}
