// Field-by-field byte output in one of two machine formats: little-endian
// integers and IEEE floats under the creator letter P, or big-endian integers
// and IEEE floats under the big-endian letter A. Every byte is placed by hand,
// so the output does not depend on the host's own formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace modelkit {

enum class ByteOrder { little_endian, big_endian };

inline constexpr char kLittleEndianCreator = 'P';
inline constexpr char kBigEndianCreator = 'A';

constexpr char creator_letter(ByteOrder order) {
    return order == ByteOrder::big_endian ? kBigEndianCreator : kLittleEndianCreator;
}

class ByteEmitter {
  public:
    explicit ByteEmitter(ByteOrder order) : order_(order) {}

    ByteOrder order() const { return order_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    void put_creator() { put_char(creator_letter(order_)); }
    void put_char(char c);
    void put_boolean(bool value);  // "T" or "F"
    void put_short(std::int16_t value);
    void put_float(float value);
    void put_double(double value);
    // The text followed by zero bytes up to width; a longer text is refused
    // (std::length_error) rather than cut, so authoring mistakes show.
    void put_text(std::string_view text, std::size_t width);
    void put_zeros(std::size_t count);
    // Zero bytes up to an absolute size; std::length_error when already past it.
    void pad_to(std::size_t size);

  private:
    void put_bits(std::uint64_t bits, std::size_t width);

    ByteOrder order_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace modelkit
