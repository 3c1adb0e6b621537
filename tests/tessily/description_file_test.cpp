/*
 * Checks how a model description is read from disk into a record, how damaged files are refused,
 * how the user copy is written back, and how the short information texts are filled. Most tests
 * write a description or edited bytes into their own temporary directory, open it through
 * OpenRecord and compare the record's fields. Release comes last: it frees the block and writes
 * the user copy if both the switch given at opening and the argument given at release ask for it.
 * The expected copy is spelled out field by field with ExpectedBytes. The information tests use no
 * record and pass plain buffers instead.
 */
#include "description_file.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chartkit/collection_writer.h"
#include "support/air_data.h"
#include "tessily_fixtures.h"

namespace {

namespace fs = std::filesystem;
using tessily_test::TempDirectory;

// A file that cannot be opened gives an empty vector, so a comparison with expected bytes fails
// instead of throwing.
std::vector<std::uint8_t> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode keeps the bytes free of newline translation, which would shift the offsets the
// damaged-file tests rely on.
void write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Opens a record from the directory and releases it at the end of the test.
class OpenRecord {
  public:
    // The directory is held by reference and used again at release, so it must be declared before
    // the record: locals are destroyed in reverse order. Passing false for separator hands over
    // the path without its trailing separator.
    OpenRecord(const TempDirectory& dir, std::int16_t user_copy = 0, bool separator = true)
        : dir_(dir) {
        const std::string directory = separator ? dir.with_separator() : dir.path().string();
        // The status is kept for the test to check. On -1 there can still be a block, which has to
        // be released like any other.
        status_ = tessily::ReadModelDescription("Tessily", directory.c_str(), user_copy, &block_);
    }
    // Skips the user copy, so a test that ends early on a failed assertion frees its record
    // without writing a file.
    ~OpenRecord() { release(tessily::UserCopy::skip); }
    // May be called before the destructor to see the effect of closing. The release sets block_ to
    // null, which turns the destructor's second call into a no-op and means the record must not be
    // read through this object afterwards.
    void release(tessily::UserCopy copy) {
        if (block_ != nullptr)
            tessily::ReleaseCalculationRecord(&block_, dir_.with_separator(), copy);
    }
    std::int16_t status() const { return status_; }
    PluginBlock* operator->() { return block_; }
    PluginBlock* get() { return block_; }

  private:
    const TempDirectory& dir_;
    PluginBlock* block_ = nullptr;
    std::int16_t status_ = 0;
};

// Returns a pointer into the block, valid until the record is released, or null if the id is
// absent. Callers assert on null before they use it.
const PluginModeEntry* find_mode(PluginBlock* block, std::uint16_t id) {
    for (std::int16_t m = 0; m < block->mode_count; ++m) {
        if (block->modes[m].mode_id == id) return &block->modes[m];
    }
    return nullptr;
}

// Searches the inputs of one mode, under the same rules as find_mode.
const PluginInputEntry* find_input(const PluginModeEntry& mode, std::uint16_t id) {
    for (std::int16_t i = 0; i < mode.input_count; ++i) {
        if (mode.inputs[i].input_id == id) return &mode.inputs[i];
    }
    return nullptr;
}

// Runs the parameterized test once per byte order. The plain tests that share this name form a
// suite of their own, since the parameterized one gets the prefix ByteOrders.
class ModelFile : public testing::TestWithParam<modelkit::ByteOrder> {};

TEST_P(ModelFile, KitWrittenDescriptionBuildsTheRecord) {
    TempDirectory dir;
    tessilykit::write_description(tessily_data::tessily_description(), dir.path() / "Tessily.mdl",
                                  GetParam());
    OpenRecord record(dir, 1);
    ASSERT_EQ(record.status(), 0);
    EXPECT_EQ(record->mode_count, 39);
    // No mode is selected after reading; -1 stands for that.
    EXPECT_EQ(record->current_mode_id, -1);
    EXPECT_EQ(record->user_copy, 1);
    EXPECT_EQ(record->description_value, 4);
    EXPECT_EQ(std::string(record->model_directory), dir.with_separator());
    EXPECT_EQ(record->error_count, 0);

    const PluginModeEntry* takeoff = find_mode(record.get(), 5075);
    ASSERT_NE(takeoff, nullptr);
    EXPECT_STREQ(takeoff->name, "TAKEOFF - SHP GIVEN");
    EXPECT_EQ(takeoff->category, 3);
    EXPECT_EQ(takeoff->enabled, 1);
    const PluginInputEntry* surface = find_input(*takeoff, 1016);
    ASSERT_NE(surface, nullptr);
    // A choice list puts its default in front as an extra item, so eight choices make nine items
    // and the last choice, ICE, sits at index 8.
    ASSERT_EQ(surface->item_count, 9);
    EXPECT_STREQ(surface->items[0].label, "Default Index");
    EXPECT_EQ(surface->items[0].value, 0.0);
    EXPECT_STREQ(surface->items[8].label, "ICE");
    EXPECT_EQ(surface->items[8].value, 7.0);
    EXPECT_EQ(surface->value, 0.0);
    const PluginInputEntry* weight = find_input(*takeoff, 730);
    ASSERT_NE(weight, nullptr);
    // A number without choices stores three items in fixed order: default, minimum, maximum. Their
    // labels stay empty.
    ASSERT_EQ(weight->item_count, 3);
    EXPECT_EQ(weight->items[0].value, 120000.0);
    EXPECT_EQ(weight->items[1].value, 70000.0);
    EXPECT_EQ(weight->items[2].value, 155000.0);
    EXPECT_STREQ(weight->items[1].label, "");
    EXPECT_STREQ(weight->units, "LB");
    EXPECT_EQ(takeoff->outputs[0].output_id, 1228);
    // An output that is a plain number has no items at all, unlike such an input, and its pointer
    // is null rather than an empty array.
    EXPECT_EQ(takeoff->outputs[0].item_count, 0);
    EXPECT_EQ(takeoff->outputs[0].items, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, ModelFile,
                         testing::Values(modelkit::ByteOrder::little_endian,
                                         modelkit::ByteOrder::big_endian));

// The smallest model that still covers the cases of interest: a number with limits, a list without
// choices, a list with real values, outputs with and without choices, and a second mode that is
// off and has no entries. The offsets and byte sequences further down depend on this exact order,
// so a field or entry added here means working them out again.
tessilykit::Description small_description() {
    tessilykit::Description d;
    d.headerText = "SMALL";
    d.headerValue = 7;
    d.modelName = "SMALL MODEL";
    d.modelDescription = "ONE MODE";
    tessilykit::Mode m;
    m.id = 7100;
    m.category = 5;
    m.name = "M";
    m.typeMask = 6;
    m.switchedOn = 'T';
    tessilykit::Input whole;
    whole.id = 11;
    whole.name = "WHOLE";
    whole.units = "EA";
    whole.type = tessilykit::kWhole;
    whole.defaultValue = 5;
    whole.minimum = 1;
    whole.maximum = 9;
    tessilykit::Input empty_list;
    empty_list.id = 12;
    empty_list.name = "LIST";
    empty_list.type = tessilykit::kChoiceIds;
    // The list has no choices but does have a default, which must still yield one item.
    empty_list.defaultValue = 3;
    tessilykit::Input real_list;
    real_list.id = 13;
    real_list.name = "REALS";
    real_list.type = tessilykit::kChoiceValues;
    real_list.defaultValue = 1.5;
    real_list.choices = {{1.5, "ONE AND A HALF"}, {2.5, "TWO AND A HALF"}};
    m.inputs = {whole, empty_list, real_list};
    tessilykit::Output plain;
    plain.id = 21;
    plain.name = "PLAIN";
    plain.units = "FT";
    plain.type = tessilykit::kWhole;
    tessilykit::Output choices;
    choices.id = 22;
    choices.name = "CHOICES";
    choices.type = tessilykit::kChoiceValues;
    choices.choices = {{3.0, "C"}};
    m.outputs = {plain, choices};
    d.modes.push_back(m);
    tessilykit::Mode off = m;
    off.id = 7101;
    // Reads as enabled 0, where 'T' reads as 1.
    off.switchedOn = 'N';
    off.inputs.clear();
    off.outputs.clear();
    d.modes.push_back(off);
    return d;
}

TEST(ModelFile, EachTypeStoresItsItems) {
    TempDirectory dir;
    tessilykit::write_description(small_description(), dir.path() / "Tessily.mdl");
    OpenRecord record(dir);
    ASSERT_EQ(record.status(), 0);
    ASSERT_EQ(record->mode_count, 2);
    const PluginModeEntry& m = record->modes[0];
    EXPECT_EQ(m.type_mask, 6);
    ASSERT_EQ(m.input_count, 3);
    // Default 5, minimum 1, maximum 9, so index 2 holds the maximum.
    ASSERT_EQ(m.inputs[0].item_count, 3);
    EXPECT_EQ(m.inputs[0].items[0].value, 5.0);
    EXPECT_EQ(m.inputs[0].items[2].value, 9.0);
    ASSERT_EQ(m.inputs[1].item_count, 1);
    EXPECT_STREQ(m.inputs[1].items[0].label, "Default Index");
    EXPECT_EQ(m.inputs[1].items[0].value, 3.0);
    // Two choices plus the default in front; the second choice is therefore at index 2.
    ASSERT_EQ(m.inputs[2].item_count, 3);
    EXPECT_STREQ(m.inputs[2].items[2].label, "TWO AND A HALF");
    EXPECT_EQ(m.outputs[0].item_count, 0);
    // Outputs have no default, so the single choice is the single item, where an input list would
    // hold two.
    ASSERT_EQ(m.outputs[1].item_count, 1);
    EXPECT_EQ(m.outputs[1].items[0].value, 3.0);
    EXPECT_EQ(record->modes[1].enabled, 0);
    EXPECT_EQ(record->modes[1].inputs, nullptr);
    EXPECT_EQ(record->modes[1].outputs, nullptr);
}

TEST(ModelFile, DirectoryWithoutSeparatorGivesTheSameRecord) {
    TempDirectory dir;
    tessilykit::write_description(small_description(), dir.path() / "Tessily.mdl");
    OpenRecord record(dir, 0, false);
    ASSERT_EQ(record.status(), 0);
    // The record stores the directory with a separator even when it was opened without one.
    EXPECT_EQ(std::string(record->model_directory), dir.with_separator());
}

TEST(ModelFile, MissingFileLeavesARecordWithoutModes) {
    TempDirectory dir;
    // Taken as a baseline, so the test does not depend on the count being zero when it starts.
    const std::int32_t users = CLC_user_count();
    {
        OpenRecord record(dir);
        EXPECT_EQ(record.status(), -1);
        // The failed read still hands out a record, and that record counts as a user. The inner
        // scope ends its life so the count can be seen to fall back.
        ASSERT_NE(record.get(), nullptr);
        EXPECT_EQ(record->mode_count, 0);
        EXPECT_EQ(CLC_user_count(), users + 1);
    }
    EXPECT_EQ(CLC_user_count(), users);
}

// The refused files: each yields -1 and a record without modes.
void expect_refused(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    TempDirectory dir;
    write_bytes(dir.path() / "Tessily.mdl", bytes);
    OpenRecord record(dir);
    EXPECT_EQ(record.status(), -1) << what;
    EXPECT_EQ(record->mode_count, 0) << what;
    // A file may be refused after some of its modes have been read. No partly built array may
    // remain then.
    EXPECT_EQ(record->modes, nullptr) << what;
}

// Overwrites two bytes, low byte first, to match the little-endian files these tests build. For
// example 30000, or 0x7530, is stored as 30 75 and -1 as FF FF. Both positions must lie inside the
// vector, as nothing checks them.
void put_short(std::vector<std::uint8_t>& bytes, std::size_t at, std::int16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(value) >> 8) & 0xFF);
}

// Byte offset of the mode count, the sum of the field widths in front of it: 157. The following
// offsets build on it: the first mode at 1183, its input count at 1742 and its first input at
// 1744.
constexpr std::size_t kModeCountAt = 1 + 26 + 8 + 2 + 40 + 80;
constexpr std::size_t kFirstModeAt = kModeCountAt + 2 + 1024;
constexpr std::size_t kFirstInputCountAt = kFirstModeAt + 2 + 2 + 40 + 2 + 1 + 512;
constexpr std::size_t kFirstInputAt = kFirstInputCountAt + 2;

TEST(ModelFile, TruncatedFilesAreRefused) {
    const std::vector<std::uint8_t> whole =
        tessilykit::description_bytes(small_description(), modelkit::ByteOrder::little_endian);
    // Cuts the file at every seventh length, which lands in many different fields without opening
    // a record for each byte. The step may jump over the last length, so one byte short is tried
    // separately below.
    for (std::size_t length = 1; length < whole.size(); length += 7) {
        expect_refused({whole.begin(), whole.begin() + static_cast<long>(length)},
                       "cut at " + std::to_string(length));
    }
    expect_refused({whole.begin(), whole.end() - 1}, "one byte short");
}

TEST(ModelFile, NegativeAndOversizedCountsAreRefused) {
    const std::vector<std::uint8_t> whole =
        tessilykit::description_bytes(small_description(), modelkit::ByteOrder::little_endian);
    // Each case starts again from the intact bytes, so exactly one value is wrong and the refusal
    // can be put down to it.
    std::vector<std::uint8_t> bytes = whole;
    put_short(bytes, kModeCountAt, -1);
    expect_refused(bytes, "negative mode count");
    bytes = whole;
    put_short(bytes, kModeCountAt, 32767);
    expect_refused(bytes, "mode count beyond the file");
    bytes = whole;
    put_short(bytes, kFirstInputCountAt, -3);
    expect_refused(bytes, "negative input count");
    bytes = whole;
    put_short(bytes, kFirstInputCountAt, 30000);
    expect_refused(bytes, "input count beyond the file");
    // The empty list's choice count: id, name, units, type, then its default.
    const std::size_t second_input = kFirstInputAt + 2 + 40 + 20 + 2 + 3 * 2;
    const std::size_t list_count = second_input + 2 + 40 + 20 + 2 + 8;
    bytes = whole;
    // 32767 is the largest signed 16-bit value. The default item added in front would make it
    // 32768.
    put_short(bytes, list_count, 32767);
    expect_refused(bytes, "list count without room for its default item");
    bytes = whole;
    bytes[0] = 'Z';
    expect_refused(bytes, "unknown creator letter");
}

TEST(ModelFile, EmptyModelHasNoModes) {
    tessilykit::Description d = small_description();
    d.modes.clear();
    TempDirectory dir;
    tessilykit::write_description(d, dir.path() / "Tessily.mdl");
    OpenRecord record(dir);
    // An empty model is valid: status 0 sets it apart from a missing or refused file, which also
    // has no modes but gives -1.
    EXPECT_EQ(record.status(), 0);
    EXPECT_EQ(record->mode_count, 0);
    EXPECT_EQ(record->modes, nullptr);
}

// Little-endian fields as the user copy lays them out, written by hand.
class ExpectedBytes {
  public:
    // Each appender returns the object itself, so a line of calls can follow the layout of one
    // entry.
    ExpectedBytes& c(char value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    ExpectedBytes& s(std::int16_t value) {
        // Made unsigned first, so the shift below brings in zeros and not copies of the sign bit.
        const auto bits = static_cast<std::uint16_t>(value);
        bytes_.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(bits >> 8));
        return *this;
    }
    ExpectedBytes& d(double value) {
        std::uint64_t bits = 0;
        // Copies the bit pattern of the double, not its numeric value. The loop then emits it from
        // the lowest byte up, whatever the byte order of the host.
        std::memcpy(&bits, &value, 8);
        for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        return *this;
    }
    // Pads with zeros to the field width. The text must not be longer than the width: the
    // subtraction is unsigned and would wrap to a huge count.
    ExpectedBytes& t(const std::string& text, std::size_t width) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.insert(bytes_.end(), width - text.size(), 0);
        return *this;
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

TEST(UserCopy, WrittenAtCloseByteForByte) {
    TempDirectory dir;
    tessilykit::write_description(small_description(), dir.path() / "Tessily.mdl");
    OpenRecord record(dir, 1);
    ASSERT_EQ(record.status(), 0);
    // What the engine may change in place before the close.
    std::strcpy(record->modes[0].name, "RENAMED");
    record->modes[1].enabled = 1;
    record->modes[0].inputs[0].value = 123.0;  // current values are not written
    // The copy is written during release, so the changes above must come first and the file can be
    // read only from here on. The record is gone afterwards.
    record.release(tessily::UserCopy::write);

    ExpectedBytes e;
    // The text has 25 characters, so one zero fills the field of 26. The mode count follows
    // directly.
    e.c('P').t("MDL - USER MODIFIED FILES", 26).s(2);
    // A mode starts with id, category and type mask, then the letter for on or off, the name and
    // the input count.
    e.s(7100).s(5).s(6).c('T').t("RENAMED", 40).s(3);
    // An input is id, name, units, type and item count, then value and label pairs. The first
    // value is the default 5 from the items, not the 123 set as current value.
    e.s(11).t("WHOLE", 40).t("EA", 20).s(2).s(3).d(5).t("", 40).d(1).t("", 40).d(9).t("", 40);
    e.s(12).t("LIST", 40).t("", 20).s(1).s(1).d(3).t("Default Index", 40);
    e.s(13).t("REALS", 40).t("", 20).s(3).s(3).d(1.5).t("Default Index", 40);
    e.d(1.5).t("ONE AND A HALF", 40).d(2.5).t("TWO AND A HALF", 40);
    // A plain output ends at its type, with no item count. The choice output on the next line
    // carries one, even though it holds a single item.
    e.s(2).s(21).t("PLAIN", 40).t("FT", 20).s(2);
    e.s(22).t("CHOICES", 40).t("", 20).s(3).s(1).d(3.0).t("C", 40);
    // This mode was read as off; the 'T' comes from enabling it in the record above.
    e.s(7101).s(5).s(6).c('T').t("M", 40).s(0).s(0);
    EXPECT_EQ(file_bytes(dir.path() / "Tessily.mdu"), e.bytes());
    // No file with the partial suffix may stay behind next to the finished copy.
    EXPECT_FALSE(fs::exists(dir.path() / "Tessily.mdu.partial"));
}

TEST(UserCopy, SwitchedOffModeIsWrittenAsF) {
    TempDirectory dir;
    tessilykit::write_description(small_description(), dir.path() / "Tessily.mdl");
    OpenRecord record(dir, 1);
    record->modes[0].enabled = 2;  // only 1 counts as on
    record.release(tessily::UserCopy::write);
    const std::vector<std::uint8_t> bytes = file_bytes(dir.path() / "Tessily.mdu");
    // Guards the index below: letter 1, text 26, count 2 and three shorts of the first mode put
    // the on or off letter at byte 35.
    ASSERT_GT(bytes.size(), 36u);
    EXPECT_EQ(bytes[1 + 26 + 2 + 6], 'F');
}

TEST(UserCopy, EmptyModelWritesOnlyTheHeader) {
    tessilykit::Description d = small_description();
    d.modes.clear();
    TempDirectory dir;
    tessilykit::write_description(d, dir.path() / "Tessily.mdl");
    OpenRecord record(dir, 1);
    record.release(tessily::UserCopy::write);
    ExpectedBytes e;
    // 29 bytes in all: letter, text and a count of zero.
    e.c('P').t("MDL - USER MODIFIED FILES", 26).s(0);
    EXPECT_EQ(file_bytes(dir.path() / "Tessily.mdu"), e.bytes());
}

TEST(UserCopy, NotWrittenWithoutTheSwitchOrWhenSkipped) {
    TempDirectory dir;
    tessilykit::write_description(small_description(), dir.path() / "Tessily.mdl");
    {
        // Tries each half of the condition alone: first a write request on a record opened without
        // the switch, then the switch with a request to skip. Neither may leave a file.
        OpenRecord record(dir, 0);
        record.release(tessily::UserCopy::write);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "Tessily.mdu"));
    {
        OpenRecord record(dir, 1);
        record.release(tessily::UserCopy::skip);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "Tessily.mdu"));
}

TEST(UserCopy, UnwritableDirectoryStillFreesTheRecord) {
    TempDirectory dir;
    tessilykit::write_description(small_description(), dir.path() / "Tessily.mdl");
    PluginBlock* block = nullptr;
    // Calls the functions directly, because OpenRecord would pass the directory it was opened from
    // and this test needs a different one at release.
    ASSERT_EQ(tessily::ReadModelDescription("Tessily", dir.with_separator().c_str(), 1, &block), 0);
    const std::string missing = (dir.path() / "gone").string();
    // Failing to write the copy is not reported through the status. The block is freed all the
    // same, and the absent directory is not created.
    EXPECT_EQ(tessily::ReleaseCalculationRecord(&block, missing, tessily::UserCopy::write), 0);
    EXPECT_EQ(block, nullptr);
    EXPECT_FALSE(fs::exists(dir.path() / "gone"));
}

class ModelInfo : public testing::Test {
  protected:
    // Each buffer is one longer than its text field of 40, 80, 80 or 26 characters, to leave room
    // for the terminator. The calls receive no sizes, so these lengths must not shrink.
    struct Texts {
        char title[41] = {};
        char line1[81] = {};
        char line2[81] = {};
        char data_date[27] = {};
        double data_version = 0.0;
    };

    // Hides the choice between the two calls, which take the same arguments in the same order. The
    // directory string is a local so that its characters stay valid during the call.
    std::int16_t read(Texts& t, bool supplement = true) {
        const std::string directory = dir_.with_separator();
        if (supplement) {
            return tessily::ReadModelInfo("Tessily", nullptr, directory.c_str(), t.title, t.line1,
                                          t.line2, &t.data_version, t.data_date);
        }
        return tessily::ReadModelInfoWithoutSupplement("Tessily", nullptr, directory.c_str(),
                                                       t.title, t.line1, t.line2, &t.data_version,
                                                       t.data_date);
    }

    // Empty at the start of each test, which the test without a description relies on.
    TempDirectory dir_;
};

TEST_F(ModelInfo, TextsFromTheDescriptionAndTheCollectionHeader) {
    tessily_test::write_model_directory(dir_.path(), tessily_data::ChartVariant::plausible);
    Texts t;
    ASSERT_EQ(read(t), 0);
    EXPECT_STREQ(t.title, "TESSILY FOUR-ENGINE TURBOPROP");
    EXPECT_STREQ(t.line2, "TESSILY PERFORMANCE MODEL - TAKEOFF, LANDING, CLIMB, CRUISE, DESCENT");
    // Built from several header fields: with the supplement the change is shortened to Chg and Sup
    // 1 with its date is added at the end. The shorter form is checked in the next test.
    EXPECT_STREQ(t.line1, "TO 1T-TESSILY-1-1 15 MAR 2019 Chg 3 1 SEP 2021 Sup 1 10 JAN 2022");
    EXPECT_EQ(t.data_version, 2.1);
    EXPECT_STREQ(t.data_date, "DATA OF 10 JAN 2022");
}

TEST_F(ModelInfo, HeaderWithoutSupplementFields) {
    tessily_test::write_model_directory(dir_.path(), tessily_data::ChartVariant::plausible);
    chartkit::Collection charts =
        tessily_data::tessily_charts(tessily_data::ChartVariant::plausible);
    charts.header.versionText = "18";
    // Overwrites the collection just written, so the two files in the directory differ from the
    // usual pair in the version text alone.
    chartkit::write_collection(charts, dir_.path() / "Tessily.col", 'P');
    Texts t;
    ASSERT_EQ(read(t, false), 0);
    // The line stops after the date of the change and spells the word Change in full, while the
    // data date below is the same as with a supplement.
    EXPECT_STREQ(t.line1, "TO 1T-TESSILY-1-1 15 MAR 2019 Change 3 1 SEP 2021");
    EXPECT_STREQ(t.data_date, "DATA OF 10 JAN 2022");
}

TEST_F(ModelInfo, UnreadableCollectionLeavesItsTextsEmpty) {
    tessilykit::write_description(small_description(), dir_.path() / "Tessily.mdl");
    Texts t;
    // Fills the buffer with 80 characters and leaves the last byte zero, so it is still a valid
    // string. An empty text afterwards proves that the call cleared it.
    std::memset(t.line1, 'x', sizeof t.line1 - 1);
    // Just the description exists here, and that is enough for status 0. The title still comes
    // through, while the texts taken from the collection are left empty.
    ASSERT_EQ(read(t), 0);
    EXPECT_STREQ(t.title, "SMALL MODEL");
    EXPECT_STREQ(t.line1, "");
    EXPECT_STREQ(t.data_date, "");
}

TEST_F(ModelInfo, MissingDescriptionRefusesTheModel) {
    Texts t;
    // The description is the file that must be there: without it the result is -1, unlike the
    // absent collection above.
    EXPECT_EQ(read(t), -1);
}

}  // namespace
