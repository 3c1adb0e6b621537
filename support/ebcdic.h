// EBCDIC to ASCII translation for text written on EBCDIC machines. Bytes with
// no ASCII counterpart translate to 0, so they end a zero-terminated text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace support {

// Indexed by the EBCDIC byte; never changes.
extern const std::array<std::uint8_t, 256> kEbcdicToAscii;

inline char ebcdic_to_ascii(char byte) {
    return static_cast<char>(kEbcdicToAscii[static_cast<std::uint8_t>(byte)]);
}

// Translates `count` bytes of `from` into `to`; the two are the same bytes
// or do not overlap.
void translate_ebcdic(const char* from, char* to, std::size_t count);

// Translates `count` bytes in place.
inline void translate_ebcdic(char* bytes, std::size_t count) {
    translate_ebcdic(bytes, bytes, count);
}

}  // namespace support
