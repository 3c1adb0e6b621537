/*
 * Checks the table that turns EBCDIC bytes into ASCII and the routine that applies it in place.
 * Spot checks, letter and digit runs and a count of sources per ASCII code look at the table from
 * different sides. The last two tests take the table as given and hold translate_ebcdic to it,
 * byte by byte.
 */
#include "ebcdic.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace {

using support::kEbcdicToAscii;

struct Translation {
    std::uint8_t ebcdic;
    std::uint8_t ascii;
};

TEST(EbcdicTable, TranslatesDocumentedBytes) {
    constexpr std::array<Translation, 19> kCases = {{
        {0xC1, 0x41},  // A
        {0x81, 0x61},  // a
        {0xF0, 0x30},  // 0
        {0x40, 0x20},  // space
        {0x25, 0x0A},  // line feed
        {0x4A, 0x00},  // cent sign has no ASCII counterpart
        {0x07, 0x00},  // DEL dropped
        {0x1C, 0x00}, {0x1D, 0x00}, {0x1E, 0x00},
        {0x1F, 0x00}, {0x22, 0x1C}, {0x9B, 0x7D},  // right brace
        {0xAD, 0x5B},                              // left bracket
        {0xBD, 0x5D},                              // right bracket
        {0xB0, 0x00},                              // circumflex dropped
        {0xBA, 0x00}, {0xBB, 0x00}, {0xD0, 0x00},
    }};
    for (const Translation& c : kCases) {
        // The int{} makes a failure print the byte as a number instead of a character.
        EXPECT_EQ(kEbcdicToAscii[c.ebcdic], c.ascii) << "EBCDIC byte " << int{c.ebcdic};
    }
}

TEST(EbcdicTable, TranslatesLetterAndDigitRuns) {
    // EBCDIC letters come in runs of nine, eight and eight; digits in one run.
    struct Run {
        std::uint8_t first_ebcdic;
        std::uint8_t last_ebcdic;
        char first_ascii;
    };
    constexpr std::array<Run, 7> kRuns = {{
        {0xC1, 0xC9, 'A'},
        {0xD1, 0xD9, 'J'},
        {0xE2, 0xE9, 'S'},
        {0x81, 0x89, 'a'},
        {0x91, 0x99, 'j'},
        {0xA2, 0xA9, 's'},
        {0xF0, 0xF9, '0'},
    }};
    for (const Run& run : kRuns) {
        for (int byte = run.first_ebcdic; byte <= run.last_ebcdic; ++byte) {
            // Within a run both codes count up together, so 0xE9 must give 'S' + 7 = 'Z'.
            EXPECT_EQ(kEbcdicToAscii[byte], run.first_ascii + (byte - run.first_ebcdic))
                << "EBCDIC byte " << byte;
        }
    }
}

TEST(EbcdicTable, ReachesEveryPrintableAsciiButCircumflexExactlyOnce) {
    std::array<int, 128> sources{};
    for (std::uint8_t ascii : kEbcdicToAscii) {
        // This has to be an ASSERT: a value of 0x80 or more would index past the 128 counters
        // below.
        ASSERT_LT(ascii, 0x80);
        ++sources[ascii];
    }
    // Zero stays out of the count, because several EBCDIC bytes share it.
    for (int ascii = 0x20; ascii < 0x7F; ++ascii) {
        EXPECT_EQ(sources[ascii], ascii == '^' ? 0 : 1) << "ASCII " << ascii;
    }
}

TEST(EbcdicTable, KeepsZeroAndCommonPunctuation) {
    constexpr std::array<Translation, 8> kCases = {{
        {0x00, 0x00},
        {0x4B, '.'},
        {0x6B, ','},
        {0x60, '-'},
        {0x61, '/'},
        {0x7D, '\''},
        {0xC0, '{'},
        {0xE0, '\\'},
    }};
    for (const Translation& c : kCases) {
        EXPECT_EQ(kEbcdicToAscii[c.ebcdic], c.ascii) << "EBCDIC byte " << int{c.ebcdic};
    }
}

TEST(EbcdicTable, TranslatesInPlace) {
    // 0x4A becomes a zero in the middle, so the count and not a terminator has to bound the work:
    // the 0xC3 behind it is still translated.
    char text[] = "\xC1\xC2\x40\xF1\x4A\xC3";
    support::translate_ebcdic(text, 6);
    EXPECT_EQ(std::string(text, 6), std::string("AB 1\0C", 6));
}

TEST(EbcdicTable, TranslatesEveryLengthAndOffsetAsByteByByteAndNothingBeyond) {
    // Every byte value at every position of runs, pairs and odd tails.
    std::array<char, 64> source{};
    for (std::size_t i = 0; i < source.size(); ++i) {
        // 97 is odd, so the 64 bytes all differ: 13, 110, 207, 48 and so on.
        source[i] = static_cast<char>((i * 97 + 13) & 0xFF);
    }
    for (std::size_t offset = 0; offset < 4; ++offset) {
        // offset + count stays at 62 or less, so at least the last byte lies outside the range and
        // would show an overrun.
        for (std::size_t count = 0; count + offset + 1 < source.size(); ++count) {
            std::array<char, 64> text = source;
            support::translate_ebcdic(text.data() + offset, count);
            for (std::size_t i = 0; i < text.size(); ++i) {
                const bool inside = i >= offset && i < offset + count;
                const auto byte = static_cast<std::uint8_t>(source[i]);
                const char expected = inside ? static_cast<char>(kEbcdicToAscii[byte]) : source[i];
                ASSERT_EQ(text[i], expected) << "offset " << offset << " count " << count
                                             << " byte " << i;
            }
        }
    }
}

}  // namespace
