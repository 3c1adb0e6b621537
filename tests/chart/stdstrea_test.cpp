// The chart collection file stream on hand-written bytes: numbers in each
// creator letter's formats, booleans held as shorts, zero-ended texts up to
// their limits (EBCDIC translated for B), raw reserved bytes, and the faults
// that stop it: no file, no usable creator letter, a field cut short, a
// count the rest of the file cannot hold.

#include "stdstrea.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include "common/temp_file.h"

namespace chartlib {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A collection file of the given bytes.
class StreamFile : public test_support::TempFile {
  public:
    explicit StreamFile(const Bytes& bytes) : TempFile("stdstrea_test", bytes) {}
};

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(ChartFileStream, ReadsNumbersInEachCreatorsFormats) {
    struct Case {
        char creator;
        Bytes longBytes;    // -2
        Bytes shortBytes;   // 300
        Bytes doubleBytes;  // the value below
        double value;
    };
    const Case cases[] = {
        {'P', {0xFE, 0xFF, 0xFF, 0xFF}, {0x2C, 0x01}, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, 1.0},
        {'D', {0xFE, 0xFF, 0xFF, 0xFF}, {0x2C, 0x01}, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}, -2.5},
        {'A', {0xFF, 0xFF, 0xFF, 0xFE}, {0x01, 0x2C}, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, 1.0},
        {'S', {0xFF, 0xFF, 0xFF, 0xFE}, {0x01, 0x2C}, {0x40, 0x59, 0, 0, 0, 0, 0, 0}, 100.0},
        // IBM: sign, power of 16 in excess 64, fraction 0x76A = 118.625 / 16^2.
        {'C', {0xFF, 0xFF, 0xFF, 0xFE}, {0x01, 0x2C}, {0xC2, 0x76, 0xA0, 0, 0, 0, 0, 0}, -118.625},
        {'B', {0xFF, 0xFF, 0xFF, 0xFE}, {0x01, 0x2C}, {0x41, 0x10, 0, 0, 0, 0, 0, 0}, 1.0},
        // VAX D: the leading bytes 40 80 (exponent 129, hidden 1/2) are stored last.
        {'V', {0xFF, 0xFF, 0xFF, 0xFE}, {0x01, 0x2C}, {0, 0, 0, 0, 0, 0, 0x40, 0x80}, 1.0},
        {'V', {0xFF, 0xFF, 0xFF, 0xFE}, {0x01, 0x2C}, {0, 0, 0, 0, 0, 0, 0xC1, 0xA0}, -5.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(1, k.creator));
        StreamFile file(Concat(
            {{static_cast<std::uint8_t>(k.creator)}, k.longBytes, k.shortBytes, k.doubleBytes}));
        ChartFileStream stream(file.path());
        ASSERT_TRUE(stream.good());
        EXPECT_EQ(stream.GetCreator(), k.creator);
        std::int32_t l = 0;
        std::int16_t s = 0;
        double d = 0.0;
        stream >> l >> s >> d;
        EXPECT_FALSE(stream.Faulted());
        EXPECT_EQ(l, -2);
        EXPECT_EQ(s, 300);
        EXPECT_EQ(d, k.value);
        EXPECT_EQ(stream.BytesLeft(), 0u);
    }
}

TEST(ChartFileStream, BooleansAreShortsTrueWhenNonZero) {
    StreamFile file({'A', 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0xFF, 0xFF, 0x01, 0x00});
    ChartFileStream stream(file.path());
    bool b[5] = {true, false, false, false, false};
    for (bool& v : b) stream >> v;
    EXPECT_FALSE(stream.Faulted());
    EXPECT_FALSE(b[0]);
    EXPECT_TRUE(b[1]);
    EXPECT_TRUE(b[2]);
    EXPECT_TRUE(b[3]);
    EXPECT_TRUE(b[4]);  // 0x0100 big-endian: only the high byte set
}

TEST(ChartFileStream, TextsEndAtZeroOrAtTheirLimit) {
    Bytes bytes = {'P', 'A', 'B', 0, 'C', 0};
    bytes.insert(bytes.end(), 80, 'H');       // a header text at its limit
    bytes.insert(bytes.end(), 254, 'R');      // a record text at its limit
    bytes.insert(bytes.end(), {0x07, 0x00});  // a short right after it
    StreamFile file(bytes);
    ChartFileStream stream(file.path());
    std::array<char, kHeaderTextBufferSize> header{};
    std::string record = "old";
    stream.ReadText(std::span<char>(header));
    EXPECT_STREQ(header.data(), "AB");
    stream.ReadText(record);
    EXPECT_EQ(record, "C");
    stream.ReadText(std::span<char>(header));
    EXPECT_EQ(std::string(header.data()), std::string(80, 'H'));
    stream.ReadText(record);
    EXPECT_EQ(record, std::string(254, 'R'));
    std::int16_t next = 0;
    stream >> next;
    EXPECT_EQ(next, 7);
    EXPECT_FALSE(stream.Faulted());
}

TEST(ChartFileStream, CreatorBTranslatesTextsButNotRawBytes) {
    // "AB 1", then a text in which 0x4A (no ASCII character) ends the string.
    StreamFile file({'B', 0xC1, 0xC2, 0x40, 0xF1, 0x00, 0x81, 0x4A, 0x82, 0x00, 0xC1, 0xF0});
    ChartFileStream stream(file.path());
    std::string text;
    stream.ReadText(text);
    EXPECT_EQ(text, "AB 1");
    stream.ReadText(text);
    EXPECT_EQ(text, "a");
    std::array<char, 2> raw{};
    stream.ReadBytes(raw);
    EXPECT_EQ(static_cast<std::uint8_t>(raw[0]), 0xC1);
    EXPECT_EQ(static_cast<std::uint8_t>(raw[1]), 0xF0);
    EXPECT_FALSE(stream.Faulted());
}

TEST(ChartFileStream, SkipsReservedBytesWhole) {
    Bytes bytes = {'P'};
    bytes.insert(bytes.end(), 1000, 0xA5);
    bytes.insert(bytes.end(), {0x2A, 0, 0, 0});
    StreamFile file(bytes);
    ChartFileStream stream(file.path());
    stream.SkipBytes(1000);
    std::int32_t value = 0;
    stream >> value;
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(stream.Faulted());
}

TEST(ChartFileStream, FieldCutShortFaultsAndLaterFieldsReadNothing) {
    StreamFile file({'P', 0x05, 0x00, 0x01, 0x02, 0x03});
    ChartFileStream stream(file.path());
    std::int16_t first = 0;
    std::int32_t cut = 77;
    stream >> first >> cut;
    EXPECT_EQ(first, 5);
    EXPECT_EQ(cut, 77);  // the field ran out of file: nothing stored
    EXPECT_EQ(stream.GetFault(), StreamFault::kTruncated);
    EXPECT_TRUE(stream.good());  // end of file is no error of the file
    double later = 1.5;
    std::string text = "kept";
    stream >> later;
    stream.ReadText(text);
    EXPECT_EQ(later, 1.5);
    EXPECT_EQ(text, "kept");
}

TEST(ChartFileStream, TextWithoutTerminatorAtEndOfFileIsCutShort) {
    StreamFile file({'P', 'A', 'B'});
    ChartFileStream stream(file.path());
    std::string text = "kept";
    stream.ReadText(text);
    EXPECT_EQ(stream.GetFault(), StreamFault::kTruncated);
    EXPECT_EQ(text, "kept");
}

TEST(ChartFileStream, FaultsAtOpen) {
    StreamFile empty({});
    ChartFileStream emptyStream(empty.path());
    EXPECT_EQ(emptyStream.GetFault(), StreamFault::kTruncated);

    for (std::uint8_t creator : Bytes{'p', 'Z', 'E', '0', 0x00, 0xC1}) {
        StreamFile file({creator, 0x01, 0x00, 0x00, 0x00});
        ChartFileStream stream(file.path());
        EXPECT_EQ(stream.GetFault(), StreamFault::kUnknownCreator) << int{creator};
        std::int32_t value = 9;
        stream >> value;
        EXPECT_EQ(value, 9);
    }

    testing::internal::CaptureStdout();
    ChartFileStream missing("/nonexistent/dir/file.col");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "### FIL_read_creator: file pointer is NULL");
    EXPECT_TRUE(missing.fail());
    EXPECT_FALSE(missing.good());
    EXPECT_EQ(missing.GetFault(), StreamFault::kNotOpen);
    EXPECT_EQ(missing.GetCreator(), 'P');
}

TEST(ChartFileStream, AdmitsOnlyCountsTheRestOfTheFileCanHold) {
    Bytes bytes = {'P'};
    bytes.insert(bytes.end(), 100, 0);
    StreamFile file(bytes);
    struct Case {
        std::int32_t count;
        std::uint64_t size;
        bool admitted;
    };
    const Case cases[] = {
        {0, 8, true},
        {12, 8, true},
        {13, 8, false},
        {100, 1, true},
        {101, 1, false},
        {-1, 1, false},
        {std::numeric_limits<std::int32_t>::max(), 1, false},
    };
    for (const Case& k : cases) {
        ChartFileStream stream(file.path());
        EXPECT_EQ(stream.AdmitCount(k.count, k.size), k.admitted) << k.count << " x " << k.size;
        EXPECT_EQ(stream.GetFault(), k.admitted ? StreamFault::kNone : StreamFault::kBadCount);
    }
    ChartFileStream stream(file.path());
    stream.SkipBytes(96);
    EXPECT_TRUE(stream.AdmitCount(1, 4));
    EXPECT_FALSE(stream.AdmitCount(2, 4));

    // A short text may take far fewer bytes than its limit: counts are
    // judged by where the stream is, not by the most the text could take.
    Bytes texted = {'P', 'a', 'b', 0};
    texted.insert(texted.end(), 100, 0);
    StreamFile textFile(texted);
    for (const Case& k : {Case{100, 1, true}, Case{101, 1, false}}) {
        ChartFileStream afterText(textFile.path());
        std::string text;
        afterText.ReadText(text);
        EXPECT_EQ(text, "ab");
        EXPECT_EQ(afterText.AdmitCount(k.count, k.size), k.admitted) << k.count;
    }
}

// A reader of one field of T that tells whether it read expected.
template <typename T>
std::function<bool(ChartFileStream&)> ReadsBack(T expected) {
    return [expected](ChartFileStream& stream) {
        T value{};
        stream >> value;
        return value == expected;
    };
}

// The stream reads through a 64 kB buffer. A field that begins a few bytes
// before the buffer ends, with the rest of it in the next fill, reads as a
// field inside the buffer does, and so does the field after it.
TEST(ChartFileStream, FieldsAcrossTheEndOfTheBufferReadWhole) {
    constexpr std::size_t kBuffer = std::size_t{1} << 16;
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<bool(ChartFileStream&)> readsBack;
    };
    const Case cases[] = {
        {"long", {0x04, 0x03, 0x02, 0x01}, ReadsBack<std::int32_t>(0x01020304)},
        {"short", {0x2C, 0x01}, ReadsBack<std::int16_t>(300)},
        {"boolean", {0x00, 0x01}, ReadsBack(true)},
        {"double", {0, 0, 0, 0, 0, 0, 0xF4, 0x3F}, ReadsBack(1.25)},
        {"doubles",
         {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0x00, 0x40},
         [](ChartFileStream& s) {
             std::array<double, 2> v{};
             s.ReadDoubles(v);
             return v == std::array<double, 2>{1.0, 2.0};
         }},
        {"triples",
         {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0x00, 0x40, 0, 0, 0, 0, 0, 0, 0x08, 0x40,
          0, 0, 0, 0, 0, 0, 0x10, 0x40, 0, 0, 0, 0, 0, 0, 0x14, 0x40, 0, 0, 0, 0, 0, 0, 0x18, 0x40},
         [](ChartFileStream& s) {
             std::array<double, 2> x{};
             std::array<double, 2> y{};
             std::array<double, 2> z{};
             s.ReadDoubleTriples(x, y, z);
             return x == std::array<double, 2>{1.0, 4.0} && y == std::array<double, 2>{2.0, 5.0} &&
                    z == std::array<double, 2>{3.0, 6.0};
         }},
        {"record text",
         {'T', 'E', 'X', 'T', 0},
         [](ChartFileStream& s) {
             std::string v;
             s.ReadText(v);
             return v == "TEXT";
         }},
        {"skipped bytes",
         {1, 2, 3, 4, 5, 6, 7},
         [](ChartFileStream& s) {
             s.SkipBytes(7);
             return true;
         }},
    };
    for (const Case& k : cases) {
        for (std::size_t before = 1; before < k.bytes.size(); ++before) {
            SCOPED_TRACE(std::string(k.what) + ", " + std::to_string(before) +
                         " bytes before the end");
            Bytes bytes = {'P'};
            bytes.resize(kBuffer - before, 0xA5);
            bytes.insert(bytes.end(), k.bytes.begin(), k.bytes.end());
            bytes.insert(bytes.end(), {0x2A, 0x00});  // a short after it
            StreamFile file(bytes);
            ChartFileStream stream(file.path());
            stream.SkipBytes(kBuffer - before - 1);
            EXPECT_TRUE(k.readsBack(stream));
            std::int16_t after = 0;
            stream >> after;
            EXPECT_EQ(after, 42);
            EXPECT_FALSE(stream.Faulted());
            EXPECT_EQ(stream.BytesLeft(), 0u);
        }
    }
}

TEST(ChartFileStream, CloseLeavesTheStreamClosed) {
    StreamFile file({'P', 0x01, 0x00});
    ChartFileStream stream(file.path());
    EXPECT_TRUE(stream.good());
    EXPECT_FALSE(stream.fail());
    stream.Close();
    EXPECT_FALSE(stream.good());
    EXPECT_TRUE(stream.fail());
    EXPECT_EQ(stream.BytesLeft(), 0u);
    stream.Close();  // closing twice is harmless
}

}  // namespace
}  // namespace chartlib
