// The bytes a C stream has read ahead of its position. Readers of records of
// many small fields decode the fields in place, as the library's own getc
// does, instead of making one library call per field; the buffer itself is
// filled by large reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

namespace support {

// The bytes the stream has buffered beyond its read position (none where the
// library's buffer is not known).
inline std::span<const std::uint8_t> buffered_bytes(std::FILE* stream) {
#if defined(__GLIBC__)
    return {reinterpret_cast<const std::uint8_t*>(stream->_IO_read_ptr),
            static_cast<std::size_t>(stream->_IO_read_end - stream->_IO_read_ptr)};
#else
    (void)stream;
    return {};
#endif
}

// Moves the read position past n of the buffered bytes.
inline void consume_buffered(std::FILE* stream, std::size_t n) {
#if defined(__GLIBC__)
    stream->_IO_read_ptr += n;
#else
    (void)stream;
    (void)n;
#endif
}

}  // namespace support
