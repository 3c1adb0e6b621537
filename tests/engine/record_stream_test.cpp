/*
 * Exercises the low-level reader on small byte arrays opened as in-memory files, together with the
 * fixed-width text it fills. Fields are read in file order and move the position on, so each
 * expected value depends on the reads before it. The creator letter decides the byte order: 01 02
 * is 0x0102 for 'A' and 0x0201 for 'P'.
 */
#include "record_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using orvan::FixedText;
using orvan::RecordReader;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The stream works directly on the vector's storage, so the vector must outlive the file and must
// not be resized meanwhile.
File memory_file(std::vector<unsigned char>& bytes) {
    return File(fmemopen(bytes.data(), bytes.size(), "rb"));
}

}  // namespace

TEST(RecordReader, ReadsBigEndianFieldsAndNoticesNothingWrongOnAWholeRecord) {
    std::vector<unsigned char> bytes{0x01, 0x02, 'A', 'B', 'C', 0x3F, 0x80, 0x00, 0x00};
    File file = memory_file(bytes);
    RecordReader reader(file.get(), 'A');
    EXPECT_EQ(reader.remaining(), 9);
    EXPECT_EQ(reader.read_short(), 0x0102);
    FixedText<3> text;
    reader.read_text(text);
    EXPECT_EQ(text.view(), "ABC");
    EXPECT_EQ(reader.read_float(), 1.0f);
    EXPECT_FALSE(reader.truncated());
    EXPECT_EQ(reader.remaining(), 0);
}

TEST(RecordReader, FieldRunningPastTheEndMarksTheReadTruncated) {
    std::vector<unsigned char> bytes{0x01, 0x02, 0x03};
    File file = memory_file(bytes);
    RecordReader reader(file.get(), 'P');
    EXPECT_EQ(reader.read_short(), 0x0201);
    EXPECT_FALSE(reader.truncated());
    // Only one byte is left for an eight-byte field, so the result is zero and the flag is set.
    EXPECT_EQ(reader.read_double(), 0.0);
    EXPECT_TRUE(reader.truncated());
}

TEST(RecordReader, CountsBeyondTheBytesLeftCannotBeHeld) {
    std::vector<unsigned char> bytes(100);
    File file = memory_file(bytes);
    RecordReader reader(file.get(), 'P');
    reader.skip(20);
    // After the skip 80 bytes remain: 8 * 10 fits exactly, 9 * 10 does not.
    EXPECT_TRUE(reader.can_hold(8, 10));
    EXPECT_FALSE(reader.can_hold(9, 10));
    EXPECT_FALSE(reader.can_hold(-1, 10));
    EXPECT_TRUE(reader.can_hold(0, 10));
}

TEST(FixedTextField, KeepsAtMostItsWidth) {
    FixedText<5> text("abcdefgh");
    EXPECT_EQ(text.view(), "abcde");
    EXPECT_EQ(text.data()[5], '\0');
    text.assign("xy");
    EXPECT_EQ(text.view(), "xy");
    // Index 3 held 'd' before, so a shorter text must also clear the old tail.
    EXPECT_EQ(text.data()[3], '\0');
}
