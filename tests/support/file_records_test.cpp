/*
 * Checks the routines that read and write binary record fields whose byte formats depend on a
 * one-letter creator code. The main reader test builds a file for each format family, reads it in
 * a fixed order and compares the values, the untouched destinations and the final stream position.
 * Other tests cover short input, buffer edges, bulk reads against single reads, negative widths
 * and null streams. The writers take no creator letter, so they are checked as raw bytes and then
 * by a round trip through the readers. Destinations mostly start as sentinels, which tells a
 * skipped store from a real one.
 */
#include "support/file_records.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "common/temp_stream.h"

namespace {

using ByteVector = std::vector<std::uint8_t>;

// Puts the parts one after the other in the order given, without padding or separators, so the
// position of a field in the file follows from the parts before it.
ByteVector join(std::initializer_list<ByteVector> parts) {
    ByteVector all;
    for (const ByteVector& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

using test_support::TempStream;

// Keeps zero bytes, since the string is built from the whole range and not from a terminated
// pointer.
std::string text_of(const ByteVector& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// ---------------------------------------------------------------------------
// Every creator letter against every field kind.

enum class Family { LittleIeee, BigIeee, Ibm, IbmEbcdic, Vax, CharsOnly, Nothing };

// Sentinels: what a destination holds when nothing is stored into it.
constexpr std::int16_t kShortSentinel = 7777;
constexpr std::int32_t kLongSentinel = 7777777;
// 7.5 and 7.25 are exact in binary, so comparing them with == is reliable. None of the sentinels
// equals a value that the test files hold.
constexpr float kFloatSentinel = 7.5f;
constexpr double kDoubleSentinel = 7.25;
constexpr char kCharSentinel = '#';
constexpr std::uint8_t kBoolSentinel = 9;
// Equals the number of bytes in kTextField. The destinations get one more byte for the terminator.
constexpr std::size_t kTextWidth = 4;
// Larger than the four bytes of kLineField and their terminator, so five sentinels remain behind
// the line and show a write that goes too far.
constexpr std::size_t kLineCapacity = 10;

// Holds one destination per field kind, plus the stream position after the last read. The defaults
// have a second use: a freshly made Fields is exactly the result expected for a creator letter
// that reads nothing, with the position still at 0. A new field kind has to be added here, in
// file_for, in expected_for and in read_all alike.
struct Fields {
    std::int16_t short_value = kShortSentinel;
    std::int16_t flag_value = kShortSentinel;
    std::int32_t long_value = kLongSentinel;
    float float_value = kFloatSentinel;
    double double_value = kDoubleSentinel;
    char char_value = kCharSentinel;
    std::uint8_t bool_value = kBoolSentinel;
    std::string text = std::string(kTextWidth + 1, kCharSentinel);
    std::string counted_text = std::string(kTextWidth + 1, kCharSentinel);
    std::string line = std::string(kLineCapacity, kCharSentinel);
    long end_position = 0;
};

// Every field kind once, -2, -2, -100000, -118.625, -118.625, in the family's
// formats; then the character, boolean, text, counted text and line fields
// with the same bytes for all families.
ByteVector numbers_for(Family family) {
    // -2 is 0xFFFE in 16 bits and -100000 is 0xFFFE7960 in 32 bits. The first two pairs are the
    // short and the flag, the last four bytes the long.
    const ByteVector little_ints = {0xFE, 0xFF, 0xFE, 0xFF, 0x60, 0x79, 0xFE, 0xFF};
    const ByteVector big_ints = {0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0x79, 0x60};
    switch (family) {
        case Family::LittleIeee:
            // 118.625 is 1.110110101 in binary times 2 to the 6th. With the sign bit and the
            // biased exponent 6 + 127 = 133, the float is 0xC2ED4000, stored here with its low
            // byte first.
            return join({little_ints,
                         {0x00, 0x40, 0xED, 0xC2},
                         {0x00, 0x00, 0x00, 0x00, 0x00, 0xA8, 0x5D, 0xC0}});
        case Family::BigIeee:
            return join({big_ints,
                         {0xC2, 0xED, 0x40, 0x00},
                         {0xC0, 0x5D, 0xA8, 0x00, 0x00, 0x00, 0x00, 0x00}});
        case Family::Ibm:
        case Family::IbmEbcdic:
            // The IBM format counts its exponent in powers of 16 with a bias of 64. 118.625 is
            // hexadecimal 0.76A times 16 squared, so the first byte is 64 + 2 = 0x42 with the sign
            // bit on top, 0xC2, followed by the digits 76A. The double has the same start and just
            // more fraction digits.
            return join({big_ints,
                         {0xC2, 0x76, 0xA0, 0x00},
                         {0xC2, 0x76, 0xA0, 0x00, 0x00, 0x00, 0x00, 0x00}});
        case Family::Vax:
            // In the VAX format 0xC3ED is the word with the sign, the exponent and the top
            // fraction bits, and 0x4000 the next one down. The exponent byte is 135, bias 128, on
            // a fraction below 1: 0.92676 times 2 to the 7th is 118.625. In the file the high word
            // comes last, and in the double two zero words stand between them.
            return join({big_ints,
                         {0x40, 0x00, 0xC3, 0xED},
                         {0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC3, 0xED}});
        case Family::CharsOnly:
        case Family::Nothing:
            break;
    }
    // No numbers at all: a CharsOnly file starts directly with the character field, because its
    // reader skips over no numeric bytes.
    return {};
}

// The same byte tells two results apart: it is 'A' after EBCDIC translation and stays 0xC1 without
// it.
const ByteVector kCharField = {0xC1};
const ByteVector kBoolField = {0xE3};  // EBCDIC 'T'
// Reads as "AB 1" in EBCDIC. It holds no zero byte, so the counted reader has to stop at its limit
// of four.
const ByteVector kTextField = {0xC1, 0xC2, 0x40, 0xF1};
// Ends at the file's 0x0A, not at the EBCDIC line end 0x25.
const ByteVector kLineField = {0xC1, 0x25, 0xC2, 0x0A};

ByteVector file_for(Family family) {
    // The file must not be empty here. With real bytes waiting, a final position of 0 proves that
    // an unknown letter consumes nothing, which an empty file would also show for a reader that
    // tries and fails.
    if (family == Family::Nothing) return file_for(Family::LittleIeee);
    return join({numbers_for(family), kCharField, kBoolField, kTextField, kTextField, kLineField});
}

// Works out what read_all must return for the file that file_for makes. It starts from the
// sentinels and overwrites just the fields that the family reads, so whatever it leaves alone is
// expected to stay untouched.
Fields expected_for(Family family) {
    Fields f;
    if (family == Family::Nothing) return f;
    f.char_value = family == Family::IbmEbcdic ? 'A' : '\xC1';
    // 0xE3 is 'T' only once it is translated, so the other families get a stored 0, which is
    // different from the sentinel 9 of a field never read.
    f.bool_value = family == Family::IbmEbcdic ? 1 : 0;
    if (family == Family::CharsOnly) {
        // The character and the boolean take one byte each. The text and line readers then neither
        // consume nor store anything for this family.
        f.end_position = 2;
        return f;
    }
    f.short_value = -2;
    f.flag_value = -2;
    f.long_value = -100000;
    f.float_value = -118.625f;
    f.double_value = -118.625;
    // The length of 5 is given explicitly so that the terminator becomes part of the comparison.
    const std::string text = family == Family::IbmEbcdic ? std::string("AB 1\0", 5)
                                                         : std::string("\xC1\xC2\x40\xF1\0", 5);
    f.text = text;
    f.counted_text = text;
    // 0x0A has no ASCII counterpart in EBCDIC and becomes 0.
    f.line = family == Family::IbmEbcdic ? std::string("A\nB\0\0", 5)
                                         : std::string("\xC1\x25\xC2\n\0", 5);
    f.line += std::string(kLineCapacity - 5, kCharSentinel);
    // Everything is consumed: 20 bytes of numbers, 2 for character and boolean, 8 for the two
    // texts and 4 for the line make 34.
    f.end_position = static_cast<long>(file_for(family).size());
    return f;
}

// Reads each field once, in the order in which numbers_for and file_for lay them out. The stream
// carries the position from call to call, so swapping two calls or reading one width wrongly
// shifts all the later fields. The same calls are made for every letter, and those that a letter
// does not support must leave both destination and position alone.
Fields read_all(std::FILE* stream, FIL_creator creator) {
    Fields f;
    FIL_read_short(stream, &f.short_value, creator);
    FIL_read_flag(stream, &f.flag_value, creator);
    FIL_read_long(stream, &f.long_value, creator);
    FIL_read_float(stream, &f.float_value, creator);
    FIL_read_double(stream, &f.double_value, creator);
    FIL_read_char(stream, &f.char_value, creator);
    FIL_read_boolean(stream, &f.bool_value, creator);
    FIL_read_string(stream, f.text.data(), kTextWidth, creator);
    // The limit goes in by pointer, but the reader does not report through it how much it read.
    // The check below holds that for letters that read nothing too.
    std::int16_t counted = kTextWidth;
    FIL_read_cstring(stream, f.counted_text.data(), &counted, creator);
    EXPECT_EQ(counted, static_cast<std::int16_t>(kTextWidth)) << "count changed";
    FIL_fgets(f.line.data(), kLineCapacity, stream, creator);
    f.end_position = std::ftell(stream);
    return f;
}

// Pairs a creator letter with the family whose file and results it must match.
struct LetterCase {
    char letter;
    Family family;
};

// Runs every listed letter through the same read sequence. Letters that share a family must give
// identical results; lower-case letters, digits, blanks and bytes above 0x7F select nothing. An
// unknown letter is silent as well, which the empty captured output shows.
TEST(FileRecordReaders, ReadEveryFieldKindInTheCreatorsFormats) {
    const std::vector<LetterCase> cases = {
        {'D', Family::LittleIeee}, {'P', Family::LittleIeee}, {'A', Family::BigIeee},
        {'G', Family::BigIeee},    {'H', Family::BigIeee},    {'M', Family::BigIeee},
        {'O', Family::BigIeee},    {'S', Family::BigIeee},    {'U', Family::BigIeee},
        {'C', Family::Ibm},        {'B', Family::IbmEbcdic},  {'V', Family::Vax},
        {'Z', Family::CharsOnly},  {'p', Family::Nothing},    {'a', Family::Nothing},
        {'b', Family::Nothing},    {'z', Family::Nothing},    {'0', Family::Nothing},
        {'E', Family::Nothing},    {'X', Family::Nothing},    {'\0', Family::Nothing},
        {' ', Family::Nothing},    {'\xFF', Family::Nothing}, {'\xC4', Family::Nothing},
    };
    for (const LetterCase& c : cases) {
        // Going through unsigned char prints '\xFF' as 255, also where char is signed.
        SCOPED_TRACE(testing::Message() << "creator " << int{static_cast<unsigned char>(c.letter)});
        TempStream stream(file_for(c.family));
        testing::internal::CaptureStdout();
        const Fields actual = read_all(stream.get(), c.letter);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        const Fields expected = expected_for(c.family);
        EXPECT_EQ(actual.short_value, expected.short_value);
        EXPECT_EQ(actual.flag_value, expected.flag_value);
        EXPECT_EQ(actual.long_value, expected.long_value);
        EXPECT_EQ(actual.float_value, expected.float_value);
        EXPECT_EQ(actual.double_value, expected.double_value);
        EXPECT_EQ(actual.char_value, expected.char_value);
        EXPECT_EQ(actual.bool_value, expected.bool_value);
        EXPECT_EQ(actual.text, expected.text);
        EXPECT_EQ(actual.counted_text, expected.counted_text);
        EXPECT_EQ(actual.line, expected.line);
        EXPECT_EQ(actual.end_position, expected.end_position);
    }
}

// Four big-endian IEEE patterns that are easy to damage, next to a plain 1.0. Any step that treats
// them as numbers on the way, for example a conversion between float and double, could change a
// NaN's bits.
TEST(FileRecordReaders, PassBigEndianIeeeBitsThroughUnchanged) {
    TempStream stream({0x3F, 0x80, 0x00, 0x00,                            // 1.0
                       0x7F, 0x80, 0x00, 0x01,                            // signalling NaN
                       0xFF, 0x80, 0x00, 0x00,                            // -infinity
                       0x7F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,    // signalling NaN
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01});  // smallest subnormal
    std::array<float, 3> floats{};
    for (float& value : floats) FIL_read_float(stream.get(), &value, 'A');
    std::array<double, 2> doubles{};
    for (double& value : doubles) FIL_read_double(stream.get(), &value, 'A');
    EXPECT_EQ(floats[0], 1.0f);
    // A NaN is unequal even to itself, so only the bits can be compared. A quieted copy would show
    // as 0x7FC00001.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(floats[1]), 0x7F800001u);
    EXPECT_EQ(floats[2], -std::numeric_limits<float>::infinity());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(doubles[0]), 0x7FF0000000000001u);
    EXPECT_EQ(doubles[1], std::numeric_limits<double>::denorm_min());
}

// FIL_read_creator goes back to byte 0 wherever the stream stands, takes the letter and leaves the
// stream at byte 1. Here two shorts are read first, so the last value is 0x0403; after the second
// creator read the next short is 0x0201 again.
TEST(FileRecordReaders, ReadCreatorRewindsAndStoresTheByteAsItIs) {
    TempStream stream({'P', 0x01, 0x02, 0x03, 0x04});
    char letter = 0;
    std::int16_t value = 0;
    FIL_read_creator(stream.get(), &letter);
    FIL_read_short(stream.get(), &value, letter);
    FIL_read_short(stream.get(), &value, letter);
    // Little-endian, so the bytes 03 04 give 0x0403. The first short, 0x0201, has been
    // overwritten.
    EXPECT_EQ(value, 0x0403);
    FIL_read_creator(stream.get(), &letter);
    EXPECT_EQ(letter, 'P');
    EXPECT_EQ(stream.position(), 1);
    FIL_read_short(stream.get(), &value, letter);
    EXPECT_EQ(value, 0x0201);

    // A lower-case letter is stored, and then selects nothing.
    TempStream lower({0x70, 0x01, 0x02});
    FIL_read_creator(lower.get(), &letter);
    EXPECT_EQ(letter, 'p');
    value = kShortSentinel;
    FIL_read_short(lower.get(), &value, letter);
    EXPECT_EQ(value, kShortSentinel);
    EXPECT_EQ(lower.position(), 1);

    // An empty file has no letter to give.
    TempStream empty;
    // Any letter other than a plausible result will do; it has to come back unchanged.
    letter = 'Q';
    FIL_read_creator(empty.get(), &letter);
    EXPECT_EQ(letter, 'Q');
}

// The byte is translated first and then compared with 'T'. That is why 0xE3 counts as true for 'B'
// while the ASCII byte 'T' does not. Every other byte stores a 0 and does not leave the
// destination as it was.
TEST(FileRecordReaders, BooleanIsTrueOnlyForCapitalT) {
    struct Case {
        std::uint8_t byte;
        char creator;
        std::uint8_t expected;
    };
    const std::vector<Case> cases = {
        {'T', 'P', 1}, {'t', 'P', 0}, {'F', 'P', 0}, {'1', 'P', 0}, {0xE3, 'B', 1},  // EBCDIC 'T'
        {'T', 'B', 0},  // ASCII 'T' is no 'T' in EBCDIC
        {'T', 'Z', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << int{c.byte} << " creator " << c.creator);
        TempStream stream({c.byte});
        std::uint8_t value = kBoolSentinel;
        FIL_read_boolean(stream.get(), &value, c.creator);
        EXPECT_EQ(value, c.expected);
    }
}

// The width counts bytes in the file and leaves out the terminator, so a field of 40 needs a
// buffer of 41.
TEST(FileRecordReaders, ReadStringFillsAFullWidthFieldAndTerminates) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    ASSERT_EQ(forty.size(), 40u);
    TempStream stream(ByteVector(forty.begin(), forty.end()));
    std::vector<char> buffer(41, kCharSentinel);  // exact size: overruns are caught
    FIL_read_string(stream.get(), buffer.data(), 40, 'P');
    EXPECT_EQ(std::string(buffer.data()), forty);
    EXPECT_EQ(buffer[40], '\0');
}

// A fixed-width field is always taken whole: a zero inside it ends neither the reading nor the
// storing. With 'B', 0x4A translates to 0, so the text seems to end after "A" although the
// translated 'B' follows it in the buffer.
TEST(FileRecordReaders, ReadStringKeepsInnerZerosAndUnmappedEbcdicEndsText) {
    TempStream ascii({'a', 0x00, 'b', 'c'});
    std::vector<char> buffer(5, kCharSentinel);
    FIL_read_string(ascii.get(), buffer.data(), 4, 'P');
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string("a\0bc\0", 5));

    TempStream ebcdic({0xC1, 0x4A, 0xC2});
    std::vector<char> translated(4, kCharSentinel);
    FIL_read_string(ebcdic.get(), translated.data(), 3, 'B');
    EXPECT_EQ(std::string(translated.data()), "A");
    EXPECT_EQ(std::string(translated.begin(), translated.end()), std::string("A\0B\0", 4));
}

// The zero byte is consumed and stored like the others, and the terminator comes after it, hence
// two zeros behind the 'A'. Two bytes are read and 0x42 is left for the next field, while n still
// says 5.
TEST(FileRecordReaders, ReadCstringStopsAfterAZeroByte) {
    TempStream stream({0x41, 0x00, 0x42});
    std::vector<char> buffer(6, kCharSentinel);
    std::int16_t n = 5;
    FIL_read_cstring(stream.get(), buffer.data(), &n, 'P');
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string("A\0\0###", 6));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(stream.position(), 2);

    // The zero test looks at the file byte: an unmapped EBCDIC byte does not stop it.
    TempStream ebcdic({0xC1, 0x4A, 0xC2, 0x00, 0xC3});
    std::vector<char> translated(6, kCharSentinel);
    // Here n still holds its 5 from the first read. 0x4A is stored as 0 without stopping the loop,
    // and 0x00 in the file then ends it after four bytes.
    FIL_read_cstring(ebcdic.get(), translated.data(), &n, 'B');
    EXPECT_EQ(std::string(translated.begin(), translated.end()), std::string("A\0B\0\0#", 6));
    EXPECT_EQ(ebcdic.position(), 4);
}

// Texts that lie across the edge of the stream's buffer, ending at a zero
// byte or at the limit, read as they do inside it (EBCDIC translated).
TEST(FileRecordReaders, ReadCstringAcrossTheStreamsBuffer) {
    const ByteVector text = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0x00, 0xC6};  // "ABCDE", zero, "F"
    for (const char creator : {'P', 'B'}) {
        // With a buffer of 4096 bytes, a lead of 4085 puts the whole text before the edge and one
        // of 4096 or more puts it behind. The leads between them move the edge through each letter
        // and the zero byte.
        for (std::size_t lead = 4085; lead <= 4100; ++lead) {
            // A limit of 3 ends the text before its zero byte, while 9 is more than the text holds
            // and lets the zero end it.
            for (const std::int16_t limit : {std::int16_t{3}, std::int16_t{9}}) {
                ByteVector bytes(lead, 0x40);
                bytes.insert(bytes.end(), text.begin(), text.end());
                TempStream stream(bytes);
                ASSERT_EQ(FIL_skip_bytes(stream.get(), lead), lead);
                std::vector<char> buffer(12, kCharSentinel);
                std::int16_t n = limit;
                FIL_read_cstring(stream.get(), buffer.data(), &n, creator);
                // To the limit, or through the zero byte; then the terminator.
                const std::string letters = creator == 'B' ? "ABCDE" : "\xC1\xC2\xC3\xC4\xC5";
                const std::string stored =
                    limit == 3 ? letters.substr(0, 3) : letters + std::string(1, '\0');
                // Three bytes at the limit, or five letters and the zero byte. The stream must
                // have moved by the same number, even if the reader looked further ahead in its
                // buffer.
                const std::size_t taken = stored.size();
                const std::string expected =
                    stored + std::string(1, '\0') + std::string(12 - taken - 1, kCharSentinel);
                EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected)
                    << creator << " lead " << lead << " limit " << limit;
                EXPECT_EQ(stream.position(), static_cast<long>(lead + taken));
            }
        }
    }
}

// The size counts the terminator, the line end is kept, and a line that does not fit is continued
// by the next call: with room for 3, "cdef" comes as "cd" and then "ef" with its line end. At the
// end of the stream the buffer keeps the previous line, so its content alone does not tell that
// the input has run out.
TEST(FileRecordReaders, FgetsReadsLinesLikeTheStandardLineReader) {
    TempStream stream({'a', 'b', '\n', 'c', 'd', 'e', 'f', '\n', 'g'});
    std::vector<char> buffer(10, kCharSentinel);
    FIL_fgets(buffer.data(), 10, stream.get(), 'P');
    EXPECT_EQ(std::string(buffer.data()), "ab\n");
    FIL_fgets(buffer.data(), 3, stream.get(), 'P');  // at most n - 1 bytes
    EXPECT_EQ(std::string(buffer.data()), "cd");
    FIL_fgets(buffer.data(), 10, stream.get(), 'P');
    EXPECT_EQ(std::string(buffer.data()), "ef\n");
    FIL_fgets(buffer.data(), 10, stream.get(), 'P');  // last line without line end
    EXPECT_EQ(std::string(buffer.data()), "g");
    FIL_fgets(buffer.data(), 10, stream.get(), 'P');  // end of stream: buffer as it was
    EXPECT_EQ(std::string(buffer.data()), "g");

    // Room for the terminator only: nothing is read.
    TempStream one({'x'});
    // A single char as the buffer: storing more than the terminator would write outside it.
    char single = kCharSentinel;
    FIL_fgets(&single, 1, one.get(), 'P');
    EXPECT_EQ(single, '\0');
    EXPECT_EQ(one.position(), 0);
}

// ---------------------------------------------------------------------------
// Short input and out-of-range widths.

TEST(FileRecordReaders, NumericFieldCutShortLeavesTheDestination) {
    // read_is_untouched reads one field into a sentinel of its own and returns true if the
    // sentinel is still there. This hides the different value types behind one signature, so that
    // a single loop can run them all.
    struct Kind {
        const char* name;
        std::size_t width;
        std::function<bool(std::FILE*, char)> read_is_untouched;
    };
    const std::vector<Kind> kinds = {
        {"short", 2,
         [](std::FILE* s, char c) {
             std::int16_t v = kShortSentinel;
             FIL_read_short(s, &v, c);
             return v == kShortSentinel;
         }},
        {"flag", 2,
         [](std::FILE* s, char c) {
             std::int16_t v = kShortSentinel;
             FIL_read_flag(s, &v, c);
             return v == kShortSentinel;
         }},
        {"long", 4,
         [](std::FILE* s, char c) {
             std::int32_t v = kLongSentinel;
             FIL_read_long(s, &v, c);
             return v == kLongSentinel;
         }},
        {"float", 4,
         [](std::FILE* s, char c) {
             float v = kFloatSentinel;
             FIL_read_float(s, &v, c);
             return v == kFloatSentinel;
         }},
        {"double", 8,
         [](std::FILE* s, char c) {
             double v = kDoubleSentinel;
             FIL_read_double(s, &v, c);
             return v == kDoubleSentinel;
         }},
        {"char", 1,
         [](std::FILE* s, char c) {
             char v = kCharSentinel;
             FIL_read_char(s, &v, c);
             return v == kCharSentinel;
         }},
        {"boolean", 1,
         [](std::FILE* s, char c) {
             std::uint8_t v = kBoolSentinel;
             FIL_read_boolean(s, &v, c);
             return v == kBoolSentinel;
         }},
    };
    for (const char creator : {'P', 'A', 'C', 'B', 'V'}) {
        for (const Kind& kind : kinds) {
            for (std::size_t length = 0; length < kind.width; ++length) {
                // 0x41 occurs in none of the bytes of the sentinels, so storing even a part of the
                // field would change the value.
                TempStream stream(ByteVector(length, 0x41));
                EXPECT_TRUE(kind.read_is_untouched(stream.get(), creator))
                    << kind.name << " creator " << creator << " with " << length << " bytes";
            }
        }
    }
}

// Bytes 0, 1, 2, ... of a pattern that makes every double a different value
// (IEEE values include NaNs and infinities, compared bit for bit).
ByteVector counting_bytes(std::size_t count) {
    ByteVector bytes(count);
    // i * 37 alone would repeat every 256 bytes. The slowly growing i / 251 shifts each round, so
    // that byte 256 is 1 where byte 0 is 0, and data taken from the wrong block is noticed.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + i / 251);
    return bytes;
}

// Bulk reading against field-by-field reading of the same bytes, for runs that
// cross the stream's buffer and files that end inside a field: the same values
// bit for bit, the same count stored, the same position after.
TEST(FileRecordReaders, BulkDoublesReadAsOneFieldAtATime) {
    // 3000 fields are 24000 bytes.
    constexpr std::size_t kFields = 3000;  // several of the stream's buffers
    for (const char creator : {'P', 'A', 'C', 'B', 'V', 'Z', 'p'}) {
        // With 5 extra bytes the file ends inside a field, which must be neither stored nor
        // counted.
        for (const std::size_t extra : {std::size_t{0}, std::size_t{5}}) {
            SCOPED_TRACE(testing::Message() << "creator " << creator << ", " << extra
                                            << " bytes after the whole fields");
            // An odd lead-in puts fields across the buffer's edges.
            const ByteVector bytes = counting_bytes(3 + kFields * 8 + extra);
            TempStream one_by_one(bytes);
            TempStream bulk(bytes);
            for (std::FILE* stream : {one_by_one.get(), bulk.get()}) {
                ASSERT_EQ(FIL_skip_bytes(stream, 3), 3u);
            }
            // One destination more than there are whole fields, so both ways of reading run into
            // the end of the file. The last element has to stay the sentinel in both.
            std::vector<double> expected(kFields + 1, kDoubleSentinel);
            std::vector<double> actual(kFields + 1, kDoubleSentinel);
            for (double& value : expected) FIL_read_double(one_by_one.get(), &value, creator);
            const std::size_t stored =
                FIL_read_doubles(bulk.get(), actual.data(), actual.size(), creator);
            // 'Z' and 'p' read no doubles: the count is 0, the arrays keep their sentinels, and
            // both streams must still stand at byte 3.
            const bool reads = creator != 'Z' && creator != 'p';
            EXPECT_EQ(stored, reads ? kFields : 0u);
            for (std::size_t i = 0; i < actual.size(); ++i) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(actual[i]),
                          std::bit_cast<std::uint64_t>(expected[i]))
                    << "field " << i;
            }
            // The position also has to agree after a field cut short, or the next read would
            // depend on which of the two routines came before it.
            EXPECT_EQ(bulk.position(), one_by_one.position());
        }
    }
}

// The result is the number of bytes really passed, which is less than asked for only at the end of
// the file. After each skip one byte is read and compared, to prove that the stream's data and not
// just its reported position is right. That byte counts as well: 3 + 1, 0 + 1, 4100 + 1 and 5000 +
// 1 make 9107, which leaves 893 of the 10000.
TEST(FileRecordReaders, SkipBytesReadsPastBytesAndStopsAtTheEnd) {
    constexpr std::size_t kSize = 10000;
    const ByteVector bytes = counting_bytes(kSize);
    TempStream stream(bytes);
    // Within the buffer, across several buffers, and past the end (893
    // bytes are left by then).
    const std::size_t steps[] = {3, 0, 4100, 5000, 1000};
    const std::size_t skipped[] = {3, 0, 4100, 5000, 893};
    std::size_t at = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(FIL_skip_bytes(stream.get(), steps[i]), skipped[i]) << steps[i];
        at += skipped[i];
        EXPECT_EQ(stream.position(), static_cast<long>(at));
        // After the last step nothing is left to compare.
        if (at < kSize) {
            char next = 0;
            FIL_read_char(stream.get(), &next, 'P');
            EXPECT_EQ(static_cast<std::uint8_t>(next), bytes[at]);
            ++at;
        }
    }
    // Running short must leave the end-of-file flag set, as an ordinary read would.
    EXPECT_NE(std::feof(stream.get()), 0);
}

// The three text readers treat missing bytes differently. The fixed-width one fills the rest of
// the field with zeros. The counted one stores a single terminator and leaves what follows, even
// when it got no byte at all. The line reader does the same as long as it got at least one byte,
// and otherwise does not touch the buffer.
TEST(FileRecordReaders, TextFieldCutShortIsZeroFilledAndTerminated) {
    constexpr std::int16_t kWidth = 6;
    for (const char creator : {'P', 'A', 'C', 'B', 'V'}) {
        const char stored = creator == 'B' ? 'A' : '\xC1';
        // The length stops at 5, which is also the most that the line reader can take with a size
        // of 6.
        for (std::size_t length = 0; length < kWidth; ++length) {
            SCOPED_TRACE(testing::Message() << "creator " << creator << " with " << length);
            const ByteVector bytes(length, 0xC1);

            TempStream fixed(bytes);
            std::vector<char> field(kWidth + 1, kCharSentinel);
            FIL_read_string(fixed.get(), field.data(), kWidth, creator);
            // With 2 bytes of input the 7-byte buffer holds two letters and five zeros.
            EXPECT_EQ(std::string(field.begin(), field.end()),
                      std::string(length, stored) + std::string(kWidth + 1 - length, '\0'));

            TempStream counted(bytes);
            std::vector<char> text(kWidth + 1, kCharSentinel);
            std::int16_t n = kWidth;
            FIL_read_cstring(counted.get(), text.data(), &n, creator);
            EXPECT_EQ(
                std::string(text.begin(), text.end()),
                std::string(length, stored) + '\0' + std::string(kWidth - length, kCharSentinel));

            // Line reader: room for kWidth - 1 bytes; nothing at all leaves the buffer.
            TempStream line(bytes);
            std::vector<char> buffer(kWidth, kCharSentinel);
            FIL_fgets(buffer.data(), kWidth, line.get(), creator);
            const std::string expected_line =
                length == 0 ? std::string(kWidth, kCharSentinel)
                            : std::string(length, stored) + '\0' +
                                  std::string(kWidth - length - 1, kCharSentinel);
            EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected_line);
        }
    }
}

// A width below zero stores no terminator either, as there may be no room for one. The line reader
// treats a size of 0 the same way, because its size includes the terminator.
TEST(FileRecordReaders, NegativeWidthsReadAndStoreNothing) {
    TempStream stream({'a', 'b', 'c'});
    char buffer[4] = {kCharSentinel, kCharSentinel, kCharSentinel, kCharSentinel};
    FIL_read_string(stream.get(), buffer, -1, 'P');
    std::int16_t n = -1;
    FIL_read_cstring(stream.get(), buffer, &n, 'P');
    FIL_fgets(buffer, 0, stream.get(), 'P');
    FIL_fgets(buffer, -5, stream.get(), 'P');
    EXPECT_EQ(std::string(buffer, 4), "####");
    EXPECT_EQ(n, -1);
    EXPECT_EQ(stream.position(), 0);
}

// ---------------------------------------------------------------------------
// Writers.

TEST(FileRecordWriters, WriteLittleEndianIeeeBytes) {
    struct Case {
        const char* name;
        std::function<void(std::FILE*)> write;
        ByteVector expected;
    };
    const std::vector<Case> cases = {
        {"float 1",
         [](std::FILE* s) {
             float v = 1.0f;
             FIL_write_float(s, &v);
         },
         {0x00, 0x00, 0x80, 0x3F}},
        {"double -118.625",
         [](std::FILE* s) {
             double v = -118.625;
             FIL_write_double(s, &v);
         },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0xA8, 0x5D, 0xC0}},
        {"short",
         [](std::FILE* s) {
             // The two bytes differ, so a swapped order cannot go unnoticed.
             std::int16_t v = 0x1234;
             FIL_write_short(s, &v);
         },
         {0x34, 0x12}},
        {"write",
         [](std::FILE* s) {
             // FIL_write gives the same two-byte form as FIL_write_short; the round trip below
             // reads it back as a flag.
             std::int16_t v = -2;
             FIL_write(s, &v);
         },
         {0xFE, 0xFF}},
        {"long",
         [](std::FILE* s) {
             std::int32_t v = -100000;
             FIL_write_long(s, &v);
         },
         {0x60, 0x79, 0xFE, 0xFF}},
        {"char",
         [](std::FILE* s) {
             char v = '\xC1';
             FIL_write_char(s, &v);
         },
         {0xC1}},
        {"boolean 1",
         [](std::FILE* s) {
             std::uint8_t v = 1;
             FIL_write_boolean(s, &v);
         },
         {'T'}},
        {"boolean 0",
         [](std::FILE* s) {
             std::uint8_t v = 0;
             FIL_write_boolean(s, &v);
         },
         {'F'}},
        {"boolean 2",
         [](std::FILE* s) {
             // Only the value 1 is written as 'T'. A 2 becomes 'F', so a caller cannot pass just
             // any nonzero value for true.
             std::uint8_t v = 2;
             FIL_write_boolean(s, &v);
         },
         {'F'}},
    };
    for (const Case& c : cases) {
        TempStream stream;
        c.write(stream.get());
        EXPECT_EQ(stream.contents(), c.expected) << c.name;
    }
}

// The field in the file is always n bytes wide: shorter text is followed by zeros and longer text
// is cut without a terminator, so "abc" in 2 leaves just "ab". A width of zero or less writes
// nothing.
TEST(FileRecordWriters, WriteStringPadsWithZerosOrCuts) {
    struct Case {
        std::string text;  // stored in a buffer of exactly its length plus terminator
        std::int16_t n;
        ByteVector expected;
    };
    const std::vector<Case> cases = {
        {"abc", 5, {'a', 'b', 'c', 0, 0}},
        {"abc", 2, {'a', 'b'}},
        {"abc", 3, {'a', 'b', 'c'}},
        {"", 2, {0, 0}},
        {"abc", 0, {}},
        {"abc", -1, {}},
    };
    for (const Case& c : cases) {
        std::vector<char> text(c.text.begin(), c.text.end());
        // The terminator is the last byte of the buffer, so a writer that copies n bytes without
        // looking for it would read outside when n is 5.
        text.push_back('\0');
        TempStream stream;
        FIL_write_string(stream.get(), text.data(), c.n);
        EXPECT_EQ(stream.contents(), c.expected) << c.text << " in " << c.n;
    }
}

// n is the limit on the way in and the number of bytes written on the way out: "abc" with 5 comes
// back as 3, "abcdef" with 4 as 4. A negative limit writes nothing and stays as it is, which keeps
// it apart from the 0 of an empty text.
TEST(FileRecordWriters, WriteCstringWritesNoTerminatorAndReportsTheLength) {
    struct Case {
        std::string text;
        std::int16_t n;
        std::string expected;
        std::int16_t expected_n;
    };
    const std::vector<Case> cases = {
        {"abc", 5, "abc", 3}, {"abcdef", 4, "abcd", 4}, {"abc", 3, "abc", 3},
        {"", 4, "", 0},       {"abc", -1, "", -1},
    };
    for (const Case& c : cases) {
        std::vector<char> text(c.text.begin(), c.text.end());
        text.push_back('\0');
        TempStream stream;
        std::int16_t n = c.n;
        FIL_write_cstring(stream.get(), text.data(), &n);
        EXPECT_EQ(text_of(stream.contents()), c.expected) << c.text << " in " << c.n;
        EXPECT_EQ(n, c.expected_n) << c.text << " in " << c.n;
    }
}

// Everything written goes through the matching reader and must come back bit for bit. The readers
// below have to follow the order of the writers exactly, because the file holds no marks between
// its fields.
TEST(FileRecordWriters, RoundTripThroughTheHostCreator) {
    const std::vector<std::int16_t> shorts = {std::numeric_limits<std::int16_t>::min(), -1, 0, 1,
                                              std::numeric_limits<std::int16_t>::max()};
    const std::vector<std::int32_t> longs = {std::numeric_limits<std::int32_t>::min(), -1, 0,
                                             std::numeric_limits<std::int32_t>::max()};
    // The list includes values that == cannot check: the two zeros compare equal, and the NaN with
    // its own bit pattern equals nothing. The comparison therefore uses the bits.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       -118.625f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7FC12345u)};
    const std::vector<double> doubles = {-0.0, 0.1, std::numeric_limits<double>::denorm_min(),
                                         std::numeric_limits<double>::lowest(),
                                         std::bit_cast<double>(0x7FF8000000000ABCull)};
    const std::vector<char> chars = {'\0', 'A', '\xFF'};
    const std::vector<std::uint8_t> booleans = {0, 1};
    const char text[9] = "hello";  // zero-filled field of 8

    TempStream stream;
    // The letter comes first, since FIL_read_creator looks for it at byte 0.
    FIL_write_char(stream.get(), &FIL_HOST_CREATOR);
    for (const auto& v : shorts) FIL_write_short(stream.get(), &v);
    for (const auto& v : shorts) FIL_write(stream.get(), &v);
    for (const auto& v : longs) FIL_write_long(stream.get(), &v);
    for (const auto& v : floats) FIL_write_float(stream.get(), &v);
    for (const auto& v : doubles) FIL_write_double(stream.get(), &v);
    for (const auto& v : chars) FIL_write_char(stream.get(), &v);
    for (const auto& v : booleans) FIL_write_boolean(stream.get(), &v);
    FIL_write_string(stream.get(), text, 8);
    // Passed as a variable because the call replaces the 8 with the 5 letters it wrote.
    std::int16_t counted = 8;
    FIL_write_cstring(stream.get(), text, &counted);
    // FIL_write_cstring writes no terminator, and "" points at a single zero byte. Without it the
    // reader, allowed 8 bytes, would go on into the first letters of "line".
    FIL_write_char(stream.get(), "");  // the counted text's end
    FIL_write_string(stream.get(), "line\n", 5);
    const long written = std::ftell(stream.get());

    // Both letters stand for the same formats, so the second pass must give the same values as the
    // first.
    for (const char reader : {'P', 'D'}) {
        SCOPED_TRACE(testing::Message() << "read as " << reader);
        std::FILE* s = stream.get();
        char creator = 0;
        // Going back to byte 0 starts each pass afresh. On the first pass it is also the
        // repositioning that C requires between writing to a stream and reading from it.
        FIL_read_creator(s, &creator);
        EXPECT_EQ(creator, 'P');
        for (const auto& expected : shorts) {
            std::int16_t v = 0;
            FIL_read_short(s, &v, reader);
            EXPECT_EQ(v, expected);
        }
        for (const auto& expected : shorts) {
            std::int16_t v = 0;
            FIL_read_flag(s, &v, reader);
            EXPECT_EQ(v, expected);
        }
        for (const auto& expected : longs) {
            std::int32_t v = 0;
            FIL_read_long(s, &v, reader);
            EXPECT_EQ(v, expected);
        }
        for (const auto& expected : floats) {
            float v = 0;
            FIL_read_float(s, &v, reader);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(expected));
        }
        for (const auto& expected : doubles) {
            double v = 0;
            FIL_read_double(s, &v, reader);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(expected));
        }
        for (const auto& expected : chars) {
            char v = 0;
            FIL_read_char(s, &v, reader);
            EXPECT_EQ(v, expected);
        }
        for (const auto& expected : booleans) {
            std::uint8_t v = kBoolSentinel;
            FIL_read_boolean(s, &v, reader);
            EXPECT_EQ(v, expected);
        }
        // Eight bytes of field and the terminator, which is why four zeros follow "hello" in the
        // comparison.
        char field[9];
        FIL_read_string(s, field, 8, reader);
        EXPECT_EQ(std::string(field, 9), std::string("hello\0\0\0\0", 9));
        char counted_field[9];
        // Set anew for each pass. The limit of 8 is not reached: five letters and the zero byte
        // are read.
        std::int16_t n = 8;
        FIL_read_cstring(s, counted_field, &n, reader);
        EXPECT_EQ(std::string(counted_field), "hello");
        char line[8];
        FIL_fgets(line, 8, s, reader);
        EXPECT_EQ(std::string(line), "line\n");
        // Together the readers must consume exactly what was written; a field read too wide or too
        // narrow at the end would show here.
        EXPECT_EQ(std::ftell(s), written);
    }
}

// ---------------------------------------------------------------------------
// Diagnostics.

TEST(FileRecordMessages, NullStreamPrintsTheRoutinesMessageWithoutLineEnd) {
    std::int16_t short_value = 0;
    std::int32_t long_value = 0;
    float float_value = 0;
    double double_value = 0;
    char char_value = 0;
    std::uint8_t bool_value = 0;
    char text[4] = "abc";
    std::int16_t n = 3;
    // The lambdas capture the variables above by reference, so all the calls share them and one
    // check after the loop covers every case.
    struct Case {
        std::function<void()> call;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[&] { FIL_write_float(nullptr, &float_value); },
         "### FIL_write_float: file pointer is NULL"},
        {[&] { FIL_write_double(nullptr, &double_value); },
         "### FIL_write_double: file pointer is NULL"},
        {[&] { FIL_write_long(nullptr, &long_value); }, "### FIL_write_long: file pointer is NULL"},
        {[&] { FIL_write_short(nullptr, &short_value); },
         "### FIL_write_short: file pointer is NULL"},
        {[&] { FIL_write_char(nullptr, &char_value); }, "### FIL_write_char: file pointer is NULL"},
        {[&] { FIL_write_string(nullptr, text, 3); }, "### FIL_write_string: file pointer is NULL"},
        {[&] { FIL_write_boolean(nullptr, &bool_value); },
         "### FIL_write_boolean: file pointer is NULL"},
        {[&] { FIL_write(nullptr, &short_value); }, "### FIL_write: file pointer is NULL"},
        {[&] { FIL_write_cstring(nullptr, text, &n); },
         "### FIL_write_string: file pointer is NULL"},
        {[&] { FIL_read_float(nullptr, &float_value, 'P'); },
         "### FIL_read_float: file pointer is NULL"},
        {[&] { FIL_read_double(nullptr, &double_value, 'P'); },
         "### FIL_read_double: file pointer is NULL"},
        {[&] { FIL_read_long(nullptr, &long_value, 'P'); },
         "### FIL_read_long: file pointer is NULL"},
        {[&] { FIL_read_short(nullptr, &short_value, 'P'); },
         "### FIL_read_short: file pointer is NULL"},
        {[&] { FIL_read_flag(nullptr, &short_value, 'P'); },
         "### FIL_read_flag: file pointer is NULL"},
        {[&] { FIL_read_char(nullptr, &char_value, 'P'); },
         "### FIL_read_char: file pointer is NULL"},
        {[&] { FIL_read_creator(nullptr, &char_value); },
         "### FIL_read_creator: file pointer is NULL"},
        {[&] { FIL_read_string(nullptr, text, 3, 'P'); },
         "### FIL_read_string: file pointer is NULL"},
        {[&] { FIL_read_boolean(nullptr, &bool_value, 'P'); },
         "### FIL_read_boolean: file pointer is NULL"},
        {[&] { FIL_read_cstring(nullptr, text, &n, 'P'); },
         "### FIL_read_string: file pointer is NULL"},
        {[&] { FIL_fgets(text, 3, nullptr, 'P'); }, "### FIL_read_string: file pointer is NULL"},
        {[&] { EXPECT_EQ(FIL_read_doubles(nullptr, &double_value, 1, 'P'), 0u); },
         "### FIL_read_double: file pointer is NULL"},
        {[&] { EXPECT_EQ(FIL_skip_bytes(nullptr, 8), 0u); },
         "### FIL_skip_bytes: file pointer is NULL"},
    };
    for (const Case& c : cases) {
        // A capture per case keeps the messages apart; without line ends they would run together.
        testing::internal::CaptureStdout();
        c.call();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
    }
    // Nothing was stored anywhere.
    EXPECT_EQ(short_value, 0);
    EXPECT_EQ(long_value, 0);
    EXPECT_EQ(float_value, 0.0f);
    EXPECT_EQ(double_value, 0.0);
    EXPECT_EQ(char_value, 0);
    EXPECT_EQ(bool_value, 0);
    EXPECT_EQ(std::string(text), "abc");
    EXPECT_EQ(n, 3);
}

// Takes a format and arguments like printf. The second message follows the first directly, so a
// caller that wants separate lines has to put the line end into the text.
TEST(FileRecordMessages, PrintMessageFormatsWithoutAddingALineEnd) {
    testing::internal::CaptureStdout();
    FIL_print_message("### %s=%d", "n", 5);
    FIL_print_message("### two");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "### n=5### two");
}

// The header gives the count, and each byte follows with its leading zero and without a separator.
// 0xFF and 0x80 would come out longer if they were widened as negative numbers. Unlike the
// messages above, the output ends its line, even for no bytes.
TEST(FileRecordMessages, PrintBytesShowsEachByteAsTwoHexDigits) {
    const std::uint8_t bytes[] = {0x00, 0xFF, 0x7F, 0x80, 0x0A};
    testing::internal::CaptureStdout();
    print_bytes(bytes, 5);
    print_bytes(bytes, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "printing 5 bytes : 00ff7f800a\nprinting 0 bytes : \n");
}

}  // namespace
