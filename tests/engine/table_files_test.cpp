/*
 * Builds binary table files in memory, writes them to a temporary directory and checks what
 * orvan's TBL_read_* and TBL_get_* functions make of them. A typical test fills a FileBytes with
 * known fields, hands its bytes to the fixture's write, reads the returned path into a set and
 * looks records up by number. Offsets appear in the tests as literals, so the expected layout is
 * stated apart from the reader. The fixture's text and version members receive the header, and its
 * writes share one path, so a file must be read before the next write replaces it.
 */
#include "table_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using orvan::Equation;
using orvan::Index;
using orvan::Limit;
using orvan::Polyindex;
using orvan::TableHeaderText;

// One creator byte, 30 bytes of text and a 4-byte version that starts at byte 31: 1 + 30 + 4 = 35.
constexpr std::size_t kHeader = 35;
// Eleven shorts, 24 floats and an unused 4-byte tail: 22 + 96 + 4 = 122. A continuation record
// fills the same stride as a type short and 30 floats: 2 + 120.
constexpr std::size_t kPyf = 122;
// Thirteen shorts, a 49-byte name and one unread byte: 26 + 49 + 1 = 76.
constexpr std::size_t kPxf = 76;
// Two shorts, a 40 by 16 grid of shorts, two counts, then axes of 40 and 16 floats: 4 + 1280 + 4 +
// 160 + 64 = 1512.
constexpr std::size_t kPnx = 1512;
// Five shorts and three arrays of 16 floats: 10 + 3 x 64 = 202.
constexpr std::size_t kPlm = 202;

// A table file built byte by byte: a header of zeros but for the creator
// letter, then `records` strides of zeros after the unread record-0 stretch.
class FileBytes {
  public:
    // The extra stride is record 0. With a stride of 76 and 2 records the buffer holds 35 + 3 x 76
    // = 263 bytes, and record 1 begins at 35 + 76 = 111.
    FileBytes(char creator, std::size_t stride, std::size_t records)
        : bytes_(kHeader + (records + 1) * stride, 0), stride_(stride) {
        bytes_[0] = static_cast<unsigned char>(creator);
        // Governs byte order alone. Under 'C' put_float would still store an IEEE pattern, so
        // tests that need IBM floats write their bytes with put_raw.
        big_endian_ = creator != 'P' && creator != 'D';
    }

    // Offset of byte `at` of record k.
    std::size_t offset(std::size_t k, std::size_t at) const { return kHeader + k * stride_ + at; }

    // The detour through an unsigned type makes the shift and mask well behaved for negative
    // values: -2 becomes 0xFFFE, stored as FE FF under 'P' and FF FE under 'A'.
    void put16(std::size_t k, std::size_t at, std::int16_t value) {
        const auto bits = static_cast<std::uint16_t>(value);
        put_bytes(offset(k, at),
                  {static_cast<unsigned char>(bits & 0xFF), static_cast<unsigned char>(bits >> 8)});
    }
    void put_float(std::size_t k, std::size_t at, float value) {
        put32(offset(k, at), std::bit_cast<std::uint32_t>(value));
    }
    // Takes an offset from the start of the file, not from a record, and stores the bytes in the
    // order given. Nothing checks the range: at + raw.size() must stay within the buffer.
    void put_raw(std::size_t at, std::vector<unsigned char> raw) {
        std::copy(raw.begin(), raw.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Writes no terminator. A shorter text ends at the zeros the buffer was filled with, so
    // overwriting a long text with a short one would leave the old tail behind.
    void put_text(std::size_t at, const std::string& text) {
        put_raw(at, std::vector<unsigned char>(text.begin(), text.end()));
    }

    // Hands out the buffer itself, not a copy: edits made through the reference and later put
    // calls see each other's changes.
    std::vector<unsigned char>& bytes() { return bytes_; }

  private:
    void put32(std::size_t at, std::uint32_t bits) {
        put_bytes(at, {static_cast<unsigned char>(bits & 0xFF),
                       static_cast<unsigned char>((bits >> 8) & 0xFF),
                       static_cast<unsigned char>((bits >> 16) & 0xFF),
                       static_cast<unsigned char>(bits >> 24)});
    }
    // Bytes given least significant first, stored in the file's order.
    void put_bytes(std::size_t at, std::vector<unsigned char> little) {
        // Callers pass the least significant byte first, so reversing the group is all that
        // big-endian storage takes.
        if (big_endian_) std::reverse(little.begin(), little.end());
        put_raw(at, little);
    }

    std::vector<unsigned char> bytes_;
    std::size_t stride_;
    bool big_endian_ = false;
};

// Gives each test its own directory and header outputs. GoogleTest builds a new fixture object per
// test, so text_ and version_ carry over between the reads of one test but not from one test to
// the next.
class TableFiles : public testing::Test {
  protected:
    // Writes the first `length` bytes, which lets a test cut a file short; `length` must not
    // exceed bytes.size(). The stream is a temporary that is destroyed at the end of its
    // statement, so the file is flushed and closed before the path is returned. Truncation matters
    // too, since a shorter file must not keep the tail of a longer one.
    fs::path write(const std::vector<unsigned char>& bytes, std::size_t length) const {
        const fs::path path = directory_ / "model.tbl";
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(length));
        return path;
    }
    fs::path write(const std::vector<unsigned char>& bytes) const {
        return write(bytes, bytes.size());
    }

    // Has to stay ahead of directory_: members are initialised in declaration order, and
    // directory_ takes its value from temp_.path().
    test_support::TempDir temp_{"table_files"};
    fs::path directory_ = temp_.path();
    TableHeaderText text_;
    float version_ = -1.0f;
};

// Header

TEST_F(TableFiles, ReadsHeaderTextAsThirtyBytesAndTheVersionAfterIt) {
    struct Case {
        char creator;
        std::string date;                   // bytes 1 to 26
        std::vector<unsigned char> unused;  // bytes 27 to 30
        std::vector<unsigned char> version_bytes;
        std::string text;
        float version;
    };
    // The version bytes are raw so that each creator's float format is tested. Under 'P', 00 00 20
    // 40 is the little-endian IEEE 0x40200000, or 2.5. Under 'A', 3F 80 00 00 is big-endian IEEE
    // 1. Under 'C', 41 20 00 00 is an IBM float: 16 x 0.125 = 2. The text ends at its first zero,
    // so the nines of the first case stay out of it, and the second case yields 26 + 2 characters
    // and drops the '4'.
    const std::vector<Case> cases = {
        {'P', "03-MAR-1999", {9, 9, 9, 9}, {0x00, 0x00, 0x20, 0x40}, "03-MAR-1999", 2.5f},
        // A date that fills its 26 bytes runs on into the unused float.
        {'A',
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         {'1', '2', 0, '4'},
         {0x3F, 0x80, 0x00, 0x00},
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ12",
         1.0f},
        {'C', "X", {0, 0, 0, 0}, {0x41, 0x20, 0x00, 0x00}, "X", 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        FileBytes file(c.creator, kPxf, 0);
        file.put_text(1, c.date);
        file.put_raw(27, c.unused);
        file.put_raw(31, c.version_bytes);
        ASSERT_NE(orvan::TBL_read_pxf(write(file.bytes()), kPxf, text_, version_), nullptr);
        EXPECT_EQ(text_.view(), c.text);
        EXPECT_EQ(version_, c.version);
    }
}

// Record counts

TEST_F(TableFiles, ReadsRecordsThatBeginMoreThanAHeaderLengthBeforeTheEnd) {
    // `count` is one more than the number of records read, because record 0 is counted though its
    // stretch is not read.
    struct Case {
        std::size_t size;
        std::int16_t count;
    };
    // Record k is read when 35 + 76k + 35 is less than the size. Record 1 begins at byte 111, so a
    // file of 146 bytes gives a count of 1 and one of 147 gives 2. Both sides of the limit are
    // tested for record 1 and again for record 3.
    const std::vector<Case> cases = {
        {1, 1},                    // the creator letter alone
        {kHeader, 1},              // header alone
        {kHeader + kPxf, 1},       // only the record-0 stretch
        {kHeader + kPxf + 35, 1},  // record 1 begins exactly 35 bytes before the end
        {kHeader + kPxf + 36, 2},  // ... and 36 bytes before: read, cut short
        {kHeader + 3 * kPxf, 3},   // records 1 and 2
        {kHeader + 3 * kPxf + 35, 3},
        {kHeader + 3 * kPxf + 36, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<unsigned char> bytes(c.size, 0);
        bytes[0] = 'P';
        const auto set = orvan::TBL_read_pxf(write(bytes), kPxf, text_, version_);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->count(), c.count);
        EXPECT_EQ(set->stride(), static_cast<std::int16_t>(kPxf));
        Polyindex record;
        // Ties the count to the look-up: record 1 can be fetched exactly when the count goes past
        // it.
        EXPECT_EQ(orvan::TBL_get_pxf(set.get(), 1, record), c.count > 1);
    }
}

// Field layouts

TEST_F(TableFiles, ReadsEquationAndContinuationFieldsAtTheirOffsets) {
    // The same values are laid down little-endian and big-endian, so a field read without the byte
    // swap fails under one of the two creators.
    for (const char creator : {'P', 'A'}) {
        SCOPED_TRACE(creator);
        FileBytes file(creator, kPyf, 3);
        // One value per short from byte 0 to byte 21, in the order of the field checks below. The
        // leading 1 is the record type, which decides how the rest of the record is read.
        const std::vector<std::int16_t> shorts = {1, 5, 1001, 1002, 3, -2, 4, 17, 1, 4, 5};
        for (std::size_t i = 0; i < shorts.size(); ++i) file.put16(1, 2 * i, shorts[i]);
        // The floats follow the shorts at byte 22: four range ends first, 0.25 to 3.25, then
        // twenty coefficients from byte 38, 4.25 to 23.25. These values are exact in binary, which
        // is why plain equality works.
        for (std::size_t i = 0; i < 24; ++i) file.put_float(1, 22 + 4 * i, 0.25f + float(i));
        file.put_float(1, 118, 99.0f);  // the unused tail
        file.put16(2, 0, 2);
        // In a type 2 record the floats begin right after the type, at byte 2, over bytes that
        // hold shorts in a type 1 record.
        for (std::size_t i = 0; i < 30; ++i) file.put_float(2, 2 + 4 * i, -100.5f - float(i));
        // Another type: only the type is read.
        file.put16(3, 0, 7);
        // Non-zero bytes where a type 1 record keeps its link and first range end; the zeros
        // expected for record 3 below show that they are ignored.
        file.put16(3, 2, 9);
        file.put_float(3, 22, 3.0f);

        const auto set = orvan::TBL_read_pyf(write(file.bytes()), kPyf, text_, version_);
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->count(), 4);

        Equation e;
        ASSERT_TRUE(orvan::TBL_get_pyf(set.get(), 1, e));
        EXPECT_EQ(e.type, 1);
        EXPECT_EQ(e.link, 5);
        EXPECT_EQ(e.unused_1, 1001);
        EXPECT_EQ(e.unused_2, 1002);
        EXPECT_EQ(e.scale_a, 3);
        EXPECT_EQ(e.scale_b, -2);
        EXPECT_EQ(e.scale_answer, 4);
        EXPECT_EQ(e.form, 17);
        EXPECT_EQ(e.swap, 1);
        EXPECT_EQ(e.powers_a, 4);
        EXPECT_EQ(e.powers_b, 5);
        EXPECT_EQ(e.lowest_a, 0.25f);
        EXPECT_EQ(e.highest_a, 1.25f);
        EXPECT_EQ(e.lowest_b, 2.25f);
        EXPECT_EQ(e.highest_b, 3.25f);
        for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(e.coefficients[i], 4.25f + float(i));
        // The reverse also holds: a type 1 record leaves the continuation array at zero.
        for (const float c : e.continuation) EXPECT_EQ(c, 0.0f);

        Equation c;
        ASSERT_TRUE(orvan::TBL_get_pyf(set.get(), 2, c));
        EXPECT_EQ(c.type, 2);
        for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(c.continuation[i], -100.5f - float(i));
        // Not usable as an equation on its own: no ranges, no coefficients.
        EXPECT_EQ(c.link, 0);
        EXPECT_EQ(c.lowest_a, 0.0f);
        EXPECT_EQ(c.highest_a, 0.0f);
        EXPECT_EQ(c.lowest_b, 0.0f);
        EXPECT_EQ(c.highest_b, 0.0f);
        for (const float k : c.coefficients) EXPECT_EQ(k, 0.0f);

        Equation other;
        ASSERT_TRUE(orvan::TBL_get_pyf(set.get(), 3, other));
        EXPECT_EQ(other.type, 7);
        EXPECT_EQ(other.link, 0);
        EXPECT_EQ(other.lowest_a, 0.0f);
    }
}

TEST_F(TableFiles, ReadsPolyindexFieldsAtTheirOffsets) {
    for (const char creator : {'P', 'A'}) {
        SCOPED_TRACE(creator);
        FileBytes file(creator, kPxf, 1);
        // Two unused shorts, the index, five equation numbers from byte 6 and five limit numbers
        // from byte 16. The -1 and the 0 must come through unchanged rather than end their lists
        // early.
        const std::vector<std::int16_t> shorts = {-301, 302, 12, 101, 102, 103, 104,
                                                  -1,   201, 0,  203, 204, 205};
        for (std::size_t i = 0; i < shorts.size(); ++i) file.put16(1, 2 * i, shorts[i]);
        // Fills the name's 49 bytes with no zero to end it, so the reader has to stop by length.
        // If it ran on to byte 75, the 'Z' would show up in the name.
        const std::string name(49, 'n');
        file.put_text(file.offset(1, 26), name);
        file.put_text(file.offset(1, 75), "Z");  // not read

        const auto set = orvan::TBL_read_pxf(write(file.bytes()), kPxf, text_, version_);
        ASSERT_NE(set, nullptr);
        Polyindex p;
        ASSERT_TRUE(orvan::TBL_get_pxf(set.get(), 1, p));
        EXPECT_EQ(p.unused_1, -301);
        EXPECT_EQ(p.unused_2, 302);
        EXPECT_EQ(p.index, 12);
        EXPECT_EQ(p.equations, (std::array<std::int16_t, 5>{101, 102, 103, 104, -1}));
        EXPECT_EQ(p.limits, (std::array<std::int16_t, 5>{201, 0, 203, 204, 205}));
        EXPECT_EQ(p.name.view(), name);
    }
}

TEST_F(TableFiles, ReadsIndexGridRowByRowAndItsAxes) {
    for (const char creator : {'P', 'A'}) {
        SCOPED_TRACE(creator);
        FileBytes file(creator, kPnx, 1);
        file.put16(1, 0, 7001);
        file.put16(1, 2, 7002);
        for (std::size_t r = 0; r < 40; ++r) {
            for (std::size_t c = 0; c < 16; ++c) {
                // Rows lie one after another, 16 shorts or 32 bytes each. Row 39, column 15 sits
                // at 4 + 1248 + 30 = 1282 and holds 3915, so swapped rows and columns or a wrong
                // row length would show.
                file.put16(1, 4 + 32 * r + 2 * c, static_cast<std::int16_t>(100 * r + c));
            }
        }
        // Full counts, the largest the arrays can take; a larger one makes the look-up refuse the
        // record.
        file.put16(1, 1284, 40);
        file.put16(1, 1286, 16);
        for (std::size_t i = 0; i < 40; ++i) file.put_float(1, 1288 + 4 * i, 10.5f * float(i));
        for (std::size_t i = 0; i < 16; ++i) file.put_float(1, 1448 + 4 * i, -8.0f + float(i));

        const auto set = orvan::TBL_read_pnx(write(file.bytes()), kPnx, text_, version_);
        ASSERT_NE(set, nullptr);
        Index x;
        ASSERT_TRUE(orvan::TBL_get_pnx(set.get(), 1, x));
        EXPECT_EQ(x.unused_1, 7001);
        EXPECT_EQ(x.unused_2, 7002);
        for (std::size_t r = 0; r < 40; ++r) {
            for (std::size_t c = 0; c < 16; ++c)
                ASSERT_EQ(x.grid[r][c], static_cast<int>(100 * r + c));
        }
        EXPECT_EQ(x.first_count, 40);
        EXPECT_EQ(x.second_count, 16);
        for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(x.first_values[i], 10.5f * float(i));
        for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(x.second_values[i], -8.0f + float(i));
    }
}

TEST_F(TableFiles, ReadsLimitFieldsAtTheirOffsets) {
    for (const char creator : {'P', 'A'}) {
        SCOPED_TRACE(creator);
        FileBytes file(creator, kPlm, 1);
        const std::vector<std::int16_t> shorts = {3, -1234, 4321, 16, 5};
        for (std::size_t i = 0; i < shorts.size(); ++i) file.put16(1, 2 * i, shorts[i]);
        // The three arrays lie one after another, at bytes 10, 74 and 138, not interleaved by
        // point. Their different slopes make a mix-up between them visible.
        for (std::size_t i = 0; i < 16; ++i) {
            file.put_float(1, 10 + 4 * i, 1000.0f * float(i));
            file.put_float(1, 74 + 4 * i, -0.5f * float(i));
            file.put_float(1, 138 + 4 * i, 0.75f * float(i) + 1.0f);
        }

        const auto set = orvan::TBL_read_plm(write(file.bytes()), kPlm, text_, version_);
        ASSERT_NE(set, nullptr);
        Limit l;
        ASSERT_TRUE(orvan::TBL_get_plm(set.get(), 1, l));
        EXPECT_EQ(l.next, 3);
        EXPECT_EQ(l.unused_1, -1234);
        EXPECT_EQ(l.unused_2, 4321);
        EXPECT_EQ(l.point_count, 16);
        EXPECT_EQ(l.kind, 5);
        for (std::size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(l.abscissae[i], 1000.0f * float(i));
            EXPECT_EQ(l.lower[i], -0.5f * float(i));
            EXPECT_EQ(l.upper[i], 0.75f * float(i) + 1.0f);
        }
    }
}

TEST_F(TableFiles, ReadsIbmFloatsAndBigEndianShortsUnderCreatorC) {
    FileBytes file('C', kPlm, 1);
    const std::size_t at = file.offset(1, 0);
    // Big-endian shorts: 0x0002 is 2 and 0xFFFE is -2.
    file.put_raw(at, {0x00, 0x02, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x03, 0x00, 0x04});
    // An IBM float has a sign bit, a power of 16 biased by 64 and a 24-bit fraction. C2 76 A0 00
    // is negative, with exponent 0x42 - 0x40 = 2 and fraction 0x76A000 / 2^24 = 0.46337890625;
    // times 256 that gives -118.625. Read as IEEE, these bytes would give another number.
    file.put_raw(at + 10, {0x41, 0x10, 0x00, 0x00, 0xC2, 0x76, 0xA0, 0x00});  // 1, -118.625
    file.put_raw(at + 74, {0x42, 0x64, 0x00, 0x00});                          // 100
    file.put_raw(at + 138, {0x41, 0x20, 0x00, 0x00});                         // 2

    const auto set = orvan::TBL_read_plm(write(file.bytes()), kPlm, text_, version_);
    ASSERT_NE(set, nullptr);
    Limit l;
    ASSERT_TRUE(orvan::TBL_get_plm(set.get(), 1, l));
    EXPECT_EQ(l.next, 2);
    EXPECT_EQ(l.unused_1, -2);
    EXPECT_EQ(l.point_count, 3);
    EXPECT_EQ(l.kind, 4);
    EXPECT_EQ(l.abscissae[0], 1.0f);
    EXPECT_EQ(l.abscissae[1], -118.625f);
    EXPECT_EQ(l.lower[0], 100.0f);
    EXPECT_EQ(l.upper[0], 2.0f);
}

// Look-ups

TEST_F(TableFiles, LooksUpOnlyNumbersOfRecordsTheSetHolds) {
    FileBytes file('P', kPxf, 2);
    // Both records carry index 12, so only the record number can tell FIRST from SECOND in the
    // look-ups.
    file.put16(1, 4, 12);
    file.put16(2, 4, 12);
    file.put_text(file.offset(1, 26), "FIRST");
    file.put_text(file.offset(2, 26), "SECOND");
    const auto set = orvan::TBL_read_pxf(write(file.bytes()), kPxf, text_, version_);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->count(), 3);

    struct Case {
        std::int16_t n;
        bool found;
        std::string name;
    };
    // A count of 3 makes 1 and 2 the valid numbers. Record 0 is refused although it is counted,
    // and 3 is the first number past the end.
    const std::vector<Case> cases = {
        {1, true, "FIRST"}, {2, true, "SECOND"},   {0, false, ""},        {3, false, ""},
        {-1, false, ""},    {SHRT_MAX, false, ""}, {SHRT_MIN, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Polyindex p;
        // Old contents show that a failed look-up clears the record instead of leaving it as it
        // was.
        p.name.assign("stale");
        p.index = 99;
        EXPECT_EQ(orvan::TBL_get_pxf(set.get(), c.n, p), c.found);
        EXPECT_EQ(p.name.view(), c.name);
        EXPECT_EQ(p.index, c.found ? 12 : 0);  // the zero record on failure
    }
}

TEST_F(TableFiles, LooksUpNothingInAnAbsentSet) {
    Polyindex p;
    p.index = 99;
    EXPECT_FALSE(orvan::TBL_get_pxf(nullptr, 1, p));
    // Unlike a bad number in an existing set, a null set leaves the caller's record untouched.
    EXPECT_EQ(p.index, 99);
    Equation e;
    EXPECT_FALSE(orvan::TBL_get_pyf(nullptr, 0, e));
    Index x;
    EXPECT_FALSE(orvan::TBL_get_pnx(nullptr, 1, x));
    Limit l;
    EXPECT_FALSE(orvan::TBL_get_plm(nullptr, 1, l));
}

TEST_F(TableFiles, RefusesLookUpOfIndexWhoseCountsLeaveItsArrays) {
    struct Case {
        std::int16_t first;
        std::int16_t second;
        bool found;
    };
    // Both counts must be at least 1 and at most 40 and 16. The bad cases break one count at a
    // time, so each of the two checks is tested by itself.
    const std::vector<Case> cases = {
        {40, 16, true}, {1, 1, true},   {41, 16, false}, {40, 17, false},
        {-1, 4, false}, {4, -1, false}, {0, 4, false},   {4, 0, false},
    };
    FileBytes file('P', kPnx, cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        file.put16(k + 1, 0, 1);
        file.put16(k + 1, 1284, cases[k].first);
        file.put16(k + 1, 1286, cases[k].second);
    }
    const auto set = orvan::TBL_read_pnx(write(file.bytes()), kPnx, text_, version_);
    ASSERT_NE(set, nullptr);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        Index x;
        x.unused_1 = 5;
        EXPECT_EQ(orvan::TBL_get_pnx(set.get(), static_cast<std::int16_t>(k + 1), x),
                  cases[k].found);
        // The 5 set above must be gone either way: replaced by the file's 1 on success, or by the
        // zero record on refusal.
        EXPECT_EQ(x.unused_1, cases[k].found ? 1 : 0);
    }
}

TEST_F(TableFiles, RefusesLookUpOfLimitWhosePointCountLeavesItsArrays) {
    struct Case {
        std::int16_t points;
        bool found;
    };
    // Zero points are accepted here, whereas an index record with a zero count is refused; 16 is
    // the size of the arrays.
    const std::vector<Case> cases = {{16, true}, {0, true}, {17, false}, {-1, false}};
    FileBytes file('A', kPlm, cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        file.put16(k + 1, 0, 1);
        file.put16(k + 1, 6, cases[k].points);
    }
    const auto set = orvan::TBL_read_plm(write(file.bytes()), kPlm, text_, version_);
    ASSERT_NE(set, nullptr);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        Limit l;
        l.next = 5;
        EXPECT_EQ(orvan::TBL_get_plm(set.get(), static_cast<std::int16_t>(k + 1), l),
                  cases[k].found);
        EXPECT_EQ(l.next, cases[k].found ? 1 : 0);
    }
}

// Limits of the sets

// Writes records 1 to Slots + 1, each numbered at byte 2, and checks that the set keeps
// records up to Slots - 1 and nothing after.
template <typename Set, typename Record>
void expect_stops_at_last_slot(
    const std::function<fs::path(const std::vector<unsigned char>&)>& write, std::size_t stride,
    bool (*get)(const Set*, std::int16_t, Record&),
    std::unique_ptr<Set> (*read)(const fs::path&, std::int16_t, TableHeaderText&, float&),
    std::int16_t (*marker)(const Record&)) {
    // Slot 0 belongs to record 0, so a set of `slots` entries has room for records 1 to slots - 1.
    // The file goes two records further.
    const std::size_t slots = Set::slots;
    FileBytes file('P', stride, slots + 1);
    for (std::size_t k = 1; k <= slots + 1; ++k) {
        // For the equation set this is the record type. Without type 1 the link at byte 2 would
        // not be read, and the marker check would fail.
        file.put16(k, 0, 1);
        file.put16(k, 2, static_cast<std::int16_t>(k));
    }
    TableHeaderText text;
    float version = 0.0f;
    const auto set = read(write(file.bytes()), static_cast<std::int16_t>(stride), text, version);
    // In a helper, a failed ASSERT returns from the helper alone; the calling test goes on to its
    // next set.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->count(), static_cast<std::int16_t>(slots));
    Record record;
    const auto last = static_cast<std::int16_t>(slots - 1);
    ASSERT_TRUE(get(set.get(), last, record));
    EXPECT_EQ(marker(record), last);
    EXPECT_FALSE(get(set.get(), static_cast<std::int16_t>(slots), record));
}

TEST_F(TableFiles, StopsReadingAtTheLastSlotOfEachSet) {
    // The helper is a free function and cannot reach the fixture's protected write, so it is
    // handed over as a callable.
    const auto writer = [this](const std::vector<unsigned char>& bytes) { return write(bytes); };
    {
        SCOPED_TRACE("pyf");
        expect_stops_at_last_slot<orvan::EquationSet, Equation>(
            writer, kPyf, orvan::TBL_get_pyf, orvan::TBL_read_pyf,
            [](const Equation& r) { return r.link; });
    }
    {
        SCOPED_TRACE("pxf");
        expect_stops_at_last_slot<orvan::PolyindexSet, Polyindex>(
            writer, kPxf, orvan::TBL_get_pxf, orvan::TBL_read_pxf,
            [](const Polyindex& r) { return r.unused_2; });
    }
    {
        SCOPED_TRACE("pnx");
        // Counts that make every index record usable.
        expect_stops_at_last_slot<orvan::IndexSet, Index>(
            [this](const std::vector<unsigned char>& bytes) {
                std::vector<unsigned char> with_counts = bytes;
                // Starts at record 1 and patches the finished bytes, because the helper builds the
                // file itself. The helper's creator is 'P', so setting the low byte at 1284 and
                // 1286 makes both counts 1; left at zero, they would have every look-up refused.
                for (std::size_t at = kHeader + kPnx; at + kPnx <= with_counts.size(); at += kPnx) {
                    with_counts[at + 1284] = 1;
                    with_counts[at + 1286] = 1;
                }
                return write(with_counts);
            },
            kPnx, orvan::TBL_get_pnx, orvan::TBL_read_pnx,
            [](const Index& r) { return r.unused_2; });
    }
    {
        SCOPED_TRACE("plm");
        expect_stops_at_last_slot<orvan::LimitSet, Limit>(
            writer, kPlm, orvan::TBL_get_plm, orvan::TBL_read_plm,
            [](const Limit& r) { return r.unused_1; });
    }
}

TEST_F(TableFiles, ReadsARecordCutShortAsFarAsTheFileGoes) {
    // Two limit records with a distinct value in every field.
    FileBytes file('P', kPlm, 2);
    // Describes one field by its offset in the record, its width in bytes and a getter that turns
    // it into a float, so that shorts and floats can be checked in one loop.
    struct Field {
        std::size_t at;
        std::size_t width;
        std::function<float(const Limit&)> value;
    };
    std::vector<Field> fields = {
        {0, 2, [](const Limit& l) { return float(l.next); }},
        {2, 2, [](const Limit& l) { return float(l.unused_1); }},
        {4, 2, [](const Limit& l) { return float(l.unused_2); }},
        {6, 2, [](const Limit& l) { return float(l.point_count); }},
        {8, 2, [](const Limit& l) { return float(l.kind); }},
    };
    for (std::size_t i = 0; i < 16; ++i) {
        fields.push_back({10 + 4 * i, 4, [i](const Limit& l) { return l.abscissae[i]; }});
        fields.push_back({74 + 4 * i, 4, [i](const Limit& l) { return l.lower[i]; }});
        fields.push_back({138 + 4 * i, 4, [i](const Limit& l) { return l.upper[i]; }});
    }
    // Non-zero values, so that a field read reads differently from one left
    // zero; the point count stays within its arrays.
    const auto short_value = [](std::size_t at) {
        // 257 + at is at least 0x0101, so both bytes are non-zero and a half-read short could not
        // pass for zero.
        return static_cast<std::int16_t>(at == 6 ? 12 : 257 + at);
    };
    // Steps of an eighth are exact in a float: offset 10 gives 4.25.
    const auto float_value = [](std::size_t at) { return 3.0f + float(at) / 8.0f; };
    for (std::size_t k = 1; k <= 2; ++k) {
        for (const Field& f : fields) {
            if (f.width == 2) file.put16(k, f.at, short_value(f.at));
            if (f.width == 4) file.put_float(k, f.at, float_value(f.at));
        }
    }
    const std::vector<unsigned char> whole = file.bytes();

    // Tries each prefix of the file, from empty to the full 35 + 3 x 202 = 641 bytes.
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        const auto set = orvan::TBL_read_plm(write(whole, length), kPlm, text_, version_);
        if (length == 0) {
            EXPECT_EQ(set, nullptr);  // no creator letter
            continue;
        }
        ASSERT_NE(set, nullptr);
        std::int16_t expected_count = 1;
        for (std::size_t k = 1; k <= 2; ++k) {
            // The limits rise with k, so the last one passed sets the count: 2 from a length of
            // 273 and 3 from 475.
            if (kHeader + k * kPlm + kHeader < length)
                expected_count = static_cast<std::int16_t>(k + 1);
        }
        ASSERT_EQ(set->count(), expected_count);
        for (std::int16_t k = 1; k < expected_count; ++k) {
            Limit l;
            // Counts cut off read as zero, so the record stays usable.
            ASSERT_TRUE(orvan::TBL_get_plm(set.get(), k, l));
            for (const Field& f : fields) {
                // A field counts only if it is there whole. At length 273 record 1 begins at byte
                // 237: its float at 30 ends at 271 and is read, while the one at 34 would end at
                // 275 and must be zero, though two of its bytes are in the file.
                const bool present = kHeader + std::size_t(k) * kPlm + f.at + f.width <= length;
                const float full = f.width == 2 ? float(short_value(f.at)) : float_value(f.at);
                ASSERT_EQ(f.value(l), present ? full : 0.0f) << "field at " << f.at;
            }
        }
    }
}

TEST_F(TableFiles, ReadsEveryFileKindCutAtAnyLengthWithinItsBounds) {
    // Wraps the reader of one file kind, whose sets differ in type, so that a single loop can
    // compare counts. The wrappers use the returned set unchecked, so they need a file that is
    // accepted; this is why the lengths below start at 1, with the creator letter present.
    struct Kind {
        std::size_t stride;
        std::function<std::int16_t(const fs::path&)> count;
    };
    const std::vector<Kind> kinds = {
        {kPyf,
         [this](const fs::path& p) {
             return orvan::TBL_read_pyf(p, kPyf, text_, version_)->count();
         }},
        {kPxf,
         [this](const fs::path& p) {
             return orvan::TBL_read_pxf(p, kPxf, text_, version_)->count();
         }},
        {kPnx,
         [this](const fs::path& p) {
             return orvan::TBL_read_pnx(p, kPnx, text_, version_)->count();
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.stride);
        FileBytes file('A', kind.stride, 2);
        std::vector<unsigned char>& bytes = file.bytes();
        // Fills everything after the creator with a running pattern, so counts and links may hold
        // wild values. The test checks how many records are read and looks none up.
        for (std::size_t at = 1; at < bytes.size(); ++at)
            bytes[at] = static_cast<unsigned char>(at);
        // Type 1 and type 2 records for the equation file.
        file.put16(1, 0, 1);
        file.put16(2, 0, 2);
        for (std::size_t length = 1; length <= bytes.size(); ++length) {
            std::int16_t expected = 1;
            for (std::size_t k = 1; k <= 2; ++k) {
                if (kHeader + k * kind.stride + kHeader < length) ++expected;
            }
            ASSERT_EQ(kind.count(write(bytes, length)), expected) << "length " << length;
        }
    }
}

// Refusals

TEST_F(TableFiles, LeavesAMissingFileAbsentAndTheHeaderUntouched) {
    // Marks both outputs so that a reader which cleared or set them before finding the file
    // missing would be caught.
    text_.assign("kept");
    version_ = 7.5f;
    const fs::path missing = directory_ / "missing.pyf";
    EXPECT_EQ(orvan::TBL_read_pyf(missing, kPyf, text_, version_), nullptr);
    EXPECT_EQ(orvan::TBL_read_pxf(missing, kPxf, text_, version_), nullptr);
    EXPECT_EQ(orvan::TBL_read_pnx(missing, kPnx, text_, version_), nullptr);
    EXPECT_EQ(orvan::TBL_read_plm(missing, kPlm, text_, version_), nullptr);
    EXPECT_EQ(text_.view(), "kept");
    EXPECT_EQ(version_, 7.5f);
}

TEST_F(TableFiles, RefusesAFileWhoseCreatorLetterCannotReadEveryField) {
    for (const char creator : {'p', 'Z', 'X', '1', '\0'}) {
        SCOPED_TRACE(static_cast<int>(creator));
        // Apart from its first byte the file is complete, with two records, so a refusal can come
        // only from the letter. Lower-case 'p' is among those refused: the match is
        // case-sensitive.
        FileBytes file(creator, kPxf, 2);
        text_.assign("kept");
        version_ = 7.5f;
        EXPECT_EQ(orvan::TBL_read_pxf(write(file.bytes()), kPxf, text_, version_), nullptr);
        EXPECT_EQ(text_.view(), "kept");
        EXPECT_EQ(version_, 7.5f);
    }
}

}  // namespace
