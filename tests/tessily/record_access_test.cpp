/*
 * Checks how messages and values are stored in a plugin record when text is too long, a list is
 * full or an id is not found. The record tests each start from a new record with no messages, so
 * their expected counts begin at zero. Failures show both in what a call returns and in what the
 * record holds afterwards, so the tests look at both. The splitting of text is also tested by
 * itself on plain buffers, without a record.
 */
#include "record_access.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "plugin_values.h"
#include "tessily_fixtures.h"

namespace {

using tessily::AddErrorText;
using tessily::AddWarning;
using tessily::TakeTextPiece;
using tessily_test::TestRecord;

TestRecord empty_record() {
    return TestRecord({tessily_test::range_input(730, "GROSS WEIGHT", 1.0, 0.0, 2.0)},
                      {tessily_test::output(1228)});
}

// The prefix is 8 characters, so 8 + 70 = 78 still fits a slot's 79-character limit.
TEST(ErrorText, ShortMessageTakesOneSlotWithThePrefix) {
    TestRecord record = empty_record();
    const std::string message(70, 'm');
    EXPECT_EQ(AddErrorText(message.c_str(), record.get()), 0);
    ASSERT_EQ(record->error_count, 1);
    EXPECT_EQ(std::string(record->errors[0]), "Error : " + message);
    EXPECT_EQ(std::strlen(record->errors[0]), 78u);
}

// The text is 208 characters with the prefix. The blank after the colon is the last break within
// 79, so the first slot ends there and the blank is dropped. The 200 letters have no break and are
// cut at 79, 79 and 42.
TEST(ErrorText, LongWordIsCutAtThePrefixBlankThenHard) {
    TestRecord record = empty_record();
    const std::string message(200, 'w');
    EXPECT_EQ(AddErrorText(message.c_str(), record.get()), 0);
    ASSERT_EQ(record->error_count, 4);
    EXPECT_EQ(std::string(record->errors[0]), "Error :");
    EXPECT_EQ(std::string(record->errors[1]), std::string(79, 'w'));
    EXPECT_EQ(std::string(record->errors[2]), std::string(79, 'w'));
    EXPECT_EQ(std::string(record->errors[3]), std::string(42, 'w'));
}

// The leading line feed adds a second blank after the prefix's own, and the last one leaves a
// trailing blank; neither is trimmed.
TEST(ErrorText, LineFeedsBecomeBlanks) {
    TestRecord record = empty_record();
    EXPECT_EQ(AddErrorText("\nWind Magnitude is out of range\n", record.get()), 0);
    ASSERT_EQ(record->error_count, 1);
    EXPECT_EQ(std::string(record->errors[0]), "Error :  Wind Magnitude is out of range ");
}

// No slot is spent on a bare prefix, and the call still counts as a success.
TEST(ErrorText, EmptyOrMissingTextStoresNothing) {
    TestRecord record = empty_record();
    EXPECT_EQ(AddErrorText("", record.get()), 0);
    EXPECT_EQ(AddErrorText(nullptr, record.get()), 0);
    EXPECT_EQ(record->error_count, 0);
}

TEST(ErrorText, SixtyThirdPieceIsFollowedByTheFullMessage) {
    TestRecord record = empty_record();
    for (int i = 0; i < 62; ++i) ASSERT_EQ(AddErrorText("x", record.get()), 0);
    ASSERT_EQ(record->error_count, 62);
    // This text needs three slots and two are left. Its first piece goes to index 62, the notice
    // takes index 63, and the letters are lost.
    EXPECT_EQ(AddErrorText(std::string(100, 'y').c_str(), record.get()), -1);
    EXPECT_EQ(record->error_count, 64);
    EXPECT_EQ(std::string(record->errors[62]), "Error :");
    EXPECT_EQ(std::string(record->errors[63]), tessily::kErrorsFullText);
    EXPECT_EQ(AddErrorText("more", record.get()), -1);
    EXPECT_EQ(record->error_count, 64);
}

// The message fits whole in index 62, yet the notice follows at once. A return of -1 therefore
// does not mean that the text was not stored.
TEST(ErrorText, CountNeverRestsAtSixtyThree) {
    TestRecord record = empty_record();
    for (int i = 0; i < 62; ++i) AddErrorText("x", record.get());
    EXPECT_EQ(AddErrorText("one", record.get()), -1);
    EXPECT_EQ(record->error_count, 64);
    EXPECT_EQ(std::string(record->errors[62]), "Error : one");
}

struct PieceCase {
    const char* text;
    std::int16_t max;
    const char* piece;
    const char* rest;
};

class TextPiece : public testing::TestWithParam<PieceCase> {};

TEST_P(TextPiece, CutsAtTheLastBreakWithinTheLimit) {
    const PieceCase& c = GetParam();
    std::string text = c.text;
    text.resize(text.size() + 1);
    // One character beyond the limit leaves room for the terminator; the Z filling makes a missing
    // one show up in the comparison.
    std::string piece(static_cast<std::size_t>(c.max) + 1, 'Z');
    TakeTextPiece(text.data(), piece.data(), c.max);
    EXPECT_STREQ(piece.c_str(), c.piece);
    EXPECT_STREQ(text.c_str(), c.rest);
}

// A period breaks the text and stays with the rest, while blanks at the cut are dropped. In "a
// bcdefg" the blank at index 1 is not taken as a break, so the cut falls hard at 4.
INSTANTIATE_TEST_SUITE_P(Cases, TextPiece,
                         testing::Values(PieceCase{"short text", 79, "short text", ""},
                                         PieceCase{"value 12.5 and more", 9, "value 12",
                                                   ".5 and more"},
                                         PieceCase{"abcdefghij", 4, "abcd", "efghij"},
                                         PieceCase{"a bcdefg", 4, "a bc", "defg"},
                                         PieceCase{"abc   def", 3, "abc", "def"},
                                         PieceCase{"x", 79, "x", ""}, PieceCase{"", 79, "", ""}));

// Unlike an error, a long warning does not run on into further slots: the last 20 characters are
// lost.
TEST(Warnings, TextIsCutToEightyCharactersAndOperandsKept) {
    TestRecord record = empty_record();
    const std::string text(100, 't');
    EXPECT_EQ(AddWarning(3, text.c_str(), 484.0, 4, 658.0, record.get()), 0);
    ASSERT_EQ(record->warning_count, 1);
    const PluginWarning& w = record->warnings[0];
    EXPECT_EQ(w.kind, 3);
    EXPECT_EQ(std::string(w.text), std::string(80, 't'));
    EXPECT_EQ(w.first_value, 484.0);
    EXPECT_EQ(w.relation, 4);
    EXPECT_EQ(w.second_value, 658.0);
}

// All 64 slots take warnings; no notice replaces the last one.
TEST(Warnings, SixtyFifthIsRefusedAndNullRecordToo) {
    TestRecord record = empty_record();
    for (int i = 0; i < 64; ++i) ASSERT_EQ(AddWarning(0, "n", 0, 0, 0, record.get()), 0);
    EXPECT_EQ(AddWarning(0, "n", 0, 0, 0, record.get()), -1);
    EXPECT_EQ(record->warning_count, 64);
    EXPECT_EQ(AddWarning(0, "n", 0, 0, 0, nullptr), -1);
}

TEST(Warnings, ClearingEmptiesBothLists) {
    TestRecord record = empty_record();
    AddErrorText("e", record.get());
    AddWarning(0, "w", 0, 0, 0, record.get());
    tessily::ClearMessages(record.get());
    EXPECT_EQ(record->error_count, 0);
    EXPECT_EQ(record->warning_count, 0);
    // The first text is blanked as well as the count.
    EXPECT_EQ(record->errors[0][0], '\0');
    EXPECT_EQ(record->warnings[0].text[0], '\0');
}

TEST(InputsAndOutputs, OnlyTheCurrentModesEntriesAreFound) {
    TestRecord record = empty_record();
    record.set(730, 1.5);
    EXPECT_EQ(tessily::GetInputValue(730, record.get()), 1.5);
    EXPECT_EQ(tessily::GetInputValue(731, record.get()), tessily::kUndefined);
    EXPECT_EQ(tessily::SetOutputValue(1228, 970.0, record.get()), 0);
    EXPECT_EQ(record->modes[0].outputs[0].value, 970.0);
    EXPECT_EQ(tessily::SetOutputValue(1052, 1.0, record.get()), -1);
    // No mode in the record has this id, so the input and output found above can no longer be
    // reached.
    record->current_mode_id = -1;
    EXPECT_EQ(tessily::GetInputValue(730, record.get()), tessily::kUndefined);
    EXPECT_EQ(tessily::SetOutputValue(1228, 1.0, record.get()), -1);
}

}  // namespace
