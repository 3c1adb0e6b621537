/*
 * Checks two steps of preparing a message text: WrapLines turns blanks into newlines where lines
 * run too long, and CopyWrappedToBuffer wraps a text and copies it, cut if need be, into a
 * caller's buffer. Wrapping replaces characters and adds none, so BrokenAt can build the expected
 * texts from the inputs by position. The copying tests mostly go through CopyInto, which surrounds
 * the buffer with guard bytes. The length argument works both ways: it brings the capacity in and
 * takes back the number of characters stored, terminator included.
 */
#include "message_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace chartlib {
namespace {

// Words of nine letters, each followed by a blank, count times.
std::string Words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "abcdefghi ";
    return text;
}

// text with the characters at the given positions turned into newlines.
std::string BrokenAt(std::string text, std::vector<std::size_t> positions) {
    // A position past the end makes at() throw, so a mistake in an expected text can't write
    // outside the string.
    for (std::size_t p : positions) text.at(p) = '\n';
    return text;
}

// text of length n made of 'x' with blanks at the given positions.
std::string XsWithBlanks(std::size_t n, std::vector<std::size_t> blanks) {
    std::string text(n, 'x');
    for (std::size_t p : blanks) text.at(p) = ' ';
    return text;
}

struct WrapCase {
    const char* name;
    std::string text;
    std::string expected;
};

TEST(MessageBuffer, WrapsLinesLongerThanEightyColumnsAtTheNearestBlank) {
    const std::string eighty(80, 'x');
    const std::string hundred = XsWithBlanks(100, {30, 85});
    const std::string twoLines = std::string(79, 'a') + "\n" + std::string(79, 'b');
    const std::string blankAt80 = XsWithBlanks(90, {80});
    const std::string words = Words(20);  // 200 characters, blanks at 9, 19, ... 199
    const std::string tab = std::string(50, 'x') + "\t" + std::string(50, 'y');
    const std::string longAfterNewline = "head\n" + XsWithBlanks(100, {40});
    // In the words case the first line breaks at 79, so the next starts at 80 and its last blank
    // within reach is 159, column 79 of that line. The 40 characters left need no break.
    const WrapCase cases[] = {
        {"empty", "", ""},
        {"eighty columns stay", eighty, eighty},
        {"break at 30, the blank at 85 is out of reach", hundred, BrokenAt(hundred, {30})},
        {"lines under eighty keep their newline", twoLines, twoLines},
        {"a blank in column 80 itself is the break", blankAt80, BrokenAt(blankAt80, {80})},
        {"every line restarts the count", words, BrokenAt(words, {79, 159})},
        {"a tab breaks like a blank", tab, BrokenAt(tab, {50})},
        {"columns count from the last newline", longAfterNewline, BrokenAt(longAfterNewline, {45})},
        {"no blank anywhere: kept whole", std::string(100, 'x'), std::string(100, 'x')},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(WrapLines(c.text), c.expected) << c.name;
    }
}

TEST(MessageBuffer, BreaksAnUnbreakableRunAtTheFirstBlankAfterIt) {
    // The run passes column 80 without a blank, so the break falls late, at 90. What follows is
    // short, and its blank at 93 stays.
    const std::string text = std::string(90, 'x') + " yy zz";
    EXPECT_EQ(WrapLines(text), BrokenAt(text, {90}));
}

TEST(MessageBuffer, NeverBreaksAtTheTextsFirstCharacterButAtALaterLinesFirst) {
    const std::string first = " " + std::string(99, 'x');
    EXPECT_EQ(WrapLines(first), first);
    // The blank at index 2 opens the second line. Turning it into a newline leaves an empty line
    // before the long run.
    const std::string later = "a\n " + std::string(99, 'x');
    EXPECT_EQ(WrapLines(later), BrokenAt(later, {2}));
}

// The caller's buffer with guard bytes on both sides.
struct Copied {
    std::string text;
    // Holds the value left in the length argument after the call.
    std::int16_t length;
    bool guardsIntact;
};

Copied CopyInto(const std::string& text, std::int16_t capacity) {
    constexpr std::size_t kGuard = 8;
    constexpr char kFill = '#';
    // A negative capacity converted directly to size_t would become a huge allocation. With no
    // room the two guards adjoin, so a stray write near the pointer still shows.
    const std::size_t room = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    std::vector<char> memory(room + 2 * kGuard, kFill);
    std::int16_t length = capacity;
    CopyWrappedToBuffer(memory.data() + kGuard, &length, text);
    bool intact = true;
    for (std::size_t i = 0; i < kGuard; ++i) {
        intact = intact && memory[i] == kFill && memory[kGuard + room + i] == kFill;
    }
    // Built with an explicit size, so a missing terminator can't cause a read past the buffer. The
    // whole room then comes back, fill characters included, and fails the comparison.
    std::string written(memory.data() + kGuard, room);
    const std::size_t end = written.find('\0');
    return {end == std::string::npos ? written : written.substr(0, end), length, intact};
}

struct CopyCase {
    const char* name;
    std::string text;
    std::int16_t capacity;
    std::string expected;
    // Counts the terminator: "ab" gives 3 when it fits, whatever room is left over.
    std::int16_t expectedLength;
};

TEST(MessageBuffer, CopiesWholeTextsAndCutsLongOnesToTheCapacity) {
    const std::string hundred = XsWithBlanks(100, {30, 85});
    // Capacity 40 shows the order of the steps: cut first, the 39 characters would be too short to
    // wrap and the blank at 30 would remain.
    const CopyCase cases[] = {
        {"ab into 2 is cut to a", "ab", 2, "a", 2},
        {"ab into 3 fits exactly", "ab", 3, "ab", 3},
        {"ab into 10 fits", "ab", 10, "ab", 3},
        {"capacity 1 holds the terminator only", "ab", 1, "", 1},
        {"an empty text into 1", "", 1, "", 1},
        {"an empty text into 5", "", 5, "", 1},
        {"wrapped before it is cut", hundred, 40, BrokenAt(hundred, {30}).substr(0, 39), 40},
        {"wrapped and whole", hundred, 101, BrokenAt(hundred, {30}), 101},
    };
    for (const CopyCase& c : cases) {
        const Copied copied = CopyInto(c.text, c.capacity);
        EXPECT_EQ(copied.text, c.expected) << c.name;
        EXPECT_EQ(copied.length, c.expectedLength) << c.name;
        EXPECT_TRUE(copied.guardsIntact) << c.name;
    }
}

TEST(MessageBuffer, WritesNothingForACapacityOfZeroOrLess) {
    for (const std::int16_t capacity : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{-32768}}) {
        const Copied copied = CopyInto("some text", capacity);
        EXPECT_EQ(copied.length, capacity);
        EXPECT_TRUE(copied.guardsIntact) << capacity;
    }
}

TEST(MessageBuffer, CutsATextLongerThanTheLargestCapacity) {
    // 40000 doesn't fit in the 16-bit length, so the result must be limited to 32766 characters
    // and a terminator.
    const std::string huge(40000, 'x');
    const Copied copied = CopyInto(huge, INT16_MAX);
    EXPECT_EQ(copied.text, std::string(INT16_MAX - 1, 'x'));
    EXPECT_EQ(copied.length, INT16_MAX);
    EXPECT_TRUE(copied.guardsIntact);
}

TEST(MessageBuffer, TakesAStringOrACharacterPointerAlike) {
    char buffer[16];
    std::int16_t length = sizeof buffer;
    CopyWrappedToBuffer(buffer, &length, "text");
    EXPECT_STREQ(buffer, "text");
    EXPECT_EQ(length, 5);
    // The call before left 5 here, so the capacity has to be set again.
    length = sizeof buffer;
    // A null pointer counts as an empty text. The buffer still holds "text", so reading it back
    // empty proves that a terminator was written.
    CopyWrappedToBuffer(buffer, &length, static_cast<const char*>(nullptr));
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(length, 1);
}

}  // namespace
}  // namespace chartlib
