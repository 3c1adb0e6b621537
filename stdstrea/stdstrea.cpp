#include "chart_file_stream.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "support/file_records.h"

namespace chartlib {

namespace {

// The stream's buffer: a collection is read whole, field by field, so the
// buffer is filled by large reads.
constexpr std::size_t kReadBuffer = std::size_t{1} << 16;  // bytes

// The size of an open file in bytes; the read position is kept.
bool MeasureFile(std::FILE* file, std::uint64_t* size) {
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return false;
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, position, SEEK_SET) != 0) return false;
    *size = static_cast<std::uint64_t>(end);
    return true;
}

}  // namespace

ChartFileStream::ChartFileStream(const char* path) {
    Open(path);
}

ChartFileStream::~ChartFileStream() {
    Close();
}

void ChartFileStream::Open(const char* path) {
    Close();
    fault_ = StreamFault::kNone;
    fileVersion_ = 0;
    readBound_ = 1;  // the creator letter
    file_ = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file_ != nullptr) {
        // The library would size a buffer of its own by the file system's
        // block, a few kilobytes: too small for reading a whole collection.
        if (buffer_ == nullptr) buffer_ = std::make_unique_for_overwrite<char[]>(kReadBuffer);
        std::setvbuf(file_, buffer_.get(), _IOFBF, kReadBuffer);
    }
    // Reports the null stream itself when the file could not be opened.
    FIL_read_creator(file_, &creator_);
    if (file_ == nullptr) {
        Refuse(StreamFault::kNotOpen);
        return;
    }
    CheckField();
    if (!Faulted() && !MeasureFile(file_, &fileSize_)) Refuse(StreamFault::kReadError);
    // Every record mixes numbers and texts, so the letter must cover both.
    if (!Faulted() && !FIL_reads_records(creator_)) Refuse(StreamFault::kUnknownCreator);
    hostFormats_ = FIL_reads_host_formats(creator_);
}

void ChartFileStream::Close() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
    fileSize_ = 0;
}

bool ChartFileStream::good() const {
    return file_ != nullptr && std::ferror(file_) == 0;
}

bool ChartFileStream::fail() const {
    return !good();
}

void ChartFileStream::Refuse(StreamFault fault) {
    if (fault_ == StreamFault::kNone) fault_ = fault;
}

std::uint64_t ChartFileStream::BytesLeft() const {
    if (file_ == nullptr) return 0;
    const long position = std::ftell(file_);
    if (position < 0) return 0;
    const auto at = static_cast<std::uint64_t>(position);
    return at < fileSize_ ? fileSize_ - at : 0;
}

bool ChartFileStream::AdmitCount(std::int32_t count, std::uint64_t minimumBytes) {
    if (Faulted()) return false;
    assert(minimumBytes > 0);
    if (count < 0) {
        Refuse(StreamFault::kBadCount);
        return false;
    }
    const auto wanted = static_cast<std::uint64_t>(count);
    // Even from the farthest the position can be, the rest holds the count.
    if (readBound_ <= fileSize_ && wanted <= (fileSize_ - readBound_) / minimumBytes) return true;
    const std::uint64_t left = BytesLeft();
    readBound_ = fileSize_ - left;  // where the file says it is
    if (wanted > left / minimumBytes) {
        Refuse(StreamFault::kBadCount);
        return false;
    }
    return true;
}

bool ChartFileStream::Readable() const {
    assert(file_ != nullptr && "this->good()");
    return file_ != nullptr && !Faulted();
}

void ChartFileStream::CheckField() {
    // One check after every field: the library's own calls without their lock.
    if (ferror_unlocked(file_) != 0) {
        Refuse(StreamFault::kReadError);
    } else if (feof_unlocked(file_) != 0) {
        Refuse(StreamFault::kTruncated);
    }
}

template <typename T, typename Reader>
void ChartFileStream::ReadField(T& value, Reader read) {
    if (!Readable()) return;
    readBound_ += sizeof(T);
    T held = value;
    read(file_, &held, creator_);
    CheckField();
    if (!Faulted()) value = held;
}

void ChartFileStream::ReadLong(std::int32_t& value) {
    ReadField(value, FIL_read_long);
}

void ChartFileStream::ReadShort(std::int16_t& value) {
    ReadField(value, FIL_read_short);
}

void ChartFileStream::ReadDouble(double& value) {
    ReadField(value, FIL_read_double);
}

void ChartFileStream::ReadFlag(bool& value) {
    std::int16_t flag = value ? 1 : 0;
    ReadShort(flag);
    if (!Faulted()) value = flag != 0;
}

void ChartFileStream::ReadDoublesByReader(std::span<double> values) {
    if (!Readable()) return;
    readBound_ += values.size() * sizeof(double);
    const std::size_t got = FIL_read_doubles(file_, values.data(), values.size(), creator_);
    CheckField();
    if (got != values.size()) Refuse(StreamFault::kTruncated);
}

void ChartFileStream::ReadDoubleTriples(std::span<double> first, std::span<double> second,
                                        std::span<double> third) {
    assert(first.size() == second.size() && first.size() == third.size());
    const std::size_t count = std::min({first.size(), second.size(), third.size()});
    const std::uint8_t* bytes =
        hostFormats_ ? TakeBufferedBytes(3 * count * sizeof(double)) : nullptr;
    if (bytes == nullptr) {
        // Across the end of the buffer, or in another format: decoded whole first.
        triples_.resize(3 * count);
        ReadDoubles(triples_);
        if (Faulted()) return;
        bytes = reinterpret_cast<const std::uint8_t*>(triples_.data());
    }
    const auto next = [&bytes] {
        double value;
        std::memcpy(&value, bytes, sizeof value);
        bytes += sizeof value;
        return value;
    };
    for (std::size_t i = 0; i < count; ++i) {
        first[i] = next();
        second[i] = next();
        third[i] = next();
    }
}

void ChartFileStream::ReadCString(char* buffer, std::int16_t limit) {
    buffer[0] = '\0';
    std::int16_t n = limit;
    readBound_ += static_cast<std::uint64_t>(limit);
    FIL_read_cstring(file_, buffer, &n, creator_);
    CheckField();
}

void ChartFileStream::ReadText(std::span<char> buffer) {
    assert(buffer.size() >= kHeaderTextBufferSize && "header text buffer below 81 bytes");
    if (!Readable()) return;
    ReadCString(buffer.data(), kHeaderTextLimit);
}

bool ChartFileStream::TakeHostText(std::string& text) {
    if (!hostFormats_ || file_ == nullptr || Faulted()) return false;
    const auto held = support::buffered_bytes(file_);
    const std::size_t limit = kRecordTextLimit;
    const std::size_t room = std::min(held.size(), limit);
    const void* zero = room > 0 ? std::memchr(held.data(), 0, room) : nullptr;
    // The text ends at its zero byte (which is read too) or at the limit.
    std::size_t length = limit;
    std::size_t taken = limit;
    if (zero != nullptr) {
        length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - held.data());
        taken = length + 1;
    } else if (held.size() < limit) {
        return false;  // it goes on past the buffer
    }
    text.assign(reinterpret_cast<const char*>(held.data()), length);
    support::consume_buffered(file_, taken);
    readBound_ += limit;  // as the general reader counts it
    return true;
}

void ChartFileStream::ReadText(std::string& text) {
    if (TakeHostText(text) || !Readable()) return;
    // Not cleared: the reader terminates what it stores, an empty text included.
    std::array<char, kRecordTextLimit + 1> buffer;
    ReadCString(buffer.data(), kRecordTextLimit);
    if (!Faulted()) text.assign(buffer.data());
}

void ChartFileStream::ReadBytes(std::span<char> buffer) {
    if (!Readable()) return;
    readBound_ += buffer.size();
    const std::size_t got = fread_unlocked(buffer.data(), 1, buffer.size(), file_);
    if (got == buffer.size()) return;
    CheckField();
    Refuse(StreamFault::kTruncated);
}

void ChartFileStream::SkipByReader(std::size_t count) {
    if (!Readable()) return;
    readBound_ += count;
    const std::size_t skipped = FIL_skip_bytes(file_, count);
    CheckField();
    if (skipped != count) Refuse(StreamFault::kTruncated);
}

}  // namespace chartlib
