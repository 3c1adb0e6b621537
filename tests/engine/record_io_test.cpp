/*
 * Checks that records keep their meaning between file bytes and memory, using expected bytes put
 * together without the reader or writer under test. Fragment builders append fields to a byte
 * builder, and the result goes into a temporary stream that a RecordReader opens with a creator
 * letter. Round-trip cases write the record again with a RecordWriter and compare bytes; the
 * refusal tests expect false and an untouched destination. Sizes are written as sums of field
 * widths, so a change to a record's form must be made in the builders and in these sums together.
 */
#include "record_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include "common/temp_stream.h"

namespace {

using orvan::EnumItem;
using orvan::FlightMode;
using orvan::InputDefinition;
using orvan::InputDefinitionEntry;
using orvan::ItemForm;
using orvan::ModelFilePrefix;
using orvan::ModelInfo;
using orvan::OutputDefinition;
using orvan::RecordReader;
using orvan::RecordWriter;

using ByteVector = std::vector<std::uint8_t>;

// ---------------------------------------------------------------------------
// Hand-written file bytes.

// The number formats of the three creators the tests write for.
enum class Layout { little_ieee, big_ieee, big_ibm };

// The letter goes to the RecordReader and the layout to the byte builder, so the two must describe
// the same number format. The id 3104 is 0x0C20; built big-endian but read as 'P' it would come
// back as 0x200C.
struct Creator {
    char letter;
    Layout layout;
};

constexpr Creator kHost{'P', Layout::little_ieee};
constexpr Creator kBigEndian{'A', Layout::big_ieee};
constexpr Creator kIbm{'C', Layout::big_ibm};

// Doubles the tests use, as IEEE 754 and IBM hexadecimal bytes, most
// significant byte first, worked out by hand.
struct DoubleBytes {
    double value;
    ByteVector ieee;
    // The first byte holds the sign and a power of 16 offset by 64, the rest a hexadecimal
    // fraction. For example, -118.625 is -0x76.A, or -0x0.76A times 16 squared: 0x42 with the sign
    // bit set gives 0xC2, then 0x76 0xA0.
    ByteVector ibm;
};

// The static table gives every call the same vector. The lookup in f64 depends on that, because it
// compares iterators taken from separate calls.
const std::vector<DoubleBytes>& double_table() {
    static const std::vector<DoubleBytes> table{
        {0.0, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {0.5, {0x3F, 0xE0, 0, 0, 0, 0, 0, 0}, {0x40, 0x80, 0, 0, 0, 0, 0, 0}},
        {1.0, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, {0x41, 0x10, 0, 0, 0, 0, 0, 0}},
        {2.5, {0x40, 0x04, 0, 0, 0, 0, 0, 0}, {0x41, 0x28, 0, 0, 0, 0, 0, 0}},
        {100.0, {0x40, 0x59, 0, 0, 0, 0, 0, 0}, {0x42, 0x64, 0, 0, 0, 0, 0, 0}},
        {4000.0, {0x40, 0xAF, 0x40, 0, 0, 0, 0, 0}, {0x43, 0xFA, 0, 0, 0, 0, 0, 0}},
        {-118.625, {0xC0, 0x5D, 0xA8, 0, 0, 0, 0, 0}, {0xC2, 0x76, 0xA0, 0, 0, 0, 0, 0}},
    };
    return table;
}

class Bytes {
  public:
    explicit Bytes(Layout layout = Layout::little_ieee) : layout_(layout) {}

    // Keeps the low 16 bits, so signed and unsigned values both work: -12 becomes F4 FF in the
    // little-endian layout and FF F4 in the others, and 0xFFFF gives the same bytes as -1.
    Bytes& s16(int value) {
        const auto lo = static_cast<std::uint8_t>(value & 0xFF);
        const auto hi = static_cast<std::uint8_t>((value >> 8) & 0xFF);
        if (layout_ == Layout::little_ieee) {
            bytes_.insert(bytes_.end(), {lo, hi});
        } else {
            bytes_.insert(bytes_.end(), {hi, lo});
        }
        return *this;
    }
    // Looks the value up instead of converting it, so a fault in the conversion under test cannot
    // also hide in the expected bytes. The exact comparison works because the table holds the very
    // values the tests pass; a new value needs a new row first, otherwise this throws.
    Bytes& f64(double value) {
        const auto row = std::find_if(double_table().begin(), double_table().end(),
                                      [&](const DoubleBytes& d) { return d.value == value; });
        if (row == double_table().end()) throw std::logic_error("no hand-written double");
        ByteVector b = layout_ == Layout::big_ibm ? row->ibm : row->ieee;
        // Rows are stored most significant byte first, so only the little-endian layout needs them
        // turned round; 1.0 then ends in F0 3F.
        if (layout_ == Layout::little_ieee) std::reverse(b.begin(), b.end());
        return raw(b);
    }
    // Always appends exactly width bytes: a longer string is cut, a shorter one is filled with
    // pad. Both zero and blank filling occur in the samples.
    Bytes& text(std::size_t width, std::string_view s, char pad = '\0') {
        for (std::size_t i = 0; i < width; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(i < s.size() ? s[i] : pad));
        }
        return *this;
    }
    Bytes& flag(bool value) {
        bytes_.push_back(value ? 'T' : 'F');
        return *this;
    }
    // Appends the bytes as they are, whatever the layout, so the caller must already have them in
    // file order.
    Bytes& raw(const ByteVector& b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    Layout layout() const { return layout_; }
    const ByteVector& bytes() const { return bytes_; }

  private:
    Layout layout_;
    ByteVector bytes_;
};

// The record fragments the cases are made of.

Bytes& int_item(Bytes& b, int id, std::string_view label) {
    // An integer item has a two-byte id and no value, which makes it 42 bytes long.
    return b.s16(id).text(40, label);
}
Bytes& real_item(Bytes& b, double value, std::string_view label) {
    // A real item has an eight-byte value in place of the id, which makes it 48 bytes long.
    return b.f64(value).text(40, label);
}

// Takes 2 + 40 + 2 + 2 + 1 = 47 bytes, the figure used in the mode sizes below.
Bytes& descriptor(Bytes& b) {
    return b.s16(1).text(40, "LONG RANGE CRUISE").s16(31).s16(-12).flag(true);
}

// The part shared by every input type, 40 + 20 + 1 + 2 + 8 + 2 = 73 bytes. The type comes last
// because it decides what follows.
Bytes& input_head(Bytes& b, std::string_view name, int type) {
    return b.text(40, name).text(20, "FT").flag(true).s16(2).f64(0.5).s16(type);
}

// The doubles are minimum, maximum and default in that order. They all differ, so a reader that
// swapped two of them would be noticed.
Bytes& real_input(Bytes& b) {  // type 0
    return input_head(b, "ALTITUDE", 0).f64(0.0).f64(4000.0).f64(100.0);
}
Bytes& integer_input(Bytes& b) {  // type 2
    return input_head(b, "ENGINES", 2).s16(-5).s16(40).s16(12);
}
// The first short after the head is the default and the second the item count. Here they are 2 and
// 3, so mixing them up would change both.
Bytes& enum_int_input(Bytes& b) {  // type 1, three items
    input_head(b, "FLAPS", 1).s16(2).s16(3);
    int_item(b, 10, "UP");
    int_item(b, 20, "TAKEOFF");
    return int_item(b, 30, "LANDING");
}
Bytes& enum_real_input(Bytes& b) {  // type 3, two items
    input_head(b, "SETTING", 3).s16(1).s16(2);
    real_item(b, 2.5, "LOW");
    return real_item(b, -118.625, "HIGH");
}

// Gives 40 + 20 + 2 = 62 bytes. That is the whole output for types 0 and 2, while types 1 and 3 go
// on with an item count and no default.
Bytes& plain_output(Bytes& b, int type) {
    return b.text(40, "FUEL FLOW").text(20, "LB/HR").s16(type);
}
Bytes& enum_real_output(Bytes& b) {  // type 3, one item
    plain_output(b, 3).s16(1);
    return real_item(b, 1.0, "ONE");
}

// Fourteen consecutive numbers show a shifted or missing field at either end: starting from -7,
// the last one is 6.
Bytes& step(Bytes& b, int first) {
    for (int i = 0; i < 14; ++i) b.s16(first + i);
    return b;
}

// A mode with an input of every type, two outputs and two steps.
Bytes& full_mode(Bytes& b) {
    descriptor(b.s16(3104)).s16(4);
    // The argument is evaluated before the call, so the entry id is appended ahead of the
    // definition. The same nesting puts the ids before the inputs and outputs below.
    real_input(b.s16(101));
    integer_input(b.s16(102));
    enum_int_input(b.s16(103));
    enum_real_input(b.s16(104));
    b.s16(2);
    plain_output(b.s16(201), 0);
    enum_real_output(b.s16(202));
    b.s16(2);
    step(b, 1);
    return step(b, -7);
}

// Mixes leading blanks, blank filling and zero filling, so that reading has to cope with each. The
// widths add up to 40 + 4 * 20 + 2 * 80 + 2 = 282 bytes.
Bytes& model_info(Bytes& b) {
    b.text(40, "  SAMPLE TRANSPORT", ' ');
    b.text(20, "  PX01", ' ').text(20, "EQ01", ' ').text(20, "IX01   ").text(20, " LM01", ' ');
    b.text(80, "  FIRST DESCRIPTION LINE", ' ').text(80, "SECOND");
    return b.s16(-3);
}

// Returns by value, so the bytes are copied out of the local builder before it is destroyed.
ByteVector built(Layout layout, Bytes& (*make)(Bytes&)) {
    Bytes b(layout);
    return make(b).bytes();
}

// ---------------------------------------------------------------------------
// Streams.

using test_support::TempStream;

// What reading some bytes gave: whether the record was taken, how many bytes
// it used and what writing it again gives.
struct Probe {
    bool ok = false;
    std::int64_t consumed = 0;
    ByteVector rewritten;
};

// Writes the record back even after a failed read, so callers must check ok before trusting the
// bytes. The writer is given no creator, so the rewritten bytes can equal the input only when that
// was in the host layout. The form arguments are passed on to both the read and the write.
template <typename T, typename... Form>
Probe probe(const ByteVector& bytes, char creator, Form... form) {
    TempStream in(bytes);
    RecordReader reader(in.get(), creator);
    T record;
    Probe result;
    result.ok = orvan::read(reader, record, form...);
    result.consumed = static_cast<std::int64_t>(bytes.size()) - reader.remaining();
    TempStream out;
    RecordWriter writer(out.get());
    orvan::write(writer, record, form...);
    EXPECT_FALSE(writer.failed());
    result.rewritten = out.contents();
    return result;
}

// Insists that the record uses up all the bytes, so a sample passed here must not have a tail. The
// checks are EXPECT ones because an ASSERT returns without a value and cannot be used in a
// function that returns a record.
template <typename T, typename... Form>
T read_ok(const ByteVector& bytes, char creator, Form... form) {
    TempStream in(bytes);
    RecordReader reader(in.get(), creator);
    T record;
    EXPECT_TRUE(orvan::read(reader, record, form...));
    EXPECT_EQ(reader.remaining(), 0);
    return record;
}

using ProbeFn = std::function<Probe(const ByteVector&)>;

template <typename T>
ProbeFn prober() {
    return [](const ByteVector& b) { return probe<T>(b, 'P'); };
}
// An item does not say which of its two forms it came from, so the form is captured here and
// handed to both directions.
ProbeFn item_prober(ItemForm form) {
    return [form](const ByteVector& b) { return probe<EnumItem>(b, 'P', form); };
}

// The size is worked out by hand, apart from the bytes, so a slip in a builder shows up before the
// reader is blamed.
struct FormCase {
    const char* what;
    ByteVector bytes;
    std::size_t size;
    ProbeFn read;
};

// The lambdas name their return type because built takes a plain function pointer returning a
// reference; left to deduction they would return a copy and not convert. The cases of unknown type
// end straight after the type field, which fixes the rule that such a record is accepted with
// nothing more read for it.
std::vector<FormCase> form_cases() {
    const Layout le = Layout::little_ieee;
    return {
        {"constant", Bytes(le).s16(301).f64(2.5).bytes(), 10, prober<orvan::AircraftConstant>()},
        {"integer item", Bytes(le).s16(7).text(40, "SEVEN").bytes(), 42,
         item_prober(ItemForm::integer)},
        {"real item", Bytes(le).f64(-118.625).text(40, "X").bytes(), 48,
         item_prober(ItemForm::real)},
        {"descriptor", built(le, descriptor), 47, prober<orvan::ModeDescriptor>()},
        {"input type 0", built(le, real_input), 97, prober<InputDefinition>()},
        {"input type 2", built(le, integer_input), 79, prober<InputDefinition>()},
        {"input type 1, 3 items", built(le, enum_int_input), 73 + 4 + 3 * 42,
         prober<InputDefinition>()},
        {"input type 3, 2 items", built(le, enum_real_input), 73 + 4 + 2 * 48,
         prober<InputDefinition>()},
        {"input type 1, no items",
         built(le, [](Bytes& b) -> Bytes& { return input_head(b, "N", 1).s16(0).s16(0); }), 77,
         prober<InputDefinition>()},
        {"input of unknown type 9",
         built(le, [](Bytes& b) -> Bytes& { return input_head(b, "ODD", 9); }), 73,
         prober<InputDefinition>()},
        {"input entry", built(le, [](Bytes& b) -> Bytes& { return integer_input(b.s16(102)); }), 81,
         prober<InputDefinitionEntry>()},
        {"output type 0", built(le, [](Bytes& b) -> Bytes& { return plain_output(b, 0); }), 62,
         prober<OutputDefinition>()},
        {"output type 2", built(le, [](Bytes& b) -> Bytes& { return plain_output(b, 2); }), 62,
         prober<OutputDefinition>()},
        {"output of unknown type -3",
         built(le, [](Bytes& b) -> Bytes& { return plain_output(b, -3); }), 62,
         prober<OutputDefinition>()},
        {"output type 3, 1 item", built(le, enum_real_output), 62 + 2 + 48,
         prober<OutputDefinition>()},
        {"output entry",
         built(le, [](Bytes& b) -> Bytes& { return plain_output(b.s16(0xFFFF), 2); }), 64,
         prober<orvan::OutputDefinitionEntry>()},
        {"step", built(le, [](Bytes& b) -> Bytes& { return step(b, 100); }), 28,
         prober<orvan::StepRecord>()},
        {"empty mode",
         built(le, [](Bytes& b) -> Bytes& { return descriptor(b.s16(3001)).s16(0).s16(0).s16(0); }),
         2 + 47 + 6, prober<FlightMode>()},
        {"full mode", built(le, full_mode),
         2 + 47 + 2 + (2 + 97) + (2 + 79) + (2 + 203) + (2 + 173) + 2 + (2 + 62) + (2 + 112) + 2 +
             2 * 28,
         prober<FlightMode>()},
        {"model info", built(le, model_info), 282, prober<ModelInfo>()},
    };
}

// ---------------------------------------------------------------------------

TEST(RecordIo, EachFileFormHasItsSizeAndWritesBackByteForByte) {
    for (const FormCase& c : form_cases()) {
        SCOPED_TRACE(c.what);
        // Checks the sample itself first; a wrong length stops the whole test, since the later
        // comparisons would mean nothing.
        ASSERT_EQ(c.bytes.size(), c.size);
        ByteVector with_tail = c.bytes;
        with_tail.push_back(0x5A);  // the next record's first byte must stay unread
        const Probe p = c.read(with_tail);
        EXPECT_TRUE(p.ok);
        EXPECT_EQ(p.consumed, static_cast<std::int64_t>(c.size));
        EXPECT_EQ(p.rewritten, c.bytes);
    }
}

// The smallest mode is an id, a descriptor and three zero counts of two bytes each, 55 bytes in
// all.
TEST(RecordIo, PublishedFileSizesMatchTheForms) {
    EXPECT_EQ(orvan::aircraft_constant_file_bytes, 10);
    EXPECT_EQ(orvan::model_info_file_bytes, 282);
    EXPECT_EQ(orvan::step_record_file_bytes, 28);
    EXPECT_EQ(orvan::flight_mode_min_file_bytes, 2 + 47 + 6);
}

// Has no state of its own; it only carries the creator, so each test below runs once for each
// number format.
class RecordIoCreator : public ::testing::TestWithParam<Creator> {};

// The values expected here are the same for all creators, since only the byte order and the double
// format of the input differ. Fields that the file does not hold for a given type are checked too:
// they must keep their zero.
TEST_P(RecordIoCreator, ReadsEveryFieldOfAFullMode) {
    const Creator creator = GetParam();
    const FlightMode mode = read_ok<FlightMode>(built(creator.layout, full_mode), creator.letter);

    EXPECT_EQ(mode.id, 3104);
    EXPECT_EQ(mode.descriptor.category, 1);
    EXPECT_EQ(mode.descriptor.name.view(), "LONG RANGE CRUISE");
    EXPECT_EQ(mode.descriptor.type_mask, 31);
    EXPECT_EQ(mode.descriptor.old_mode_id, -12);
    EXPECT_TRUE(mode.descriptor.enabled);

    ASSERT_EQ(mode.inputs.size(), 4u);
    const InputDefinition& real = mode.inputs[0].definition;
    EXPECT_EQ(mode.inputs[0].id, 101);
    EXPECT_EQ(real.name.view(), "ALTITUDE");
    EXPECT_EQ(real.units.view(), "FT");
    EXPECT_TRUE(real.iterate);
    EXPECT_EQ(real.iterate_order, 2);
    EXPECT_EQ(real.iterate_step, 0.5);
    // The count has no place in the file, so it stays at its initial value.
    EXPECT_EQ(real.iterate_count, 0);
    EXPECT_EQ(real.type, 0);
    EXPECT_EQ(real.real_minimum, 0.0);
    EXPECT_EQ(real.real_maximum, 4000.0);
    EXPECT_EQ(real.real_default, 100.0);  // the third double

    const InputDefinition& integer = mode.inputs[1].definition;
    EXPECT_EQ(integer.type, 2);
    EXPECT_EQ(integer.integer_minimum, -5);
    EXPECT_EQ(integer.integer_maximum, 40);
    EXPECT_EQ(integer.integer_default, 12);
    // An integer input stores its limits as shorts, and the real limits must not be filled from
    // them.
    EXPECT_EQ(integer.real_maximum, 0.0);

    const InputDefinition& flaps = mode.inputs[2].definition;
    EXPECT_EQ(flaps.type, 1);
    EXPECT_EQ(flaps.enum_default, 2);
    ASSERT_EQ(flaps.items.size(), 3u);
    EXPECT_EQ(flaps.items[1].id, 20);
    EXPECT_EQ(flaps.items[1].value, 0.0);
    EXPECT_EQ(flaps.items[2].label.view(), "LANDING");

    const InputDefinition& setting = mode.inputs[3].definition;
    EXPECT_EQ(setting.type, 3);
    EXPECT_EQ(setting.enum_default, 1);
    ASSERT_EQ(setting.items.size(), 2u);
    EXPECT_EQ(setting.items[0].value, 2.5);
    EXPECT_EQ(setting.items[1].value, -118.625);
    EXPECT_EQ(setting.items[1].id, 0);
    EXPECT_EQ(setting.items[1].label.view(), "HIGH");

    ASSERT_EQ(mode.outputs.size(), 2u);
    EXPECT_EQ(mode.outputs[0].id, 201);
    EXPECT_EQ(mode.outputs[0].definition.units.view(), "LB/HR");
    EXPECT_TRUE(mode.outputs[0].definition.items.empty());
    ASSERT_EQ(mode.outputs[1].definition.items.size(), 1u);
    EXPECT_EQ(mode.outputs[1].definition.items[0].value, 1.0);

    ASSERT_EQ(mode.steps.size(), 2u);
    EXPECT_EQ(mode.steps[0].fields[0], 1);
    EXPECT_EQ(mode.steps[0].fields[13], 14);
    EXPECT_EQ(mode.steps[1].fields[0], -7);
    EXPECT_EQ(mode.steps[1].fields[13], 6);
}

// The title comes back with all 40 characters, 18 of text and 22 blanks, while prefixes and
// descriptions are trimmed. The index prefix ends in blanks followed by zero bytes, and both must
// go.
TEST_P(RecordIoCreator, ReadsModelInfoAndConstants) {
    const Creator creator = GetParam();
    const ModelInfo info = read_ok<ModelInfo>(built(creator.layout, model_info), creator.letter);
    EXPECT_EQ(info.title.view(), std::string("  SAMPLE TRANSPORT") + std::string(22, ' '));
    EXPECT_EQ(info.prefix(ModelFilePrefix::polyindex), "PX01");
    EXPECT_EQ(info.prefix(ModelFilePrefix::equation), "EQ01");
    EXPECT_EQ(info.prefix(ModelFilePrefix::index), "IX01");
    EXPECT_EQ(info.prefix(ModelFilePrefix::limit), "LM01");
    EXPECT_EQ(info.description(0), "FIRST DESCRIPTION LINE");
    EXPECT_EQ(info.description(1), "SECOND");
    EXPECT_EQ(info.value, -3);

    // As a signed short, 0x8001 would be -32767 and the comparison with 32769 would fail.
    const auto constant = read_ok<orvan::AircraftConstant>(
        Bytes(creator.layout).s16(0x8001).f64(-118.625).bytes(), creator.letter);
    EXPECT_EQ(constant.id, 0x8001);  // ids are unsigned
    EXPECT_EQ(constant.value, -118.625);
}

INSTANTIATE_TEST_SUITE_P(Creators, RecordIoCreator, ::testing::Values(kHost, kBigEndian, kIbm),
                         [](const ::testing::TestParamInfo<Creator>& info) {
                             // The returned text becomes part of the test's name, so the letters
                             // must be distinct and must be characters GoogleTest allows there.
                             return std::string(1, info.param.letter);
                         });

// Both forms fill the same struct, so the member that belongs to the other form must read as zero
// and not as leftover data.
TEST(RecordIo, EnumItemFormsLeaveTheFieldNotInTheFileZero) {
    const EnumItem integer =
        read_ok<EnumItem>(Bytes().s16(42).text(40, "INT").bytes(), 'P', ItemForm::integer);
    EXPECT_EQ(integer.id, 42);
    EXPECT_EQ(integer.value, 0.0);
    EXPECT_EQ(integer.label.view(), "INT");

    const EnumItem real =
        read_ok<EnumItem>(Bytes().f64(100.0).text(40, "REAL").bytes(), 'P', ItemForm::real);
    EXPECT_EQ(real.id, 0);
    EXPECT_EQ(real.value, 100.0);
    EXPECT_EQ(real.label.view(), "REAL");
}

TEST(RecordIo, EmptyModeHasNoElements) {
    const FlightMode mode = read_ok<FlightMode>(
        Bytes().s16(3001).raw(built(Layout::little_ieee, descriptor)).s16(0).s16(0).s16(0).bytes(),
        'P');
    EXPECT_EQ(mode.id, 3001);
    EXPECT_TRUE(mode.inputs.empty());
    EXPECT_TRUE(mode.outputs.empty());
    EXPECT_TRUE(mode.steps.empty());
}

// The order, the step and the type are spelled out as raw bytes, so that this check of the byte
// order does not lean on the builder's own swapping: 0x0102 must appear as 02 01.
TEST(RecordIo, WritesInHostFormats) {
    orvan::InputDefinition definition;
    definition.name.assign("N");
    definition.units.assign("U");
    definition.iterate = false;
    definition.iterate_order = 0x0102;
    definition.iterate_step = 1.0;
    definition.type = 0;
    definition.real_minimum = 0.5;
    definition.real_maximum = 2.5;
    definition.real_default = -118.625;
    definition.integer_default = 77;  // not in the file for type 0
    TempStream out;
    RecordWriter writer(out.get());
    orvan::write(writer, definition);
    const ByteVector expected = Bytes()
                                    .text(40, "N")
                                    .text(20, "U")
                                    .flag(false)
                                    .raw({0x02, 0x01})
                                    .raw({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})
                                    .raw({0, 0})
                                    .f64(0.5)
                                    .f64(2.5)
                                    .f64(-118.625)
                                    .bytes();
    EXPECT_EQ(out.contents(), expected);
}

// ---------------------------------------------------------------------------
// Refusals.

// Reads bytes into a destination that already holds a marked record.
template <typename T, typename... Form>
bool read_over_marker(const ByteVector& bytes, T marker, Form... form) {
    TempStream in(bytes);
    RecordReader reader(in.get(), 'P');
    // The copy keeps the marker for comparison. Any member a failing read had already set would
    // make the two differ.
    T record = marker;
    const bool ok = orvan::read(reader, record, form...);
    if (!ok) {
        EXPECT_EQ(record, marker) << "a refused read must leave its destination";
    }
    return ok;
}

// Tries every length from nothing up to one byte short, so the cut falls inside each field and on
// each boundary between fields. The full length is left out because it must succeed.
template <typename T>
void expect_every_truncation_refused(const ByteVector& bytes, const T& marker) {
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const ByteVector cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(read_over_marker(cut, marker)) << "cut to " << n << " bytes";
    }
}

TEST(RecordIoRefusal, RecordCutShortAtAnyLengthIsRefused) {
    FlightMode mode_marker;
    mode_marker.id = 999;
    // One step in the marker means that a read which emptied or replaced the list before failing
    // would also be caught.
    mode_marker.steps.resize(1);
    expect_every_truncation_refused(built(Layout::little_ieee, full_mode), mode_marker);

    ModelInfo info_marker;
    info_marker.title.assign("MARK");
    expect_every_truncation_refused(built(Layout::little_ieee, model_info), info_marker);

    InputDefinition input_marker;
    input_marker.name.assign("MARK");
    expect_every_truncation_refused(built(Layout::little_ieee, enum_real_input), input_marker);
    expect_every_truncation_refused(built(Layout::little_ieee, real_input), input_marker);
}

// Reads a record that must be refused and gives where the reading stopped.
template <typename T>
std::int64_t refusal_point(const ByteVector& bytes) {
    // The result is the number of bytes used up, which callers compare with the position just
    // behind the count.
    TempStream in(bytes);
    RecordReader reader(in.get(), 'P');
    T record;
    record.name.assign("MARK");
    const T marker = record;
    EXPECT_FALSE(orvan::read(reader, record));
    EXPECT_EQ(record, marker);
    return static_cast<std::int64_t>(bytes.size()) - reader.remaining();
}

struct CountCase {
    const char* what;
    ByteVector bytes;
    std::int64_t stops_at;  // just after the count: nothing is read for it
};

TEST(RecordIoRefusal, ModeCountsTheFileCannotHoldAreRefusedBeforeAnyElement) {
    // A positive count gets just one element, whatever its size, and one step always follows. A
    // count above one therefore promises more than is written, while the bytes after it still look
    // like valid data.
    const auto mode_with_counts = [](int inputs, int outputs, int steps) {
        Bytes b;
        descriptor(b.s16(3001)).s16(inputs);
        if (inputs > 0) integer_input(b.s16(1));
        b.s16(outputs);
        if (outputs > 0) plain_output(b.s16(2), 0);
        b.s16(steps);
        step(b, 0);
        return b.bytes();
    };
    // Id, descriptor and input count end at byte 51. With no inputs the output count ends at 53,
    // and with no outputs either the step count ends at 55.
    constexpr std::int64_t input_count_end = 2 + 47 + 2;
    // Two outputs need at least 2 * 64 = 128 bytes, but only 64 + 2 + 28 = 94 follow that count.
    // Two steps need 56 bytes where 28 are left.
    const std::vector<CountCase> cases{
        {"negative input count", mode_with_counts(-1, 0, 1), input_count_end},
        {"input count past the end", mode_with_counts(30000, 0, 1), input_count_end},
        {"negative output count", mode_with_counts(0, -1, 1), input_count_end + 2},
        {"output count past the end", mode_with_counts(0, 2, 1), input_count_end + 2},
        {"negative step count", mode_with_counts(0, 0, -1), input_count_end + 4},
        {"most negative step count", mode_with_counts(0, 0, -32768), input_count_end + 4},
        {"step count one past what is there", mode_with_counts(0, 0, 2), input_count_end + 4},
    };
    FlightMode marker;
    marker.id = 777;
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempStream in(c.bytes);
        RecordReader reader(in.get(), 'P');
        FlightMode mode = marker;
        EXPECT_FALSE(orvan::read(reader, mode));
        EXPECT_EQ(mode, marker);
        EXPECT_EQ(static_cast<std::int64_t>(c.bytes.size()) - reader.remaining(), c.stops_at);
    }
    // Proves that the same builder gives a readable mode when the counts are true, so the refusals
    // above come from the counts alone.
    EXPECT_TRUE(read_over_marker(mode_with_counts(1, 1, 1), marker)) << "counts that fit";
}

TEST(RecordIoRefusal, ItemCountsTheFileCannotHoldAreRefusedBeforeAnyItem) {
    // Two items take 84 or 96 bytes, whereas three real items would need 144.
    const ByteVector room(100, 0);  // room for two items of either form
    const auto input_with_items = [&](int type, int count) {
        Bytes b;
        return input_head(b, "E", type).s16(0).s16(count).raw(room).bytes();
    };
    const auto output_with_items = [&](int type, int count) {
        Bytes b;
        return plain_output(b, type).s16(count).raw(room).bytes();
    };
    // The stopping point is 73 bytes of head plus the default and the count, two bytes each.
    const std::vector<CountCase> inputs{
        {"type 1, negative count", input_with_items(1, -1), 73 + 4},
        {"type 3, count past the end", input_with_items(3, 3), 73 + 4},
        {"type 1, largest count", input_with_items(1, 32767), 73 + 4},
    };
    for (const CountCase& c : inputs) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal_point<InputDefinition>(c.bytes), c.stops_at);
    }
    // Outputs have no default, so the count directly follows the 62 bytes and reading stops at 64.
    const std::vector<CountCase> outputs{
        {"type 1, negative count", output_with_items(1, -2), 62 + 2},
        {"type 3, count past the end", output_with_items(3, 3), 62 + 2},
    };
    for (const CountCase& c : outputs) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal_point<OutputDefinition>(c.bytes), c.stops_at);
    }
    // Two integer items use 84 of the 100 bytes; the 16 left over do not matter to this check.
    EXPECT_TRUE(read_over_marker(input_with_items(1, 2), InputDefinition{})) << "two items fit";
}

}  // namespace
