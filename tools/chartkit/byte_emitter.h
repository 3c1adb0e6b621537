// Field-by-field byte output in the formats a creator letter selects:
//   P, D                  little-endian integers, little-endian IEEE doubles
//   A, G, H, M, O, S, U   big-endian integers, big-endian IEEE doubles
//   C                     big-endian integers, IBM hexadecimal doubles
//   B                     as C, with texts in EBCDIC
//   V                     big-endian integers, VAX D doubles
// Every byte is placed by hand, so the output does not depend on the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace chartkit {

enum class NumberFormat { kIeeeLittleEndian, kIeeeBigEndian, kIbm, kVax };

// Whether the emitter can write files under this letter (Z and every other
// byte select formats in which numbers cannot be stored).
bool is_writable_creator(char creator);

class ByteEmitter {
  public:
    // std::invalid_argument for a letter that is_writable_creator refuses.
    explicit ByteEmitter(char creator);

    char creator() const { return creator_; }
    NumberFormat number_format() const { return format_; }
    bool ebcdic_texts() const { return ebcdic_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take_bytes() { return std::move(bytes_); }

    // The creator letter itself: one byte, never translated.
    void put_creator();
    void put_long(std::int32_t value);
    void put_short(std::int16_t value);
    // A boolean stored as a short: 1 or 0.
    void put_flag(bool value);
    void put_double(double value);
    // A text ended by a zero byte, read back up to limit bytes: a text of
    // exactly limit characters carries no terminator. std::length_error for a
    // longer text, std::invalid_argument for a zero byte inside it or (under
    // B) a character with no EBCDIC byte.
    void put_text(std::string_view text, std::size_t limit);
    // Zero bytes that the reader skips.
    void put_reserved(std::size_t count);

  private:
    void put_integer(std::uint64_t bits, std::size_t width);

    char creator_;
    NumberFormat format_;
    bool ebcdic_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace chartkit
