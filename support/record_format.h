// What a data file's creator letter selects: the byte order of its integers,
// the format of its floating-point numbers, the character code of its texts
// and which field kinds can be read at all.
#pragma once

#include <cstddef>
#include <cstdint>

#include "number_formats.h"

namespace support {

enum class ByteOrder : std::uint8_t { little, big };
enum class FloatFormat : std::uint8_t { ieee, ibm, vax };
enum class CharCode : std::uint8_t { ascii, ebcdic };

class RecordFormat {
  public:
    // Letters are matched exactly; an unknown letter selects no field kind.
    explicit RecordFormat(char creator);

    bool reads_numbers() const { return reads_numbers_; }  // shorts, flags, longs, floats, doubles
    bool reads_chars() const { return reads_chars_; }      // chars and booleans
    bool reads_texts() const { return reads_texts_; }      // fixed texts, counted texts, lines
    ByteOrder byte_order() const { return byte_order_; }
    FloatFormat float_format() const { return float_format_; }
    CharCode char_code() const { return char_code_; }

    std::int16_t decode_short(const Bytes<2>& bytes) const;
    std::int32_t decode_long(const Bytes<4>& bytes) const;
    float decode_float(const Bytes<4>& bytes) const;
    double decode_double(const Bytes<8>& bytes) const;
    char decode_char(char byte) const;
    void decode_text(char* bytes, std::size_t count) const;

  private:
    template <std::size_t N>
    UnsignedOfSizeT<N> load(const Bytes<N>& bytes) const;

    bool reads_numbers_ = false;
    bool reads_chars_ = false;
    bool reads_texts_ = false;
    ByteOrder byte_order_ = ByteOrder::little;
    FloatFormat float_format_ = FloatFormat::ieee;
    CharCode char_code_ = CharCode::ascii;
};

}  // namespace support
