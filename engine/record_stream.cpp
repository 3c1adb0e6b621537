/*
 * Reads typed fields through the FIL routines and notes after each whether the stream ended or
 * failed, so a caller can read several fields and check truncated once. The size is measured once,
 * at construction; remaining and can_hold work from it and do not see later growth.
 */
#include "record_stream.h"

#include <algorithm>
#include <array>

namespace orvan {

namespace {

std::int64_t stream_size(std::FILE* stream) {
    const long here = std::ftell(stream);
    // A stream that cannot be measured counts as empty, so can_hold then refuses any positive
    // count.
    if (here < 0 || std::fseek(stream, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(stream);
    std::fseek(stream, here, SEEK_SET);
    return end < 0 ? 0 : end;
}

}  // namespace

RecordReader::RecordReader(std::FILE* stream, FIL_creator creator)
    : stream_(stream), creator_(creator), size_(stream_size(stream)) {}

std::int16_t RecordReader::read_short() {
    std::int16_t value = 0;
    FIL_read_short(stream_, &value, creator_);
    note_end();
    return value;
}

std::int32_t RecordReader::read_long() {
    std::int32_t value = 0;
    FIL_read_long(stream_, &value, creator_);
    note_end();
    return value;
}

float RecordReader::read_float() {
    float value = 0.0f;
    FIL_read_float(stream_, &value, creator_);
    note_end();
    return value;
}

double RecordReader::read_double() {
    double value = 0.0;
    FIL_read_double(stream_, &value, creator_);
    note_end();
    return value;
}

void RecordReader::read_doubles(double* values, std::size_t count) {
    if (FIL_read_doubles(stream_, values, count, creator_) != count) truncated_ = true;
    note_end();
}

bool RecordReader::read_boolean() {
    std::uint8_t value = 0;
    FIL_read_boolean(stream_, &value, creator_);
    note_end();
    return value == 1;
}

char RecordReader::read_char() {
    char value = 0;
    FIL_read_char(stream_, &value, creator_);
    note_end();
    return value;
}

void RecordReader::skip(std::int64_t bytes) {
    // Seeking past the end of a file succeeds, so truncation shows only at the next read; until
    // then remaining gives 0.
    if (std::fseek(stream_, static_cast<long>(bytes), SEEK_CUR) != 0) truncated_ = true;
}

void RecordReader::seek(std::int64_t offset) {
    // A short step forward inside the file is read past: the library's seek
    // costs a system call even where the place is in its buffer, and readers
    // of fixed-stride records step a few bytes at every record.
    constexpr std::int64_t kLongestReadPast = 4096;  // bytes
    // At end of file the -1 leads to the fseek below, which clears the stream's end flag;
    // truncated_ stays set.
    const std::int64_t here = feof_unlocked(stream_) != 0 ? -1 : std::ftell(stream_);
    if (here >= 0 && offset >= here && offset - here <= kLongestReadPast && offset <= size_) {
        std::array<char, 512> scratch;
        std::int64_t left = offset - here;
        while (left > 0) {
            const auto chunk = static_cast<std::size_t>(
                std::min<std::int64_t>(left, static_cast<std::int64_t>(scratch.size())));
            // A step of 1100 bytes is read as 512, 512 and 76. After a short read the absolute
            // fseek below still reaches the offset.
            if (fread_unlocked(scratch.data(), 1, chunk, stream_) != chunk) break;
            left -= static_cast<std::int64_t>(chunk);
        }
        if (left == 0) return;
    }
    if (std::fseek(stream_, static_cast<long>(offset), SEEK_SET) != 0) truncated_ = true;
}

std::int64_t RecordReader::remaining() const {
    const long here = std::ftell(stream_);
    if (here < 0 || here > size_) return 0;
    return size_ - here;
}

bool RecordReader::can_hold(std::int64_t count, std::int64_t element_bytes) const {
    if (count < 0) return false;
    return count * element_bytes <= remaining();
}

void RecordReader::note_end() {
    // A later fseek clears the stream's end flag, so it is copied into a member that no method
    // resets.
    if (feof_unlocked(stream_) != 0 || ferror_unlocked(stream_) != 0) truncated_ = true;
}

}  // namespace orvan
