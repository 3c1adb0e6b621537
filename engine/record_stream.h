// Field-by-field reading and writing of the engine's binary data files over
// the support library's typed records, with the checks the raw routines do not
// make: a reader knows how many bytes are left and whether any field ran past
// the end of the file; a writer knows whether any write failed.
#pragma once

#include <cstdint>
#include <cstdio>

#include "fixed_text.h"
#include "support/file_records.h"

namespace orvan {

class RecordReader {
  public:
    // The stream stays the caller's; reading starts at its current position.
    RecordReader(std::FILE* stream, FIL_creator creator);

    FIL_creator creator() const { return creator_; }

    std::int16_t read_short();
    std::int32_t read_long();
    float read_float();
    double read_double();
    // count doubles in a row, as count read_double calls would read them,
    // decoded in bulk from the stream's buffer.
    void read_doubles(double* values, std::size_t count);
    bool read_boolean();
    char read_char();
    template <std::size_t N>
    void read_text(FixedText<N>& text) {
        FIL_read_string(stream_, text.data(), static_cast<std::int16_t>(N), creator_);
        note_end();
    }
    void skip(std::int64_t bytes);
    void seek(std::int64_t offset);

    // True once any field ran past the end of the stream (its missing bytes
    // read as zero) or the stream reported an error.
    bool truncated() const { return truncated_; }
    // Bytes between the current position and the end of the stream.
    std::int64_t remaining() const;
    // True when a count of elements, each at least element_bytes long, can
    // still be in the stream: guards allocations against corrupt counts.
    bool can_hold(std::int64_t count, std::int64_t element_bytes) const;

  private:
    void note_end();

    std::FILE* stream_;
    FIL_creator creator_;
    std::int64_t size_ = 0;
    bool truncated_ = false;
};

class RecordWriter {
  public:
    explicit RecordWriter(std::FILE* stream) : stream_(stream) {}

    void write_short(std::int16_t value) { FIL_write_short(stream_, &value); }
    void write_long(std::int32_t value) { FIL_write_long(stream_, &value); }
    void write_float(float value) { FIL_write_float(stream_, &value); }
    void write_double(double value) { FIL_write_double(stream_, &value); }
    void write_boolean(bool value) {
        const std::uint8_t flag = value ? 1 : 0;
        FIL_write_boolean(stream_, &flag);
    }
    void write_char(char value) { FIL_write_char(stream_, &value); }
    template <std::size_t N>
    void write_text(const FixedText<N>& text) {
        FIL_write_string(stream_, text.data(), static_cast<std::int16_t>(N));
    }

    // True when any write so far failed.
    bool failed() const { return std::ferror(stream_) != 0; }

  private:
    std::FILE* stream_;
};

}  // namespace orvan
