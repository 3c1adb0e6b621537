/*
 * Drives the LST_ lists, in which integer handles name slots of one global table and each list is
 * a ring of MEM_alloc blocks with a current node. The fixture rebuilds that table around each
 * test, so handle numbers are predictable from 0. Helpers build lists from letters and read them
 * back as strings, which lets a single comparison cover both order and content. LST_status reports
 * on the latest LST_ call, so it has to be read before a helper such as contents or current makes
 * calls of its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/lists.h"
#include "support/mem.h"

namespace {

// Every test starts from a fresh table of the default size and leaves none.
class Lists : public testing::Test {
  protected:
    void SetUp() override {
        // LST_init keeps a table that already exists, so without this call one left from earlier
        // would carry its lists into the test.
        LST_term();
        LST_init();
    }
    void TearDown() override { LST_term(); }

    // A list of one-letter blocks, the first current.
    static LST_handle list_of(const std::string& letters) {
        // The first append makes its block current and later ones leave that alone, so "ABC" gives
        // three nodes with A current.
        const LST_handle handle = LST_create();
        for (char letter : letters) append_text(handle, std::string(1, letter));
        return handle;
    }

    static void append_text(LST_handle handle, const std::string& text) {
        // One extra byte holds the terminator, because text_of reads the block back as a C string.
        // A successful append hands the block to the list, which is why the tests never free it
        // themselves.
        auto* block = static_cast<char*>(MEM_alloc(static_cast<std::uint32_t>(text.size() + 1)));
        std::memcpy(block, text.c_str(), text.size() + 1);
        LST_append(handle, block);
    }

    static std::string text_of(void* block) {
        // A missing block turns into visible text, so a failed comparison prints it instead of
        // building a string from a null pointer.
        return block == nullptr ? "<null>" : static_cast<const char*>(block);
    }

    static std::string current(LST_handle handle) { return text_of(LST_get_current(handle)); }

    // The blocks in order of position, read through LST_get_nth.
    static std::string contents(LST_handle handle) {
        std::string letters;
        // LST_count runs again before each step and once more at the end, so afterwards LST_status
        // describes that last count and no longer the call under test.
        for (std::int16_t i = 0; i < LST_count(handle); ++i)
            letters += text_of(LST_get_nth(handle, i));
        return letters;
    }
};

}  // namespace

TEST_F(Lists, CreateTakesTheLowestFreeSlot) {
    EXPECT_EQ(LST_create(), 0);
    EXPECT_EQ(LST_create(), 1);
    // Slot 1 is still live, so the next two creates fill the gap at 0 and then go on to 2.
    LST_destroy(0);
    EXPECT_EQ(LST_create(), 0);
    EXPECT_EQ(LST_create(), 2);
    EXPECT_EQ(LST_status(), LST_OK);
}

TEST_F(Lists, CreateFailsOnceAllSlotsAreLive) {
    for (int i = 0; i < LST_DEFAULT_SLOTS; ++i) ASSERT_EQ(LST_create(), i);
    EXPECT_EQ(LST_create(), LST_NO_LIST);
    EXPECT_EQ(LST_status(), LST_NO_FREE_SLOT);
    // With the table full, this opens exactly one slot, and the next create has to find it.
    LST_destroy(1234);
    EXPECT_EQ(LST_create(), 1234);
}

TEST_F(Lists, InitLeavesAnExistingTableAlone) {
    LST_term();
    LST_init_n(0);  // refused: no table yet
    EXPECT_EQ(LST_create(), LST_NO_LIST);
    LST_init_n(2);
    LST_init();  // the two-slot table stays
    EXPECT_EQ(LST_create(), 0);
    EXPECT_EQ(LST_create(), 1);
    // Had LST_init replaced the table with one of default size, this third create would have
    // returned 2.
    EXPECT_EQ(LST_create(), LST_NO_LIST);
}

TEST_F(Lists, TermReleasesEverythingAndInitStartsAfresh) {
    // Live lists with blocks: the leak checker fails the run if any survive.
    list_of("ABC");
    const LST_handle second = list_of("DE");
    LST_term();
    EXPECT_EQ(LST_count(second), 0);
    EXPECT_EQ(LST_status(), LST_UNKNOWN_HANDLE);
    LST_init();
    // Slot 0 held "ABC" before the table was released, so an empty list here shows that nothing
    // carried over.
    EXPECT_EQ(LST_create(), 0);
    EXPECT_TRUE(LST_is_empty(0));
}

TEST_F(Lists, FirstAppendedBlockStaysCurrentAndNextWrapsAround) {
    const LST_handle list = list_of("ABC");
    EXPECT_EQ(LST_count(list), 3);
    EXPECT_FALSE(LST_is_empty(list));
    EXPECT_EQ(current(list), "A");
    std::string seen;
    // Four steps on a ring of three pass the end once: from A to B, C, A and B, which leaves index
    // 1 current.
    for (int i = 0; i < 4; ++i) {
        LST_next(list);
        seen += current(list);
    }
    EXPECT_EQ(seen, "BCAB");
    EXPECT_EQ(LST_current_index(list), 1);
    LST_rewind(list);
    EXPECT_EQ(current(list), "A");
    EXPECT_EQ(LST_current_index(list), 0);
}

TEST_F(Lists, EmptyListHasNoCurrentNode) {
    const LST_handle list = LST_create();
    EXPECT_TRUE(LST_is_empty(list));
    LST_next(list);
    LST_rewind(list);
    EXPECT_EQ(LST_get_current(list), nullptr);
    EXPECT_EQ(LST_status(), LST_OK);
    // Zero is also a valid position, so only the status tells an empty list from one whose first
    // node is current. LST_get_current, by contrast, treats the empty list as a success.
    EXPECT_EQ(LST_current_index(list), 0);
    EXPECT_EQ(LST_status(), LST_BAD_INDEX);
}

TEST_F(Lists, DeletingTheCurrentNodeMakesItsSuccessorCurrent) {
    const struct {
        std::int16_t current;
        std::int16_t deleted;
        const char* left;
        const char* current_after;
        std::int16_t index_after;
    } cases[] = {
        {1, 1, "AC", "C", 1},   // middle: the next node
        {2, 2, "AB", "A", 0},   // last: the ring leads back to the first
        {0, 0, "BC", "B", 0},   // first: its neighbour becomes first and current
        {2, 0, "BC", "C", 1},   // before the current node: same node, one place down
        {0, 2, "AB", "A", 0},   // after the current node: unchanged
        {1, -7, "BC", "B", 0},  // a negative index deletes the first node
    };
    for (const auto& c : cases) {
        const LST_handle list = list_of("ABC");
        LST_set_current(list, c.current);
        LST_delete_nth(list, c.deleted);
        // Checked before contents and current, whose own LST_ calls would overwrite the status of
        // the deletion.
        EXPECT_EQ(LST_status(), LST_OK);
        EXPECT_EQ(contents(list), c.left) << c.current << " " << c.deleted;
        EXPECT_EQ(current(list), c.current_after) << c.current << " " << c.deleted;
        EXPECT_EQ(LST_current_index(list), c.index_after) << c.current << " " << c.deleted;
        // The ring holds after the deletion: walking count steps returns home.
        for (std::int16_t i = 0; i < LST_count(list); ++i) LST_next(list);
        EXPECT_EQ(current(list), c.current_after);
        LST_destroy(list);
    }
}

TEST_F(Lists, DeletingTheOnlyNodeLeavesAnEmptyList) {
    const LST_handle list = list_of("A");
    LST_delete_nth(list, 0);
    EXPECT_TRUE(LST_is_empty(list));
    EXPECT_EQ(LST_get_current(list), nullptr);
    append_text(list, "Z");  // the list works on as a fresh one
    EXPECT_EQ(current(list), "Z");
}

TEST_F(Lists, IndexesNotBelowTheCountSelectNothing) {
    const LST_handle list = list_of("ABC");
    // B is made current so that a refused call which still moved to the first or last node would
    // be noticed.
    LST_set_current(list, 1);

    // With three nodes the valid positions are 0 to 2, so 3 is the first one refused.
    EXPECT_EQ(LST_get_nth(list, 3), nullptr);
    EXPECT_EQ(LST_status(), LST_BAD_INDEX);
    LST_set_current(list, 3);
    EXPECT_EQ(LST_status(), LST_BAD_INDEX);
    EXPECT_EQ(current(list), "B");
    LST_delete_nth(list, 3);
    EXPECT_EQ(LST_status(), LST_BAD_INDEX);
    EXPECT_EQ(contents(list), "ABC");
    EXPECT_EQ(LST_get_nth(list, 32767), nullptr);
    EXPECT_EQ(LST_status(), LST_BAD_INDEX);
}

TEST_F(Lists, NegativeIndexesSelectTheFirstNode) {
    const LST_handle list = list_of("ABC");
    EXPECT_EQ(text_of(LST_get_nth(list, -1)), "A");
    EXPECT_EQ(text_of(LST_get_nth(list, -32768)), "A");
    // Moving to C first makes the jump back visible; otherwise A would be current even if the
    // negative index did nothing.
    LST_set_current(list, 2);
    LST_set_current(list, -5);
    EXPECT_EQ(current(list), "A");
    EXPECT_EQ(LST_status(), LST_OK);
}

TEST_F(Lists, EmptyListRefusesEveryIndex) {
    const LST_handle list = LST_create();
    EXPECT_EQ(LST_get_nth(list, 0), nullptr);
    EXPECT_EQ(LST_status(), LST_BAD_INDEX);
    // A negative index stands for the first node, and here there is none, so it is refused just
    // like 0.
    EXPECT_EQ(LST_get_nth(list, -1), nullptr);
    LST_set_current(list, -1);
    EXPECT_EQ(LST_get_current(list), nullptr);
    LST_delete_nth(list, -1);
    EXPECT_EQ(LST_status(), LST_BAD_INDEX);
    LST_delete_nth(list, 0);
    EXPECT_EQ(LST_status(), LST_BAD_INDEX);
    EXPECT_TRUE(LST_is_empty(list));
}

TEST_F(Lists, ClearReleasesEveryNodeAndKeepsTheList) {
    const LST_handle list = list_of("ABCD");
    // Moves the current node off the first one, so that clearing must also reset a position in the
    // middle of the ring.
    LST_next(list);
    LST_clear(list);
    EXPECT_EQ(LST_status(), LST_OK);
    EXPECT_TRUE(LST_is_empty(list));
    EXPECT_EQ(LST_get_current(list), nullptr);
    append_text(list, "E");
    EXPECT_EQ(current(list), "E");
    // Had LST_clear given up the slot, this create would have returned the handle of the list
    // itself.
    EXPECT_EQ(LST_create(), list + 1);  // the slot stayed taken
}

TEST_F(Lists, SuccessfulCallClearsAnEarlierFailure) {
    const LST_handle list = list_of("AB");
    LST_get_nth(list, 5);
    ASSERT_EQ(LST_status(), LST_BAD_INDEX);
    EXPECT_EQ(LST_count(list), 2);
    EXPECT_EQ(LST_status(), LST_OK);
}

TEST_F(Lists, UnknownHandlesGiveNeutralResults) {
    const LST_handle live = list_of("A");
    // Slot 1 was valid once and lies within the table, so the loop covers a stale handle as well
    // as negative ones, the first past the last slot and the largest 16-bit value.
    const LST_handle freed = LST_create();
    LST_destroy(freed);
    for (LST_handle handle :
         {LST_handle{-1}, LST_handle{-300}, freed, LST_DEFAULT_SLOTS, LST_handle{32767}}) {
        // Reads the status of the latest call, so it must directly follow the routine it names.
        const auto expect_unknown = [handle](const char* routine) {
            EXPECT_EQ(LST_status(), LST_UNKNOWN_HANDLE) << routine << " " << handle;
        };
        EXPECT_TRUE(LST_is_empty(handle));
        expect_unknown("is_empty");
        EXPECT_EQ(LST_count(handle), 0);
        expect_unknown("count");
        EXPECT_EQ(LST_get_current(handle), nullptr);
        expect_unknown("get_current");
        EXPECT_EQ(LST_current_index(handle), 0);
        expect_unknown("current_index");
        EXPECT_EQ(LST_get_nth(handle, 0), nullptr);
        expect_unknown("get_nth");
        LST_rewind(handle);
        expect_unknown("rewind");
        LST_next(handle);
        expect_unknown("next");
        LST_set_current(handle, 0);
        expect_unknown("set_current");
        LST_delete_nth(handle, 0);
        expect_unknown("delete_nth");
        LST_clear(handle);
        expect_unknown("clear");
        LST_destroy(handle);
        expect_unknown("destroy");
    }
    EXPECT_EQ(current(live), "A");  // nothing touched the live list
}

TEST_F(Lists, AppendToAnUnknownHandleLeavesTheBlockWithTheCaller) {
    void* block = MEM_alloc(8);
    // A failed append does not take ownership. Code that appends must therefore free the block
    // itself when the handle is unknown, or it leaks.
    LST_append(-1, block);
    EXPECT_EQ(LST_status(), LST_UNKNOWN_HANDLE);
    MEM_free(block);  // still ours: a double free would be reported
}

TEST_F(Lists, RoutinesWithoutATableActOnNothing) {
    LST_term();
    // The second call finds no table and must do nothing.
    LST_term();
    EXPECT_EQ(LST_create(), LST_NO_LIST);
    // Without a table, create reports the same status as with a full one, while routines that take
    // a handle report it as unknown.
    EXPECT_EQ(LST_status(), LST_NO_FREE_SLOT);
    EXPECT_TRUE(LST_is_empty(0));
    EXPECT_EQ(LST_status(), LST_UNKNOWN_HANDLE);
    EXPECT_EQ(LST_get_nth(0, 0), nullptr);
    EXPECT_EQ(LST_status(), LST_UNKNOWN_HANDLE);
    LST_delete_nth(0, 0);
    LST_destroy(0);
    EXPECT_EQ(LST_status(), LST_UNKNOWN_HANDLE);
}
