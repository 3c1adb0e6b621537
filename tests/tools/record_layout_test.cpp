// The kit's record layouts pinned byte by byte. Every expected byte is written
// out here by hand, in both byte orders, at the offsets the file forms fix.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "modelkit/byte_emitter.h"
#include "modelkit/model_writer.h"
#include "modelkit/record_emitter.h"

namespace modelkit {
// Test names and messages show the creator letter of the byte order.
void PrintTo(ByteOrder order, std::ostream* os) {
    *os << creator_letter(order);
}
}  // namespace modelkit

namespace {

using modelkit::ByteEmitter;
using modelkit::ByteOrder;
using Bytes = std::vector<std::uint8_t>;

// A field at an offset: its bytes under P (little-endian) and under A
// (big-endian); a text field has the same bytes under both.
struct Field {
    // Counted from the start of the emitted record or entry, so for an input it includes the two
    // id bytes.
    std::size_t offset;
    Bytes little;
    Bytes big;
};

// For bytes that don't depend on the order: characters, single bytes, and shorts whose two bytes
// are equal, such as -1 as FF FF.
Field same(std::size_t offset, Bytes bytes) {
    return Field{offset, bytes, bytes};
}

// Lists only the characters themselves. The padding after them isn't named, but layout() expects
// it to be zero.
Field text(std::size_t offset, const std::string& characters) {
    return same(offset, Bytes(characters.begin(), characters.end()));
}

// The expected record: zero bytes of the given size with the fields laid in.
Bytes layout(std::size_t size, ByteOrder order, const std::vector<Field>& fields) {
    // Every byte that no field names is thereby expected to be zero, so the tests also check
    // padding, spare members and unused array slots.
    Bytes bytes(size, 0);
    for (const Field& f : fields) {
        const Bytes& b = order == ByteOrder::big_endian ? f.big : f.little;
        // A field reaching past the stated size makes at() throw, so a mistyped offset can't go
        // unnoticed. Where fields overlap, the later one wins.
        for (std::size_t i = 0; i < b.size(); ++i) bytes.at(f.offset + i) = b[i];
    }
    return bytes;
}

// Runs one emit call on a fresh emitter and returns all it wrote. Comparing the whole result with
// layout() checks the length as well as the content.
template <typename Emit>
Bytes emitted(ByteOrder order, Emit emit) {
    ByteEmitter out(order);
    emit(out);
    return out.bytes();
}

// Each TEST_P below runs once per byte order, and order() tells the body which one, so emitter and
// expected record use the same order.
class RecordLayout : public ::testing::TestWithParam<ByteOrder> {
  protected:
    ByteOrder order() const { return GetParam(); }
};

TEST_P(RecordLayout, FileHeaderIsCreatorDateAndTwoFloatsIn35Bytes) {
    // The creator letter isn't a member set here; the emitter derives it from its byte order. It
    // takes offset 0, the date the 26 bytes from 1 to 26, and the floats start at 27 and 31
    // without alignment. As floats, 1.0 is 3F800000 and 2.5 is 40200000.
    const modelkit::FileHeader header{.date = "MON JAN 01", .spare = 1.0f, .version = 2.5f};
    const Bytes expected = layout(35, order(),
                                  {Field{0, {'P'}, {'A'}}, text(1, "MON JAN 01"),
                                   Field{27, {0x00, 0x00, 0x80, 0x3F}, {0x3F, 0x80, 0x00, 0x00}},
                                   Field{31, {0x00, 0x00, 0x20, 0x40}, {0x40, 0x20, 0x00, 0x00}}});
    EXPECT_EQ(emitted(order(), [&](ByteEmitter& e) { modelkit::emit_file_header(e, header); }),
              expected);
}

TEST_P(RecordLayout, ModelInfoIsSevenTextsAndAShortIn282Bytes) {
    // The title takes 40 bytes, each of the four prefixes 20 and each of the two descriptions 80,
    // which makes 280; the short ends the record at 282.
    const modelkit::ModelInfo info{.title = "TITLE",
                                   .prefixes = {"PX", "PY", "PN", "PL"},
                                   .descriptions = {"LINE ONE", "LINE TWO"},
                                   .value = 0x0102};
    const Bytes expected = layout(
        282, order(),
        {text(0, "TITLE"), text(40, "PX"), text(60, "PY"), text(80, "PN"), text(100, "PL"),
         text(120, "LINE ONE"), text(200, "LINE TWO"), Field{280, {0x02, 0x01}, {0x01, 0x02}}});
    EXPECT_EQ(emitted(order(), [&](ByteEmitter& e) { modelkit::emit_model_info(e, info); }),
              expected);
}

TEST_P(RecordLayout, ConstantIsShortIdAndDouble) {
    // The double follows the id directly at offset 2, with no padding to align it. The id -2 is
    // FFFE as a short, and 1500.0 is 4097700000000000 as a double.
    const Bytes expected =
        layout(10, order(),
               {Field{0, {0xFE, 0xFF}, {0xFF, 0xFE}},
                Field{2, {0, 0, 0, 0, 0, 0x70, 0x97, 0x40}, {0x40, 0x97, 0x70, 0, 0, 0, 0, 0}}});
    EXPECT_EQ(
        emitted(order(),
                [](ByteEmitter& e) { modelkit::emit_constant(e, {.id = -2, .value = 1500.0}); }),
        expected);
}

// An input entry is its id (2 bytes) and a definition whose head is 73 bytes:
// name "W", units "LB", iterate "T", order 1, step 0.5, then the type.
std::vector<Field> head_fields(std::uint8_t type) {
    // The type is the last part of the 73-byte head: it lies at 73 and 74 once the id is counted,
    // so what depends on the type starts at 75. The step 0.5 is 3FE0000000000000, and the iterate
    // flag is the letter 'T', not a number.
    return {Field{0, {0x65, 0x00}, {0x00, 0x65}},
            text(2, "W"),
            text(42, "LB"),
            same(62, {'T'}),
            Field{63, {0x01, 0x00}, {0x00, 0x01}},
            Field{65, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}, {0x3F, 0xE0, 0, 0, 0, 0, 0, 0}},
            Field{73, {type, 0x00}, {0x00, type}}};
}

// Must agree with head_fields value for value. The members that depend on the type keep their
// defaults until a test sets them.
modelkit::Input head_input(modelkit::InputType type) {
    return modelkit::Input{.id = 0x65,
                           .name = "W",
                           .units = "LB",
                           .iterate = true,
                           .iterate_order = 1,
                           .iterate_step = 0.5,
                           .type = type};
}

// Writes the id and the definition together, which is why the expected sizes below begin with 2.
Bytes emitted_input(ByteOrder order, const modelkit::Input& input) {
    return emitted(order, [&](ByteEmitter& e) { modelkit::emit_input(e, input); });
}

TEST_P(RecordLayout, RealInputDefinitionEndsWithMinimumMaximumDefaultIn97Bytes) {
    modelkit::Input input = head_input(modelkit::InputType::real);
    input.real_minimum = 1.0;
    input.real_maximum = 2.0;
    input.real_default = -1.5;
    // Type code 0 is a real input. Three doubles follow the head, so the definition is 73 + 3 * 8
    // = 97 bytes and the entry 99.
    std::vector<Field> fields = head_fields(0);
    fields.push_back(Field{75, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}});
    fields.push_back(Field{83, {0, 0, 0, 0, 0, 0, 0x00, 0x40}, {0x40, 0x00, 0, 0, 0, 0, 0, 0}});
    // -1.5 is BFF8000000000000; its sign bit shows up in the last byte in little-endian order and
    // in the first in big-endian.
    fields.push_back(Field{91, {0, 0, 0, 0, 0, 0, 0xF8, 0xBF}, {0xBF, 0xF8, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(emitted_input(order(), input), layout(2 + 97, order(), fields));
}

TEST_P(RecordLayout, IntegerInputDefinitionEndsWithThreeShortsIn79Bytes) {
    modelkit::Input input = head_input(modelkit::InputType::integer);
    input.integer_minimum = 1;
    input.integer_maximum = 0x0203;
    input.integer_default = -1;
    // Type code 2 is an integer input, with three shorts after the head: 73 + 3 * 2 = 79. The
    // maximum 0x0203 has two different bytes, so swapped bytes would show.
    std::vector<Field> fields = head_fields(2);
    fields.push_back(Field{75, {0x01, 0x00}, {0x00, 0x01}});
    fields.push_back(Field{77, {0x03, 0x02}, {0x02, 0x03}});
    fields.push_back(same(79, {0xFF, 0xFF}));
    EXPECT_EQ(emitted_input(order(), input), layout(2 + 79, order(), fields));
}

TEST_P(RecordLayout, EnumInputWithIntegerItemsHas42ByteItems) {
    modelkit::Input input = head_input(modelkit::InputType::enum_id);
    input.enum_default = 1;
    // The first item has a value of 9.0 on purpose. This type writes only id and label, so any
    // trace of the value would shift the bytes after it.
    input.items = {{.id = 1, .value = 9.0, .label = "UP"}, {.id = 2, .label = "DOWN"}};
    std::vector<Field> fields = head_fields(1);
    fields.push_back(Field{75, {0x01, 0x00}, {0x00, 0x01}});  // default
    fields.push_back(Field{77, {0x02, 0x00}, {0x00, 0x02}});  // count
    fields.push_back(Field{79, {0x01, 0x00}, {0x00, 0x01}});  // item id; its value is not written
    fields.push_back(text(81, "UP"));
    // Each item is a 2-byte id and a 40-byte label, so the second starts at 79 + 42 = 121. The
    // whole entry is 2 + 73 + 4 + 84 = 163 bytes.
    fields.push_back(Field{121, {0x02, 0x00}, {0x00, 0x02}});
    fields.push_back(text(123, "DOWN"));
    EXPECT_EQ(emitted_input(order(), input), layout(2 + 73 + 4 + 2 * 42, order(), fields));
}

TEST_P(RecordLayout, EnumInputWithRealItemsHas48ByteItems) {
    modelkit::Input input = head_input(modelkit::InputType::enum_value);
    input.enum_default = 0;
    input.items = {{.id = 7, .value = 2.5, .label = "UPHILL"}};
    // Type code 3 swaps the item's short id for its double value, so an item is 8 + 40 = 48 bytes
    // and the label moves from 81 to 87. The default of 0 needs no field, as the zero bytes at 75
    // and 76 already expect it.
    std::vector<Field> fields = head_fields(3);
    fields.push_back(Field{77, {0x01, 0x00}, {0x00, 0x01}});  // count; default 0
    fields.push_back(Field{79, {0, 0, 0, 0, 0, 0, 0x04, 0x40}, {0x40, 0x04, 0, 0, 0, 0, 0, 0}});
    fields.push_back(text(87, "UPHILL"));  // the item id is not written
    EXPECT_EQ(emitted_input(order(), input), layout(2 + 73 + 4 + 48, order(), fields));
}

TEST_P(RecordLayout, OutputDefinitionOfIntegerTypeEndsAfterItsTypeIn62Bytes) {
    // Name (40), units (20) and type (2) make up the 62 bytes after the id. For the integer type
    // nothing may follow, and a longer record would fail the comparison.
    const modelkit::Output output{
        .id = 201, .name = "ROLL", .units = "FT", .type = modelkit::InputType::integer};
    const Bytes expected =
        layout(2 + 62, order(),
               std::vector<Field>{Field{0, {0xC9, 0x00}, {0x00, 0xC9}}, text(2, "ROLL"),
                                  text(42, "FT"), Field{62, {0x02, 0x00}, {0x00, 0x02}}});
    EXPECT_EQ(emitted(order(), [&](ByteEmitter& e) { modelkit::emit_output(e, output); }),
              expected);
}

TEST_P(RecordLayout, StepIsFourteenShortsInFieldOrder) {
    // Five shorts, eight operands and the error code make 14 shorts, or 28 bytes. The operands 1
    // to 8 all differ, so a swapped or skipped one is seen at once.
    const modelkit::Step step{.result_id = -500,
                              .branch_kind = 7,
                              .compare_id = 3001,
                              .target_step = 4,
                              .operation = -2001,
                              .operands = {1, 2, 3, 4, 5, 6, 7, 8},
                              .error_code = -1};
    // Negative numbers are written in two's complement: -500 is FE0C and -2001 is F82F. Since
    // every byte is set by hand, this test needs no layout().
    const Bytes little{0x0C, 0xFE, 0x07, 0x00, 0xB9, 0x0B, 0x04, 0x00, 0x2F, 0xF8,
                       0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00,
                       0x06, 0x00, 0x07, 0x00, 0x08, 0x00, 0xFF, 0xFF};
    const Bytes big{0xFE, 0x0C, 0x00, 0x07, 0x0B, 0xB9, 0x00, 0x04, 0xF8, 0x2F,
                    0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05,
                    0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0xFF, 0xFF};
    EXPECT_EQ(emitted(order(), [&](ByteEmitter& e) { modelkit::emit_step(e, step); }),
              order() == ByteOrder::big_endian ? big : little);
}

TEST_P(RecordLayout, EmptyModeIsIdDescriptorAndThreeZeroCounts) {
    // The descriptor is category (2), name (40), type mask (2), old mode id (2) and the enabled
    // letter (1), 47 bytes in all. Its odd length puts the three counts at the odd offset 49.
    const modelkit::Mode mode{
        .id = 7001,
        .descriptor = {
            .category = 5, .name = "UTIL", .type_mask = 2, .old_mode_id = -1, .enabled = false}};
    const Bytes expected =
        layout(2 + 47 + 6, order(),
               std::vector<Field>{Field{0, {0x59, 0x1B}, {0x1B, 0x59}},
                                  Field{2, {0x05, 0x00}, {0x00, 0x05}}, text(4, "UTIL"),
                                  Field{44, {0x02, 0x00}, {0x00, 0x02}}, same(46, {0xFF, 0xFF}),
                                  same(48, {'F'})});
    EXPECT_EQ(emitted(order(), [&](ByteEmitter& e) { modelkit::emit_mode(e, mode); }), expected);
}

TEST_P(RecordLayout, EquationRecordHoldsItsFieldsIn122Bytes) {
    // The leading record type 1 has no member set here; the emitter writes it. Bytes 4 to 7 lie
    // between the link and the first scale and are expected to be zero.
    modelkit::Equation equation{.link = 2,
                                .scale_a = -3,
                                .scale_b = 1,
                                .scale_answer = 2,
                                .form = 13,
                                .swap = 1,
                                .powers_a = 2,
                                .powers_b = 3,
                                .low_a = 1.0f,
                                .high_a = 2.5f,
                                .low_b = -1.5f,
                                .high_b = 12.5f};
    equation.coefficients[0] = 1.0f;
    // The first and last of the twenty coefficients pin both ends of the array: it starts at 38,
    // and the last lies at 38 + 19 * 4 = 114. The array ends at 118, and the four bytes up to 122
    // stay zero.
    equation.coefficients[19] = -1.5f;
    const Bytes expected =
        layout(122, order(),
               std::vector<Field>{
                   Field{0, {0x01, 0x00}, {0x00, 0x01}}, Field{2, {0x02, 0x00}, {0x00, 0x02}},
                   Field{8, {0xFD, 0xFF}, {0xFF, 0xFD}}, Field{10, {0x01, 0x00}, {0x00, 0x01}},
                   Field{12, {0x02, 0x00}, {0x00, 0x02}}, Field{14, {0x0D, 0x00}, {0x00, 0x0D}},
                   Field{16, {0x01, 0x00}, {0x00, 0x01}}, Field{18, {0x02, 0x00}, {0x00, 0x02}},
                   Field{20, {0x03, 0x00}, {0x00, 0x03}},
                   Field{22, {0x00, 0x00, 0x80, 0x3F}, {0x3F, 0x80, 0x00, 0x00}},
                   Field{26, {0x00, 0x00, 0x20, 0x40}, {0x40, 0x20, 0x00, 0x00}},
                   Field{30, {0x00, 0x00, 0xC0, 0xBF}, {0xBF, 0xC0, 0x00, 0x00}},
                   Field{34, {0x00, 0x00, 0x48, 0x41}, {0x41, 0x48, 0x00, 0x00}},
                   Field{38, {0x00, 0x00, 0x80, 0x3F}, {0x3F, 0x80, 0x00, 0x00}},
                   Field{114, {0x00, 0x00, 0xC0, 0xBF}, {0xBF, 0xC0, 0x00, 0x00}}});
    EXPECT_EQ(emitted(order(), [&](ByteEmitter& e) { modelkit::emit_equation(e, equation); }),
              expected);
}

TEST_P(RecordLayout, ContinuationRecordIsTypeTwoAndThirtyFloats) {
    // Has the same 122 bytes as an equation record, 2 + 30 * 4, so both kinds can share the fixed
    // stride of the equations table; the leading type tells them apart.
    modelkit::Continuation continuation;
    continuation.coefficients[0] = 2.5f;
    // The last coefficient lies at 2 + 29 * 4 = 118 and fills the record to its end, where an
    // equation record has zeros.
    continuation.coefficients[29] = 1.0f;
    const Bytes expected =
        layout(122, order(),
               std::vector<Field>{Field{0, {0x02, 0x00}, {0x00, 0x02}},
                                  Field{2, {0x00, 0x00, 0x20, 0x40}, {0x40, 0x20, 0x00, 0x00}},
                                  Field{118, {0x00, 0x00, 0x80, 0x3F}, {0x3F, 0x80, 0x00, 0x00}}});
    // The same emit_equation call takes either kind of record, and its type picks the form
    // written.
    EXPECT_EQ(emitted(order(), [&](ByteEmitter& e) { modelkit::emit_equation(e, continuation); }),
              expected);
}

TEST_P(RecordLayout, PolyindexRecordHoldsIndexStagesLimitsAndNameIn76Bytes) {
    // Two spare shorts, the index, five equation numbers and five limit numbers come to 26 bytes,
    // and the name fills the other 50. The fifth element of each array is set, so their ends at 14
    // and 24 are pinned as well as their starts.
    const modelkit::Polyindex polyindex{.spare = {0, 0},
                                        .index = 3,
                                        .equations = {1, 2, 0, 0, 0x0105},
                                        .limits = {4, 0, 0, 0, -1},
                                        .name = "TAKEOFF"};
    const Bytes expected = layout(
        76, order(),
        std::vector<Field>{
            Field{4, {0x03, 0x00}, {0x00, 0x03}}, Field{6, {0x01, 0x00}, {0x00, 0x01}},
            Field{8, {0x02, 0x00}, {0x00, 0x02}}, Field{14, {0x05, 0x01}, {0x01, 0x05}},
            Field{16, {0x04, 0x00}, {0x00, 0x04}}, same(24, {0xFF, 0xFF}), text(26, "TAKEOFF")});
    EXPECT_EQ(emitted(order(), [&](ByteEmitter& e) { modelkit::emit_polyindex(e, polyindex); }),
              expected);
}

TEST_P(RecordLayout, IndexRecordPlacesGridCellAtRowTimes32PlusColumnTimes2) {
    // Two first values by three second values: grid rows follow the first axis and columns the
    // second. The grid is stored at its full size of 40 rows by 16 columns, however few cells are
    // given.
    const modelkit::IndexTable index{.first_values = {1.0f, 2.5f},
                                     .second_values = {-1.5f, 1.0f, 12.5f},
                                     .grid = {{4, 5, 6}, {7, 8, 0x0109}}};
    const Bytes expected =
        layout(1512, order(),
               std::vector<Field>{
                   Field{4, {0x04, 0x00}, {0x00, 0x04}}, Field{6, {0x05, 0x00}, {0x00, 0x05}},
                   Field{8, {0x06, 0x00}, {0x00, 0x06}}, Field{36, {0x07, 0x00}, {0x00, 0x07}},
                   Field{38, {0x08, 0x00}, {0x00, 0x08}}, Field{40, {0x09, 0x01}, {0x01, 0x09}},
                   Field{1284, {0x02, 0x00}, {0x00, 0x02}}, Field{1286, {0x03, 0x00}, {0x00, 0x03}},
                   Field{1288, {0x00, 0x00, 0x80, 0x3F}, {0x3F, 0x80, 0x00, 0x00}},
                   Field{1292, {0x00, 0x00, 0x20, 0x40}, {0x40, 0x20, 0x00, 0x00}},
                   Field{1448, {0x00, 0x00, 0xC0, 0xBF}, {0xBF, 0xC0, 0x00, 0x00}},
                   Field{1452, {0x00, 0x00, 0x80, 0x3F}, {0x3F, 0x80, 0x00, 0x00}},
                   Field{1456, {0x00, 0x00, 0x48, 0x41}, {0x41, 0x48, 0x00, 0x00}}});
    EXPECT_EQ(emitted(order(), [&](ByteEmitter& e) { modelkit::emit_index(e, index); }), expected);
}

TEST_P(RecordLayout, LimitRecordHoldsNextCountKindAndThreeCurvesIn202Bytes) {
    // No count is given: the 2 expected at offset 6 comes from the number of points in the curves,
    // which is why the emitter refuses curves of unequal length.
    const modelkit::Limit limit{.next = 2,
                                .kind = 5,
                                .abscissae = {1.0f, 2.5f},
                                .lows = {-1.5f, 0.0f},
                                .highs = {12.5f, 1.0f}};
    const Bytes expected =
        layout(202, order(),
               std::vector<Field>{Field{0, {0x02, 0x00}, {0x00, 0x02}},
                                  Field{6, {0x02, 0x00}, {0x00, 0x02}},
                                  Field{8, {0x05, 0x00}, {0x00, 0x05}},
                                  Field{10, {0x00, 0x00, 0x80, 0x3F}, {0x3F, 0x80, 0x00, 0x00}},
                                  Field{14, {0x00, 0x00, 0x20, 0x40}, {0x40, 0x20, 0x00, 0x00}},
                                  Field{74, {0x00, 0x00, 0xC0, 0xBF}, {0xBF, 0xC0, 0x00, 0x00}},
                                  Field{138, {0x00, 0x00, 0x48, 0x41}, {0x41, 0x48, 0x00, 0x00}},
                                  Field{142, {0x00, 0x00, 0x80, 0x3F}, {0x3F, 0x80, 0x00, 0x00}}});
    EXPECT_EQ(emitted(order(), [&](ByteEmitter& e) { modelkit::emit_limit(e, limit); }), expected);
}

// Without this the parameterised tests would have no values to run with. The last argument names
// each case by its creator letter; googletest requires these suffixes to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothByteOrders, RecordLayout,
                         ::testing::Values(ByteOrder::little_endian, ByteOrder::big_endian),
                         [](const auto& info) {
                             return info.param == ByteOrder::big_endian ? std::string("A")
                                                                        : std::string("P");
                         });

}  // namespace
