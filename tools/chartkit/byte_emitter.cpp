/*
 * Appends typed fields to one growing byte buffer, in the number format that the creator letter
 * fixes at construction. Integers go through one byte-placing routine, which IEEE doubles share by
 * way of their bit pattern, while IBM and VAX doubles arrive from their converters as finished
 * bytes. Bytes already written are not revisited, so the order of the put calls is the order of
 * the fields.
 */
#include "chartkit/byte_emitter.h"

#include <array>
#include <bit>
#include <optional>
#include <stdexcept>
#include <string>

#include "chartkit/ebcdic.h"
#include "chartkit/ibm_double.h"
#include "chartkit/vax_double.h"

namespace chartkit {
namespace {

constexpr std::string_view kLittleEndianIeeeLetters = "PD";
constexpr std::string_view kBigEndianIeeeLetters = "AGHMOSU";
constexpr char kIbmLetter = 'C';
constexpr char kIbmEbcdicLetter = 'B';
constexpr char kVaxLetter = 'V';

// Throws for a letter outside the constants above, so the constructor fails before an emitter
// exists. is_writable_creator tests the same constants; a letter given a constant of its own must
// be added to both.
NumberFormat format_of(char creator) {
    if (kLittleEndianIeeeLetters.find(creator) != std::string_view::npos) {
        return NumberFormat::kIeeeLittleEndian;
    }
    if (kBigEndianIeeeLetters.find(creator) != std::string_view::npos) {
        return NumberFormat::kIeeeBigEndian;
    }
    if (creator == kIbmLetter || creator == kIbmEbcdicLetter) return NumberFormat::kIbm;
    if (creator == kVaxLetter) return NumberFormat::kVax;
    throw std::invalid_argument(std::string("no number format to write under creator letter '") +
                                creator + "'");
}

}  // namespace

bool is_writable_creator(char creator) {
    return creator != '\0' &&
           (kLittleEndianIeeeLetters.find(creator) != std::string_view::npos ||
            kBigEndianIeeeLetters.find(creator) != std::string_view::npos ||
            creator == kIbmLetter || creator == kIbmEbcdicLetter || creator == kVaxLetter);
}

ByteEmitter::ByteEmitter(char creator)
    : creator_(creator), format_(format_of(creator)), ebcdic_(creator == kIbmEbcdicLetter) {}

void ByteEmitter::put_creator() {
    bytes_.push_back(static_cast<std::uint8_t>(creator_));
}

// byteIndex counts from the least significant byte. For bits 0x0102 and width 2, little-endian
// output is 02 01; the other formats, IBM and VAX included, give 01 02. width must not exceed 8,
// the bytes that bits holds.
void ByteEmitter::put_integer(std::uint64_t bits, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t byteIndex =
            format_ == NumberFormat::kIeeeLittleEndian ? i : width - 1 - i;
        bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * byteIndex)));
    }
}

void ByteEmitter::put_long(std::int32_t value) {
    put_integer(static_cast<std::uint32_t>(value), sizeof(value));
}

void ByteEmitter::put_short(std::int16_t value) {
    // The unsigned cast keeps the two's complement pattern: -2 becomes 0xFFFE.
    put_integer(static_cast<std::uint16_t>(value), sizeof(value));
}

void ByteEmitter::put_flag(bool value) {
    put_short(value ? 1 : 0);
}

void ByteEmitter::put_double(double value) {
    switch (format_) {
        case NumberFormat::kIeeeLittleEndian:
        case NumberFormat::kIeeeBigEndian:
            // 1.0 has the bits 0x3FF0000000000000, so its little-endian bytes end in F0 3F and its
            // big-endian ones start with 3F F0.
            put_integer(std::bit_cast<std::uint64_t>(value), sizeof(value));
            return;
        case NumberFormat::kIbm: {
            const std::array<std::uint8_t, 8> b = ibm_double_bytes(value);
            bytes_.insert(bytes_.end(), b.begin(), b.end());
            return;
        }
        case NumberFormat::kVax: {
            const std::array<std::uint8_t, 8> b = vax_double_bytes(value);
            bytes_.insert(bytes_.end(), b.begin(), b.end());
            return;
        }
    }
}

// Writes no padding up to limit: "AB" takes three bytes with limit 5, and two with limit 2. Length
// and inner zeros are checked before the first byte is appended.
void ByteEmitter::put_text(std::string_view text, std::size_t limit) {
    if (text.size() > limit) {
        std::string what = "text \"";
        what += text;
        what += "\" is longer than its field of ";
        what += std::to_string(limit);
        what += " characters";
        throw std::length_error(what);
    }
    // A zero inside the text would look like its terminator and end it early.
    if (text.find('\0') != std::string_view::npos) {
        throw std::invalid_argument("a text field cannot hold a zero byte");
    }
    for (const char c : text) {
        if (!ebcdic_) {
            bytes_.push_back(static_cast<std::uint8_t>(c));
            continue;
        }
        const std::optional<std::uint8_t> byte = ebcdic_byte(c);
        if (!byte) {
            throw std::invalid_argument("text \"" + std::string(text) +
                                        "\" holds a character with no EBCDIC byte");
        }
        bytes_.push_back(*byte);
    }
    // A text that fills its field is ended by the field's length alone.
    if (text.size() < limit) bytes_.push_back(0);
}

void ByteEmitter::put_reserved(std::size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
}

}  // namespace chartkit
