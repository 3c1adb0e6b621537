/*
 * Checks how a bounded list of error messages accepts, cuts, drops and reports what is put into
 * it, first on a bare ErrorList and then through the ACFT_ functions that reach the list inside an
 * aircraft record. The fixture registers one record in the shared AircraftList and keeps a plain
 * pointer to it, so a test can write by id and check by pointer, or the other way round.
 */
#include "error_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "aircraft_list.h"
#include "aircraft_record.h"

namespace {

using orvan::AircraftList;
using orvan::AircraftRecord;
using orvan::ErrorList;

// Twenty messages fill the list. The twenty-first is dropped whole, text and code, so the last
// code stays -20 instead of becoming -21.
TEST(ErrorList, KeepsTheFirstTwentyMessagesAndTheTwentiethCode) {
    ErrorList list;
    for (int i = 1; i <= 21; ++i) {
        list.add(static_cast<std::int16_t>(-i), "message " + std::to_string(i));
    }
    EXPECT_EQ(list.count(), 20);
    EXPECT_EQ(list.last_code(), -20);
    EXPECT_EQ(list.text(0)->view(), "message 1");
    EXPECT_EQ(list.text(19)->view(), "message 20");
    EXPECT_EQ(list.text(20), nullptr);
}

TEST(ErrorList, KeepsTheFirstSeventyNineCharactersOfALongMessage) {
    const std::string hundred(100, 'x');
    ErrorList list;
    list.add(-4, hundred);
    EXPECT_EQ(list.text(0)->view(), hundred.substr(0, 79));
    // 79 characters and the terminator take 80 bytes, the buffer size used by the copy-out tests
    // below.
    EXPECT_EQ(list.text(0)->data()[79], '\0');
}

TEST(ErrorList, PoppingTheOnlyMessageResetsTheLastCodeAndAnEmptyListStaysEmpty) {
    ErrorList list;
    list.add(-6, "a");
    // The two codes differ to show that a pop does not roll the code back: "a" is left, yet the
    // code still reads -5.
    list.add(-5, "b");
    list.pop();
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.last_code(), -5);  // the code follows the newest accepted message only
    list.pop();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.last_code(), 0);
    list.pop();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.last_code(), 0);
}

TEST(ErrorList, TextOutsideTheMessagesIsNull) {
    ErrorList list;
    list.add(-1, "only");
    EXPECT_EQ(list.text(-1), nullptr);
    EXPECT_EQ(list.text(1), nullptr);
}

class AircraftErrors : public ::testing::Test {
  protected:
    static constexpr std::int16_t kId = 4;
    void SetUp() override {
        // The list is shared by the whole process, so leftovers of another test are removed first.
        AircraftList::instance().remove_all();
        auto record = std::make_unique<AircraftRecord>();
        // Taken before the move, since the list owns the record afterwards. The pointer is good
        // until remove_all.
        record_ = record.get();
        AircraftList::instance().add(kId, std::move(record));
    }
    void TearDown() override { AircraftList::instance().remove_all(); }

    AircraftRecord* record_ = nullptr;
};

TEST_F(AircraftErrors, AddFormatsLikePrintf) {
    orvan::ACFT_add_error(record_, -13, "Value %d of %s is %.2f", 3, "WEIGHT", 1.5);
    EXPECT_EQ(record_->errors.text(0)->view(), "Value 3 of WEIGHT is 1.50");
    EXPECT_EQ(record_->errors.last_code(), -13);
    orvan::ACFT_add_error(nullptr, -1, "ignored");  // no aircraft, nothing to add to
}

TEST_F(AircraftErrors, CountAndTextAnswerMinusOneForUnknownAircraft) {
    EXPECT_EQ(orvan::ACFT_error_count(kId + 1), -1);
    std::array<char, 80> buffer{};
    // The filler shows that a refused call leaves the caller's buffer untouched.
    buffer.fill('#');
    EXPECT_EQ(orvan::ACFT_error_text(kId + 1, 0, buffer.data()), -1);
    EXPECT_EQ(buffer[0], '#');
}

TEST_F(AircraftErrors, TextCopiesTheMessageWithItsTerminatorAndRefusesNAtTheCount) {
    orvan::ACFT_add_error(record_, -2, "True airspeed < 0 Knots.");
    EXPECT_EQ(orvan::ACFT_error_count(kId), 1);

    std::array<char, 80> buffer{};
    buffer.fill('#');
    // With one message the only valid index is 0, so 1 and -1 are both refused.
    EXPECT_EQ(orvan::ACFT_error_text(kId, 1, buffer.data()), -1);
    EXPECT_EQ(orvan::ACFT_error_text(kId, -1, buffer.data()), -1);
    EXPECT_EQ(buffer[0], '#');

    EXPECT_EQ(orvan::ACFT_error_text(kId, 0, buffer.data()), 0);
    EXPECT_STREQ(buffer.data(), "True airspeed < 0 Knots.");
}

TEST_F(AircraftErrors, AddForIdKeepsAPercentSignAsItStands) {
    // Here the text is not a format, unlike in ACFT_add_error: %s has no argument and must stay
    // two plain characters.
    EXPECT_EQ(orvan::ACFT_add_error_for_id(kId, -7, "100% of %s"), 0);
    EXPECT_EQ(record_->errors.text(0)->view(), "100% of %s");
    EXPECT_EQ(orvan::ACFT_add_error_for_id(kId + 1, -7, "lost"), -1);
}

TEST_F(AircraftErrors, ClearForIdEmptiesTheListAndResetsTheCode) {
    orvan::ACFT_add_error(record_, -3, "one");
    orvan::ACFT_add_error(record_, -5, "two");
    // An unknown id clears nothing, so both messages of aircraft 4 survive.
    orvan::ACFT_clear_errors_for_id(kId + 1);
    EXPECT_EQ(record_->errors.count(), 2);
    orvan::ACFT_clear_errors_for_id(kId);
    EXPECT_EQ(record_->errors.count(), 0);
    EXPECT_EQ(record_->errors.last_code(), 0);
}

TEST_F(AircraftErrors, PopRemovesTheNewestMessage) {
    orvan::ACFT_add_error(record_, -3, "one");
    orvan::ACFT_add_error(record_, -5, "two");
    orvan::ACFT_pop_error(record_);
    EXPECT_EQ(record_->errors.count(), 1);
    EXPECT_EQ(record_->errors.text(0)->view(), "one");
    orvan::ACFT_pop_error(nullptr);
}

}  // namespace
