// The binary input stream of chart collection files. Byte 0 of the file is
// its creator letter; every later field is read in the formats that letter
// selects (longs, shorts, doubles, booleans held as shorts, zero-ended texts
// of bounded length) or as raw bytes for the reserved blocks.
//
// The stream refuses rather than guesses: a file that cannot be opened, a
// creator letter that does not select a format for every field kind, a field
// that runs past the end of the file, a read error or a record count that the
// rest of the file could not hold marks the stream faulted, as does a record
// reader that finds values evaluation cannot rely on. The first fault
// is kept, and from then on every extraction reads nothing and leaves its
// destination as it was, so a reader may finish its record and test the
// fault once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "support/stream_buffer.h"

namespace chartlib {

// Longest header text, in characters; a header text buffer holds one more.
inline constexpr std::int16_t kHeaderTextLimit = 80;
// Longest text inside a record, in characters.
inline constexpr std::int16_t kRecordTextLimit = 254;
// Size of a header text buffer, in bytes: the limit and its terminator.
inline constexpr std::size_t kHeaderTextBufferSize = kHeaderTextLimit + 1;
// The reserved block that ends every curve, chart and hyper-chart record and
// the file, and the size of an XYZ record's trailer, in bytes.
inline constexpr std::size_t kReservedBlockSize = 512;

// Why a stream stopped reading; kNone while every field came whole.
enum class StreamFault : std::int8_t {
    kNone = 0,
    kNotOpen,         // the file could not be opened
    kUnknownCreator,  // byte 0 selects no format for every field kind
    kTruncated,       // a field ran past the end of the file
    kReadError,       // the file's error indicator was set
    kBadCount,        // a count that is negative or more than the rest of the file could hold
    kUnsoundRecord,   // a record whose values break what evaluation relies on
};

class ChartFileStream {
  public:
    // A closed stream with creator 'P'.
    ChartFileStream() = default;
    // Creator 'P', then Open(path).
    explicit ChartFileStream(const char* path);
    // Closes the file when one is open.
    ~ChartFileStream();
    ChartFileStream(const ChartFileStream&) = delete;
    ChartFileStream& operator=(const ChartFileStream&) = delete;

    // Opens the file for binary reading and reads its creator letter. A file
    // that cannot be opened leaves the stream closed (the creator reader then
    // reports the null stream on standard output) and faulted.
    void Open(const char* path);
    void Close();

    // A file is open and its error indicator is clear (end of file does not count).
    bool good() const;
    // No file is open or its error indicator is set.
    bool fail() const;

    char GetCreator() const { return creator_; }
    StreamFault GetFault() const { return fault_; }
    bool Faulted() const { return fault_ != StreamFault::kNone; }
    // Marks the stream faulted; the first fault is the one kept.
    void Refuse(StreamFault fault);

    // Bytes between the read position and the end of the file; 0 when closed.
    std::uint64_t BytesLeft() const;
    // True when count items of at least minimumBytes each could still follow
    // in the file; otherwise (a negative count among them) the stream is
    // faulted with kBadCount. False without a check once faulted.
    bool AdmitCount(std::int32_t count, std::uint64_t minimumBytes);

    // The file version of the file being read (0 without the maker tag);
    // chart records carry their Linear field from version 19 on.
    void SetFileVersion(std::int16_t version) { fileVersion_ = version; }
    std::int16_t GetFileVersion() const { return fileVersion_; }

    // ---- Fields ----
    // Each number is taken straight out of the stream's buffer when it lies
    // there whole in the host's format, and read by the creator's reader
    // otherwise; the two ways store the same value.
    ChartFileStream& operator>>(std::int32_t& value) {
        if (!TakeHostField(value)) ReadLong(value);
        return *this;
    }
    ChartFileStream& operator>>(std::int16_t& value) {
        if (!TakeHostField(value)) ReadShort(value);
        return *this;
    }
    ChartFileStream& operator>>(double& value) {
        if (!TakeHostField(value)) ReadDouble(value);
        return *this;
    }
    // A short: true when it is non-zero.
    ChartFileStream& operator>>(bool& value) {
        std::int16_t flag = 0;
        if (TakeHostField(flag)) {
            value = flag != 0;
        } else {
            ReadFlag(value);
        }
        return *this;
    }
    // Doubles in a row, decoded in bulk; on a fault the ones before it are
    // stored and the rest keep their values.
    void ReadDoubles(std::span<double> values) {
        if (!TakeHostDoubles(values)) ReadDoublesByReader(values);
    }
    // Triples of doubles in a row (first, second, third, first, ...), one
    // triple per entry of the three equally long spans; on a fault the spans
    // keep their values.
    void ReadDoubleTriples(std::span<double> first, std::span<double> second,
                           std::span<double> third);
    // A header text (at most 80 characters, ended by a zero byte or the
    // limit) into buffer, which holds at least 81 bytes; always terminated.
    void ReadText(std::span<char> buffer);
    // A record text (at most 254 characters) into text.
    void ReadText(std::string& text);
    // Raw bytes, unconverted.
    void ReadBytes(std::span<char> buffer);
    // Reads count bytes and ignores them.
    void SkipBytes(std::size_t count) {
        if (!TakeBuffered(count)) SkipByReader(count);
    }

  private:
    // The next count bytes when the stream's buffer holds them all and the
    // stream reads; the read position and bound move past them. Null
    // otherwise, with nothing moved: the general readers then take over.
    const std::uint8_t* TakeBufferedBytes(std::size_t count) {
        if (file_ == nullptr || Faulted()) return nullptr;
        const auto held = support::buffered_bytes(file_);
        if (held.size() < count) return nullptr;
        support::consume_buffered(file_, count);
        readBound_ += count;
        return held.data();
    }
    bool TakeBuffered(std::size_t count) { return TakeBufferedBytes(count) != nullptr; }
    // A record text that ends inside the buffer, in the host's format, as
    // TakeBufferedBytes.
    bool TakeHostText(std::string& text);
    // A number of the host's format out of the buffer, as TakeBufferedBytes.
    template <typename T>
    bool TakeHostField(T& value) {
        if (!hostFormats_) return false;
        const std::uint8_t* bytes = TakeBufferedBytes(sizeof(T));
        if (bytes == nullptr) return false;
        std::memcpy(&value, bytes, sizeof(T));
        return true;
    }
    bool TakeHostDoubles(std::span<double> values) {
        if (!hostFormats_) return false;
        const std::uint8_t* bytes = TakeBufferedBytes(values.size_bytes());
        if (bytes == nullptr) return false;
        if (!values.empty()) std::memcpy(values.data(), bytes, values.size_bytes());
        return true;
    }
    // The creator's readers, field by field.
    void ReadLong(std::int32_t& value);
    void ReadShort(std::int16_t& value);
    void ReadDouble(double& value);
    void ReadFlag(bool& value);
    void ReadDoublesByReader(std::span<double> values);
    void SkipByReader(std::size_t count);
    // Readers run only on an open, unfaulted stream.
    bool Readable() const;
    // Faults the stream when the last field ran out of file or hit an error.
    void CheckField();
    // One number by read; value is kept when the field fails.
    template <typename T, typename Reader>
    void ReadField(T& value, Reader read);
    void ReadCString(char* buffer, std::int16_t limit);

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;  // the file's buffer, kept from one open to the next
    char creator_ = 'P';
    StreamFault fault_ = StreamFault::kNone;
    std::uint64_t fileSize_ = 0;  // bytes, measured at open
    // The farthest the read position can be: each field adds the most it
    // may read. Counts the rest of the file clearly holds are admitted
    // without asking the file where it is.
    std::uint64_t readBound_ = 0;
    std::int16_t fileVersion_ = 0;
    // The creator's formats are the host's own, so fields may be copied as they are.
    bool hostFormats_ = false;
    std::vector<double> triples_;  // kept between records, so reading them allocates rarely
};

}  // namespace chartlib
