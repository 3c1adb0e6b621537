/*
 * Checks the shared aircraft list through its own methods and through the look-up ACFT_find. The
 * fixture empties the one instance before and after a test, so ids, current aircraft and records
 * start from nothing. Records go into the list by unique_ptr while a test keeps the raw pointer,
 * which stays good for comparison as long as the list owns the record. Searches are counted as a
 * difference from a value read first, because emptying the list is not shown to reset the counter.
 */
#include "aircraft_list.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using orvan::AircraftList;
using orvan::AircraftRecord;

class AircraftListTest : public ::testing::Test {
  protected:
    void SetUp() override { list().remove_all(); }
    void TearDown() override { list().remove_all(); }

    static AircraftList& list() { return AircraftList::instance(); }

    // The raw pointer is taken before the move, which leaves record null. The model id is 100 +
    // id, so a record handed back later can be told by its number: id 2 carries 102.
    AircraftRecord* open(std::int16_t id) {
        auto record = std::make_unique<AircraftRecord>();
        record->model_id = static_cast<std::int16_t>(100 + id);
        AircraftRecord* raw = record.get();
        list().add(id, std::move(record));
        return raw;
    }
};

TEST_F(AircraftListTest, FindsEveryOpenAircraftAndNothingElse) {
    AircraftRecord* first = open(1);
    AircraftRecord* second = open(2);
    EXPECT_EQ(orvan::ACFT_find(2), second);
    EXPECT_EQ(orvan::ACFT_find(1), first);
    EXPECT_EQ(orvan::ACFT_find(3), nullptr);
    EXPECT_EQ(orvan::ACFT_find(-1), nullptr);
}

TEST_F(AircraftListTest, FindsTheCachedIdWithoutSearchingAgain) {
    open(1);
    open(2);
    // Read after both adds, so what adding costs is left out. Of the two look-ups that follow, the
    // first searches and the second is answered from the cache: one search in all.
    const std::size_t before = list().searches();
    orvan::ACFT_find(2);
    orvan::ACFT_find(2);
    EXPECT_EQ(list().searches(), before + 1);
}

TEST_F(AircraftListTest, AMissClearsTheCache) {
    open(1);
    orvan::ACFT_find(1);
    // Aircraft 1 is in the cache by now. The miss on 9 is one search and the repeated look-up of 1
    // another, hence two.
    const std::size_t before = list().searches();
    EXPECT_EQ(orvan::ACFT_find(9), nullptr);
    orvan::ACFT_find(1);  // searched again: the miss forgot it
    EXPECT_EQ(list().searches(), before + 2);
}

TEST_F(AircraftListTest, LookUpsNeverChangeTheCurrentAircraft) {
    open(1);
    open(2);
    open(3);
    EXPECT_EQ(list().current_id(), 1);
    orvan::ACFT_find(3);
    orvan::ACFT_find(7);
    EXPECT_EQ(list().current_id(), 1);
}

TEST_F(AircraftListTest, RemovedAircraftIsNotFoundThroughTheCache) {
    open(1);
    open(2);
    ASSERT_NE(orvan::ACFT_find(2), nullptr);
    std::unique_ptr<AircraftRecord> removed = list().remove(2);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->model_id, 102);
    // Destroys the record. A cache still holding its pointer would now hand out freed memory
    // instead of null.
    removed.reset();
    EXPECT_EQ(orvan::ACFT_find(2), nullptr);
}

TEST_F(AircraftListTest, RemovingTheCurrentAircraftMakesTheNextOneCurrent) {
    open(1);
    open(2);
    open(3);
    list().remove(1);
    // The order is 1, 2, 3 and the entry after the removed one takes over. With the last one gone
    // the choice wraps to the front, and an emptied list answers -1.
    EXPECT_EQ(list().current_id(), 2);
    ASSERT_TRUE(list().set_current(3));
    list().remove(3);  // the last in the list: the first follows it
    EXPECT_EQ(list().current_id(), 2);
    list().remove(2);
    EXPECT_EQ(list().current_id(), -1);
}

TEST_F(AircraftListTest, RemovingAnotherAircraftKeepsTheCurrentOne) {
    open(1);
    open(2);
    open(3);
    list().remove(2);
    EXPECT_EQ(list().current_id(), 1);
    EXPECT_EQ(list().count(), 2u);
    // The entries close up after a removal: 1, 3 remain, so index 1 is aircraft 3 and index 2 is
    // past the end.
    EXPECT_EQ(list().id_at(1), 3);
    EXPECT_EQ(list().id_at(2), -1);
}

TEST_F(AircraftListTest, SettingAnUnknownAircraftCurrentKeepsTheCurrentOne) {
    open(1);
    open(2);
    EXPECT_FALSE(list().set_current(5));
    EXPECT_EQ(list().current_id(), 1);
    EXPECT_TRUE(list().set_current(2));
    EXPECT_EQ(list().current_id(), 2);
}

// The current record is kept beside the current id: after every change it
// must be the record of the current id, never one already handed back.
TEST_F(AircraftListTest, TheCurrentRecordFollowsTheCurrentAircraft) {
    EXPECT_EQ(list().current_record(), nullptr);
    AircraftRecord* first = open(1);
    open(2);
    AircraftRecord* third = open(3);
    for (std::int16_t id = 4; id < 40; ++id) open(id);  // the list grows and moves its entries
    EXPECT_EQ(list().current_record(), first);
    ASSERT_TRUE(list().set_current(3));
    EXPECT_EQ(list().current_record(), third);
    EXPECT_FALSE(list().set_current(99));
    EXPECT_EQ(list().current_record(), third);
    list().remove(3);
    // Aircraft 4 stood right after 3, so it follows, not the first in the list.
    EXPECT_EQ(list().current_id(), 4);
    EXPECT_EQ(list().current_record(), orvan::ACFT_find(4));
    ASSERT_TRUE(list().set_current(39));
    list().remove(39);  // the last in the list: the first follows it
    EXPECT_EQ(list().current_record(), first);
    list().remove(2);  // another aircraft: the current one stays
    EXPECT_EQ(list().current_record(), first);
    list().remove_all();
    EXPECT_EQ(list().current_record(), nullptr);
    // An aircraft added to an empty list becomes the current one without set_current.
    AircraftRecord* reopened = open(7);
    EXPECT_EQ(list().current_record(), reopened);
    list().remove(7);
    EXPECT_EQ(list().current_record(), nullptr);
}

TEST_F(AircraftListTest, EmptyListFindsNothing) {
    EXPECT_EQ(orvan::ACFT_find(1), nullptr);
    EXPECT_EQ(list().remove(1), nullptr);
    EXPECT_EQ(list().current_id(), -1);
}

}  // namespace
