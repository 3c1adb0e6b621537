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
    if (file_ != nullptr) std::setvbuf(file_, nullptr, _IOFBF, kReadBuffer);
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
ChartFileStream& ChartFileStream::ReadField(T& value, Reader read) {
    if (!Readable()) return *this;
    readBound_ += sizeof(T);
    T held = value;
    read(file_, &held, creator_);
    CheckField();
    if (!Faulted()) value = held;
    return *this;
}

ChartFileStream& ChartFileStream::operator>>(std::int32_t& value) {
    return ReadField(value, FIL_read_long);
}

ChartFileStream& ChartFileStream::operator>>(std::int16_t& value) {
    return ReadField(value, FIL_read_short);
}

ChartFileStream& ChartFileStream::operator>>(double& value) {
    return ReadField(value, FIL_read_double);
}

void ChartFileStream::ReadDoubles(std::span<double> values) {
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
    triples_.resize(3 * count);
    ReadDoubles(triples_);
    if (Faulted()) return;
    const double* triple = triples_.data();
    for (std::size_t i = 0; i < count; ++i, triple += 3) {
        first[i] = triple[0];
        second[i] = triple[1];
        third[i] = triple[2];
    }
}

ChartFileStream& ChartFileStream::operator>>(bool& value) {
    std::int16_t flag = value ? 1 : 0;
    *this >> flag;
    if (!Faulted()) value = flag != 0;
    return *this;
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

void ChartFileStream::ReadText(std::string& text) {
    if (!Readable()) return;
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

void ChartFileStream::SkipBytes(std::size_t count) {
    if (!Readable()) return;
    readBound_ += count;
    const std::size_t skipped = FIL_skip_bytes(file_, count);
    CheckField();
    if (skipped != count) Refuse(StreamFault::kTruncated);
}

}  // namespace chartlib
