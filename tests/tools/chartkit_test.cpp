// The chart kit's byte emitter, pinned against bytes worked out by hand for
// each creator letter, and the layout of a whole collection file checked
// field by field against hand-written bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "chartkit/axis_tree.h"
#include "chartkit/byte_emitter.h"
#include "chartkit/collection_writer.h"
#include "chartkit/curve_slopes.h"
#include "chartkit/damage.h"
#include "chartkit/ibm_double.h"
#include "chartkit/vax_double.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes double_bytes(char creator, double value) {
    chartkit::ByteEmitter out(creator);
    out.put_double(value);
    return out.bytes();
}

Bytes text_bytes(char creator, const std::string& text, std::size_t limit) {
    chartkit::ByteEmitter out(creator);
    out.put_text(text, limit);
    return out.bytes();
}

struct DoubleCase {
    char creator;
    double value;
    Bytes bytes;
};

// IBM: 16^(exponent byte - 64) times the 56-bit fraction after it.
//   1.0      = 16^1 x 1/16              -> 41 10 00 ...
//   -118.625 = -(16^2 x 0x76A/0x1000)   -> C2 76 A0 00 ...
//   0.1      = 16^0 x 0x0.1999999999999A (0x1.999999999999Ap-4 shifted one hex digit)
//   1/32     = 16^-1 x 1/2              -> 3F 80 00 ...
//   1 + 2^-52 = 16^1 x (2^-4 + 2^-56): the double's last bit is the format's last bit.
// VAX D: the pattern (sign, exponent + 128, fraction below a hidden 1/2) as
// 64 bits, its first 16 bits written last.
//   1.0  = 1/2 x 2^1:   pattern 40 80 00 ... -> file 00 00 00 00 00 00 40 80
//   -2.5 = -(5/8 x 2^2): 1 | 1000 0010 | 01 ... = C1 20 ... -> file ... C1 20
//   0.75 = 3/4 x 2^0:   0 | 1000 0000 | 1 ...  = 40 40 ... -> file ... 40 40
//   1 + 2^-52 = (1/2 + 2^-53) x 2^1: fraction 2^-53 is bit 3 of the pattern's last byte.
const DoubleCase kDoubleCases[] = {
    {'P', 1.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
    {'D', -2.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0}},
    {'A', 1.0, {0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'U', 0.5, {0x3F, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'C', 1.0, {0x41, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'C', -118.625, {0xC2, 0x76, 0xA0, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'C', 0.1, {0x40, 0x19, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}},
    {'B', 0.03125, {0x3F, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'B', 1.0 + 0x1p-52, {0x41, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},
    {'C', 0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'C', -0.0, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'V', 1.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x80}},
    {'V', -2.5, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC1, 0x20}},
    {'V', 0.75, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x40}},
    {'V', 1.0 + 0x1p-52, {0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40, 0x80}},
    {'V', -0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

TEST(ChartkitEmitter, WritesDoublesInTheCreatorsFormat) {
    for (const DoubleCase& c : kDoubleCases) {
        EXPECT_EQ(double_bytes(c.creator, c.value), c.bytes)
            << "creator " << c.creator << " value " << c.value;
    }
}

TEST(ChartkitEmitter, WritesIntegersInTheCreatorsByteOrder) {
    for (const char creator : {'P', 'D'}) {
        chartkit::ByteEmitter out(creator);
        out.put_long(0x01020304);
        out.put_short(-2);
        out.put_flag(true);
        EXPECT_EQ(out.bytes(), (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0x01, 0x00})) << creator;
    }
    for (const char creator : {'A', 'G', 'H', 'M', 'O', 'S', 'U', 'C', 'B', 'V'}) {
        chartkit::ByteEmitter out(creator);
        out.put_long(-2);
        out.put_short(0x0102);
        out.put_flag(false);
        EXPECT_EQ(out.bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0x01, 0x02, 0x00, 0x00})) << creator;
    }
}

TEST(ChartkitEmitter, WritesTextsWithATerminatorUnlessTheyFillTheirField) {
    EXPECT_EQ(text_bytes('P', "AB 1", 80), (Bytes{'A', 'B', ' ', '1', 0}));
    EXPECT_EQ(text_bytes('V', "", 80), (Bytes{0}));
    EXPECT_EQ(text_bytes('P', "ABC", 3), (Bytes{'A', 'B', 'C'}));
    EXPECT_THROW(text_bytes('P', "ABCD", 3), std::length_error);
    EXPECT_THROW(text_bytes('P', std::string("A\0B", 3), 80), std::invalid_argument);
}

TEST(ChartkitEmitter, TranslatesTextsToEbcdicUnderCreatorB) {
    EXPECT_EQ(text_bytes('B', "AB 1", 80), (Bytes{0xC1, 0xC2, 0x40, 0xF1, 0x00}));
    EXPECT_EQ(text_bytes('B', "az.Z9", 80), (Bytes{0x81, 0xA9, 0x4B, 0xE9, 0xF9, 0x00}));
    // The brackets and the right brace use the bytes a reader maps back to them.
    EXPECT_EQ(text_bytes('B', "[x]{}", 80), (Bytes{0xAD, 0xA7, 0xBD, 0xC0, 0x9B, 0x00}));
    EXPECT_THROW(text_bytes('B', "2^3", 80), std::invalid_argument);
    // Only B translates.
    EXPECT_EQ(text_bytes('C', "A", 80), (Bytes{'A', 0}));
}

TEST(ChartkitEmitter, WritesTheCreatorLetterUntranslated) {
    chartkit::ByteEmitter out('B');
    out.put_creator();
    out.put_reserved(3);
    EXPECT_EQ(out.bytes(), (Bytes{'B', 0, 0, 0}));
}

TEST(ChartkitEmitter, RefusesLettersWithoutANumberFormat) {
    for (const char creator : {'Z', 'p', 'X', '0', '\0'}) {
        EXPECT_FALSE(chartkit::is_writable_creator(creator)) << int(creator);
        EXPECT_THROW(chartkit::ByteEmitter{creator}, std::invalid_argument) << int(creator);
    }
}

TEST(ChartkitEmitter, RefusesNumbersOutsideTheForeignFormats) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(chartkit::ibm_double_bytes(inf), std::domain_error);
    EXPECT_THROW(chartkit::vax_double_bytes(std::nan("")), std::domain_error);
    EXPECT_THROW(chartkit::ibm_double_bytes(1e76), std::range_error);  // above 16^63
    EXPECT_THROW(chartkit::vax_double_bytes(0x1p127), std::range_error);
    EXPECT_THROW(chartkit::vax_double_bytes(0x1p-130), std::range_error);
    // Both IEEE letters carry infinities bit for bit.
    EXPECT_EQ(double_bytes('A', -inf), (Bytes{0xFF, 0xF0, 0, 0, 0, 0, 0, 0}));
}

// ---- Whole files ----

Bytes le_long(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

void append(Bytes& to, const Bytes& more) {
    to.insert(to.end(), more.begin(), more.end());
}
void append_text(Bytes& to, const std::string& text) {
    to.insert(to.end(), text.begin(), text.end());
    to.push_back(0);
}

TEST(ChartkitWriter, WritesAnEmptyCollectionFieldByField) {
    chartkit::Collection c;
    c.header.versionText = "19";
    c.header.toName = "TO";
    c.header.toDate = "D1";
    c.header.changeNumber = "3";
    c.header.changeDate = "D2";
    c.header.supplementNumber = "4";
    c.header.supplementDate = "D3";
    c.header.dataVersion = 1.0;
    c.header.dataDate = "D4";
    Bytes expected{'P'};
    for (const char* t : {"DORVIK", "19", "TO", "D1", "3", "D2", "4", "D3"})
        append_text(expected, t);
    append(expected, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    append_text(expected, "D4");
    for (int i = 0; i < 3; ++i) append(expected, le_long(0));
    expected.insert(expected.end(), 512, 0);
    EXPECT_EQ(chartkit::collection_bytes(c, 'P'), expected);

    // Without the maker tag the version is 0: no version text, no supplement.
    c.header.makerTag = false;
    Bytes old{'P'};
    for (const char* t : {"TO", "D1", "3", "D2"}) append_text(old, t);
    append(old, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    append_text(old, "D4");
    for (int i = 0; i < 3; ++i) append(old, le_long(0));
    old.insert(old.end(), 512, 0);
    EXPECT_EQ(chartkit::collection_bytes(c, 'P'), old);
}

TEST(ChartkitWriter, ReadsTheFileVersionAsLeadingDigits) {
    chartkit::Header h;
    h.versionText = "19";
    EXPECT_EQ(chartkit::file_version(h), 19);
    h.versionText = "  21b";
    EXPECT_EQ(chartkit::file_version(h), 21);
    h.versionText = "v19";
    EXPECT_EQ(chartkit::file_version(h), 0);
    h.versionText = "19";
    h.makerTag = false;
    EXPECT_EQ(chartkit::file_version(h), 0);
}

// A chart record by hand: id, four texts, six axis texts, A to D, width and
// height, Linear only from version 19, the panel ids and 512 reserved bytes.
Bytes chart_record(bool withLinear) {
    Bytes r = le_long(7);
    for (const char* t : {"T", "N", "F", "P", "X", "XU", "Z", "ZU", "Y", "YU"}) append_text(r, t);
    for (int i = 0; i < 4; ++i) r.insert(r.end(), 8, 0);
    append(r, le_long(640));
    append(r, le_long(480));
    if (withLinear) append(r, {1, 0});
    append(r, le_long(2));
    append(r, le_long(101));
    append(r, le_long(102));
    r.insert(r.end(), 512, 0);
    return r;
}

TEST(ChartkitWriter, WritesTheLinearFlagOnlyFromVersion19) {
    chartkit::Collection c;
    chartkit::Chart chart;
    chart.id = 7;
    chart.title = "T";
    chart.name = "N";
    chart.figureNumber = "F";
    chart.pageNumber = "P";
    chart.x = {"X", "XU"};
    chart.z = {"Z", "ZU"};
    chart.y = {"Y", "YU"};
    chart.width = 640;
    chart.height = 480;
    chart.linear = 1;
    chart.panels = {101, 102};
    c.charts = {chart};
    for (const auto& [version, withLinear] : {std::pair{"19", true}, std::pair{"18", false}}) {
        c.header.versionText = version;
        const Bytes all = chartkit::collection_bytes(c, 'P');
        const Bytes record = chart_record(withLinear);
        // The record follows the family count and precedes the hyper-chart count.
        const std::size_t tail = 4 + 512;
        ASSERT_GT(all.size(), record.size() + tail);
        const Bytes got(all.end() - static_cast<std::ptrdiff_t>(record.size() + tail),
                        all.end() - static_cast<std::ptrdiff_t>(tail));
        EXPECT_EQ(got, record) << "version " << version;
    }
}

TEST(ChartkitWriter, WritesAFamilyTrailerBySubVersion) {
    chartkit::Collection c;
    c.header.makerTag = false;
    chartkit::Family f;
    f.id = 5;
    f.fileName = "F";
    f.limits = chartkit::FamilyLimits{};
    f.lowerLeftZ = {1.0, 2.0};
    f.evenIntermediatePoints = 7;
    f.LSGS = 0.5;
    c.families = {f};
    // Header (creator, four empty texts, the data version, the data date),
    // family count, id, name, curve count, 6 limits, 4 switches, then the trailer.
    const std::size_t trailerStart = 1 + 4 + 8 + 1 + 4 + 4 + 2 + 4 + 48 + 8;
    for (const std::int16_t sub : {std::int16_t{9}, std::int16_t{11}, std::int16_t{12}}) {
        c.families[0].subVersion = sub;
        const Bytes all = chartkit::collection_bytes(c, 'P');
        ASSERT_EQ(all.size(), trailerStart + 512 + 4 + 4 + 512);
        Bytes trailer(all.begin() + trailerStart, all.begin() + trailerStart + 512);
        Bytes expected{static_cast<std::uint8_t>(sub), 0};
        if (sub >= 10) {
            append(expected, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F});  // lower-left minimum Z 1.0
            append(expected, {0, 0, 0, 0, 0, 0, 0x00, 0x40});  // lower-left maximum Z 2.0
            expected.insert(expected.end(), 48, 0);            // the other six corner values
            append(expected, {0, 0, 7, 0, 0, 0, 0, 0});        // even flag, 7 points, checks
        }
        if (sub >= 12) append(expected, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F});  // LSGS 0.5
        expected.resize(512, 0);
        EXPECT_EQ(trailer, expected) << "sub-version " << sub;
    }
}

Bytes be_double(std::uint64_t bits) {
    Bytes b;
    for (int i = 7; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return b;
}

TEST(ChartkitWriter, WritesAFamilyRecordFieldByField) {
    chartkit::Family f;
    f.id = 3;
    f.fileName = "F";
    chartkit::Curve curve;
    curve.z = 2.0;
    curve.points = {{0.0, 1.0}, {1.0, 3.0}};
    curve.slopes = std::vector<double>{0.5, 0.25};
    f.curves = {curve};
    f.limits = chartkit::FamilyLimits{0.0, 1.0, 1.0, 3.0, 2.0, 2.0};
    f.pairLimited = {true};
    f.corners.upperLeft = true;
    f.corners.lowerRight = true;
    f.subVersion = 9;
    chartkit::Collection c;
    const std::size_t headerSize = chartkit::collection_bytes(c, 'A').size() - 3 * 4 - 512;
    c.families = {f};
    const Bytes all = chartkit::collection_bytes(c, 'A');
    const Bytes record(all.begin() + static_cast<std::ptrdiff_t>(headerSize + 4),
                       all.end() - (4 + 4 + 512));

    constexpr std::uint64_t kZero = 0, kHalf = 0x3FE0000000000000, kQuarter = 0x3FD0000000000000,
                            kOne = 0x3FF0000000000000, kTwo = 0x4000000000000000,
                            kThree = 0x4008000000000000;
    Bytes expected{0, 0, 0, 3, 'F', 0, 0, 0, 0, 1};  // id, name, one curve
    append(expected, {0, 0, 0, 2});                  // two points
    for (const std::uint64_t v : {kTwo, kZero, kOne, kHalf, kOne, kThree, kQuarter}) {
        append(expected, be_double(v));  // z, then x, y and slope of each point
    }
    for (const std::uint64_t v : {kZero, kOne, kOne, kThree}) append(expected, be_double(v));
    expected.insert(expected.end(), 512, 0);  // the curve's reserved block
    for (const std::uint64_t v : {kZero, kOne, kOne, kThree, kTwo, kTwo}) {
        append(expected, be_double(v));  // the family limits
    }
    append(expected, {0, 1});                    // the pair flag
    append(expected, {0, 0, 0, 1, 0, 0, 0, 1});  // lower left, upper left, upper right, lower right
    append(expected, {0, 9});                    // sub-version 9: nothing more in the trailer
    expected.insert(expected.end(), 510, 0);
    EXPECT_EQ(record, expected);
}

TEST(ChartkitWriter, WritesAHyperChartRecordFieldByField) {
    chartkit::HyperChart h;
    h.id = 9;
    h.title = "T";
    h.dimension = 4;
    h.a = {"A", "u"};
    h.chartIds = {7};
    h.nodes = {{0, 1, 1, 0.0}, {7, 1, 0, 2.0}};
    chartkit::Collection c;
    const std::size_t emptySize = chartkit::collection_bytes(c, 'P').size();
    c.hyperCharts = {h};
    const Bytes all = chartkit::collection_bytes(c, 'P');
    // The record sits between the hyper-chart count and the closing 512 bytes.
    const Bytes record(all.begin() + static_cast<std::ptrdiff_t>(emptySize - 512), all.end() - 512);
    Bytes expected = le_long(9);
    append_text(expected, "T");
    append(expected, le_long(4));
    for (const char* t : {"A", "u", "", "", "", "", "", ""}) append_text(expected, t);
    append(expected, le_long(1));
    append(expected, le_long(7));
    append(expected, le_long(2));
    append(expected, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});     // node 0: value 0
    append(expected, {7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40});  // node 1: value 2
    expected.insert(expected.end(), 512, 0);
    EXPECT_EQ(record, expected);
}

TEST(ChartkitSlopes, StoresAkimaSlopesWithExtendedEnds) {
    // A straight line: every slope is the line's.
    EXPECT_EQ(chartkit::akima_slopes({{0, 1}, {1, 3}, {2, 5}, {3, 7}}),
              (std::vector<double>{2, 2, 2, 2}));
    // Segment slopes 2, 1, 1: before the start 3 and 4, so at point 0 the
    // four slopes are 4, 3, 2, 1 with equal weights: (3 + 2) / 2.
    const std::vector<double> s = chartkit::akima_slopes({{0, 0}, {1, 2}, {2, 3}, {3, 4}});
    EXPECT_DOUBLE_EQ(s[0], 2.5);
    // Point 1 sees 3, 2, 1, 1: the right pair is equal, the left is not, so
    // the weights |1 - 1| and |2 - 3| put everything on the right slope 1.
    EXPECT_DOUBLE_EQ(s[1], 1.0);
    // Three points or fewer are joined by straight lines: no slopes stored.
    EXPECT_EQ(chartkit::akima_slopes({{0, 0}, {1, 2}, {2, 3}}), (std::vector<double>{0, 0, 0}));
}

TEST(ChartkitAxisTree, LaysGroupsOutLevelByLevel) {
    // Dimension 5: D and C single 0 nodes, B at 0 and 10, A at 1 and 2 under each.
    chartkit::AxisGrid grid;
    grid.b = {0.0, 10.0};
    grid.a = {1.0, 2.0};
    const auto nodes =
        chartkit::flatten_axis_tree(chartkit::axis_grid(grid, [](const chartkit::GridIndex& i) {
            return static_cast<std::int32_t>(10 * i.b + i.a);
        }));
    // D group [0], C group [1], B group [2, 3], A groups [4, 5] and [6, 7].
    const std::vector<chartkit::TreeNode> expected{{0, 1, 1, 0.0},  {0, 1, 2, 0.0}, {0, 2, 4, 0.0},
                                                   {0, 0, 6, 10.0}, {0, 2, 0, 1.0}, {1, 0, 0, 2.0},
                                                   {10, 2, 0, 1.0}, {11, 0, 0, 2.0}};
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].chartId, expected[i].chartId) << i;
        EXPECT_EQ(nodes[i].numberOfNodes, expected[i].numberOfNodes) << i;
        EXPECT_EQ(nodes[i].firstChild, expected[i].firstChild) << i;
        EXPECT_EQ(nodes[i].value, expected[i].value) << i;
    }
    EXPECT_EQ(chartkit::member_chart_ids(nodes), (std::vector<std::int32_t>{0, 1, 10, 11}));
}

TEST(ChartkitAxisTree, RefusesTreesThatAreNotFourLevelsDeep) {
    const std::vector<chartkit::AxisBranch> shallow{{0.0, 0, {{0.0, 0, {}}}}};
    EXPECT_THROW(chartkit::flatten_axis_tree(shallow), std::invalid_argument);
    EXPECT_THROW(chartkit::flatten_axis_tree({}), std::invalid_argument);
}

TEST(ChartkitDamage, CutsAndCorruptsDeterministically) {
    const Bytes original{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(chartkit::truncated(original, 3), (Bytes{1, 2, 3}));
    EXPECT_EQ(chartkit::truncated(original, 99), original);
    const Bytes once = chartkit::corrupted(original, 1, 42);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < original.size(); ++i) changed += once[i] != original[i];
    EXPECT_EQ(changed, 1u);
    EXPECT_EQ(chartkit::corrupted(original, 5, 7), chartkit::corrupted(original, 5, 7));
    EXPECT_NE(chartkit::corrupted(original, 5, 7), chartkit::corrupted(original, 5, 8));
}

}  // namespace
