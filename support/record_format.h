// What a data file's creator letter selects: the byte order of its integers,
// the format of its floating-point numbers, the character code of its texts
// and which field kinds can be read at all.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ebcdic.h"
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

    // Every field is decoded on the caller's side: a record is many small
    // fields, each one call.
    std::int16_t decode_short(const Bytes<2>& bytes) const {
        return static_cast<std::int16_t>(load(bytes));
    }
    std::int32_t decode_long(const Bytes<4>& bytes) const {
        return static_cast<std::int32_t>(load(bytes));
    }
    float decode_float(const Bytes<4>& bytes) const {
        switch (float_format_) {
            case FloatFormat::ibm:
                return ibm_float(bytes);
            case FloatFormat::vax:
                return vax_float(bytes);
            case FloatFormat::ieee:
                break;
        }
        return std::bit_cast<float>(load(bytes));
    }
    double decode_double(const Bytes<8>& bytes) const {
        switch (float_format_) {
            case FloatFormat::ibm:
                return ibm_double(bytes);
            case FloatFormat::vax:
                return vax_double(bytes);
            case FloatFormat::ieee:
                break;
        }
        return std::bit_cast<double>(load(bytes));
    }
    // count doubles from 8 * count bytes, one format decision for them all.
    void decode_doubles(const std::uint8_t* bytes, double* destination, std::size_t count) const {
        if (float_format_ == FloatFormat::ieee && byte_order_ == ByteOrder::little &&
            std::endian::native == std::endian::little) {
            std::memcpy(destination, bytes, count * sizeof(double));  // the host's own format
            return;
        }
        for (std::size_t i = 0; i < count; ++i, bytes += sizeof(double)) {
            Bytes<8> field;
            std::memcpy(field.data(), bytes, field.size());
            destination[i] = decode_double(field);
        }
    }
    char decode_char(char byte) const {
        return char_code_ == CharCode::ebcdic ? ebcdic_to_ascii(byte) : byte;
    }
    void decode_text(char* bytes, std::size_t count) const {
        if (char_code_ == CharCode::ebcdic) translate_ebcdic(bytes, count);
    }
    // count text bytes of from into to (which do not overlap), decoded.
    void copy_text(char* to, const std::uint8_t* from, std::size_t count) const {
        if (char_code_ == CharCode::ebcdic) {
            translate_ebcdic(reinterpret_cast<const char*>(from), to, count);
        } else {
            std::memcpy(to, from, count);
        }
    }

    // The format of every byte value, indexed by the byte.
    static constexpr std::array<RecordFormat, 256> all_letters();

  private:
    constexpr RecordFormat() = default;

    template <std::size_t N>
    UnsignedOfSizeT<N> load(const Bytes<N>& bytes) const {
        const UnsignedOfSizeT<N> value = load_little_endian(bytes);
        return byte_order_ == ByteOrder::big ? byte_swapped(value) : value;
    }

    bool reads_numbers_ = false;
    bool reads_chars_ = false;
    bool reads_texts_ = false;
    ByteOrder byte_order_ = ByteOrder::little;
    FloatFormat float_format_ = FloatFormat::ieee;
    CharCode char_code_ = CharCode::ascii;
};

constexpr std::array<RecordFormat, 256> RecordFormat::all_letters() {
    std::array<RecordFormat, 256> formats{};
    for (RecordFormat& format : formats) format = RecordFormat();
    const auto set = [&formats](char letter, ByteOrder order, FloatFormat floats, CharCode chars) {
        RecordFormat& format = formats[static_cast<std::uint8_t>(letter)];
        format.reads_numbers_ = format.reads_chars_ = format.reads_texts_ = true;
        format.byte_order_ = order;
        format.float_format_ = floats;
        format.char_code_ = chars;
    };
    for (char letter : {'D', 'P'})
        set(letter, ByteOrder::little, FloatFormat::ieee, CharCode::ascii);
    for (char letter : {'A', 'G', 'H', 'M', 'O', 'S', 'U'}) {
        set(letter, ByteOrder::big, FloatFormat::ieee, CharCode::ascii);
    }
    set('C', ByteOrder::big, FloatFormat::ibm, CharCode::ascii);
    set('B', ByteOrder::big, FloatFormat::ibm, CharCode::ebcdic);
    set('V', ByteOrder::big, FloatFormat::vax, CharCode::ascii);
    formats[static_cast<std::uint8_t>('Z')].reads_chars_ = true;
    return formats;
}

inline constexpr std::array<RecordFormat, 256> kRecordFormats = RecordFormat::all_letters();

inline RecordFormat::RecordFormat(char creator)
    : RecordFormat(kRecordFormats[static_cast<std::uint8_t>(creator)]) {}

}  // namespace support
