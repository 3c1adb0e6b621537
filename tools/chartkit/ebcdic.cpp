#include "chartkit/ebcdic.h"

#include <array>

namespace chartkit {
namespace {

constexpr std::uint8_t kUnmapped = 0xFF;  // no EBCDIC byte reads back as this character

// Indexed by the ASCII code 0x00-0x7F. Letters, digits and most punctuation
// follow code page 037; the brackets and the right brace use the bytes a
// reader maps back to them (0xAD, 0xBD, 0x9B), since the code page's own
// bytes for them read back as nothing. Only NUL, tab and line end among the
// control characters are kept.
constexpr std::array<std::uint8_t, 128> build_table() {
    std::array<std::uint8_t, 128> t{};
    for (auto& e : t) e = kUnmapped;
    t[0x00] = 0x00;
    t['\t'] = 0x05;
    t['\n'] = 0x25;
    t[' '] = 0x40;
    t['.'] = 0x4B;
    t['<'] = 0x4C;
    t['('] = 0x4D;
    t['+'] = 0x4E;
    t['|'] = 0x4F;
    t['&'] = 0x50;
    t['!'] = 0x5A;
    t['$'] = 0x5B;
    t['*'] = 0x5C;
    t[')'] = 0x5D;
    t[';'] = 0x5E;
    t['-'] = 0x60;
    t['/'] = 0x61;
    t[','] = 0x6B;
    t['%'] = 0x6C;
    t['_'] = 0x6D;
    t['>'] = 0x6E;
    t['?'] = 0x6F;
    t['`'] = 0x79;
    t[':'] = 0x7A;
    t['#'] = 0x7B;
    t['@'] = 0x7C;
    t['\''] = 0x7D;
    t['='] = 0x7E;
    t['"'] = 0x7F;
    t['~'] = 0xA1;
    t['{'] = 0xC0;
    t['\\'] = 0xE0;
    t['['] = 0xAD;
    t[']'] = 0xBD;
    t['}'] = 0x9B;
    for (int i = 0; i < 9; ++i) {
        t['a' + i] = static_cast<std::uint8_t>(0x81 + i);
        t['j' + i] = static_cast<std::uint8_t>(0x91 + i);
        t['A' + i] = static_cast<std::uint8_t>(0xC1 + i);
        t['J' + i] = static_cast<std::uint8_t>(0xD1 + i);
    }
    for (int i = 0; i < 8; ++i) {
        t['s' + i] = static_cast<std::uint8_t>(0xA2 + i);
        t['S' + i] = static_cast<std::uint8_t>(0xE2 + i);
    }
    for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<std::uint8_t>(0xF0 + i);
    return t;
}

constexpr std::array<std::uint8_t, 128> kAsciiToEbcdic = build_table();

}  // namespace

std::optional<std::uint8_t> ebcdic_byte(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= kAsciiToEbcdic.size()) return std::nullopt;
    const std::uint8_t byte = kAsciiToEbcdic[code];
    if (byte == kUnmapped) return std::nullopt;
    return byte;
}

}  // namespace chartkit
