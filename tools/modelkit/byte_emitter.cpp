/*
 * Appends values to one growing byte buffer. Numbers pass through put_bits, the one place where
 * the byte order matters; characters, texts and zero fill are the same in either order.
 */
#include "modelkit/byte_emitter.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace modelkit {

namespace {
constexpr unsigned kBitsPerByte = 8;
constexpr std::uint64_t kByteMask = 0xFF;
}  // namespace

void ByteEmitter::put_char(char c) {
    bytes_.push_back(static_cast<std::uint8_t>(c));
}

void ByteEmitter::put_boolean(bool value) {
    put_char(value ? 'T' : 'F');
}

void ByteEmitter::put_short(std::int16_t value) {
    // The value's bit pattern is what gets stored: -2 becomes 0xFFFE, written FE FF or FF FE
    // depending on the order.
    put_bits(static_cast<std::uint16_t>(value), sizeof value);
}

void ByteEmitter::put_float(float value) {
    static_assert(sizeof(float) == 4, "IEEE single expected");
    put_bits(std::bit_cast<std::uint32_t>(value), sizeof value);
}

void ByteEmitter::put_double(double value) {
    static_assert(sizeof(double) == 8, "IEEE double expected");
    put_bits(std::bit_cast<std::uint64_t>(value), sizeof value);
}

void ByteEmitter::put_text(std::string_view text, std::size_t width) {
    // Checked before anything is appended, so a refused text leaves the buffer unchanged. A text
    // of exactly width bytes fits and gets no closing zero.
    if (text.size() > width) {
        throw std::length_error("text \"" + std::string(text) + "\" is longer than its field of " +
                                std::to_string(width) + " bytes");
    }
    for (char c : text) put_char(c);
    put_zeros(width - text.size());
}

void ByteEmitter::put_zeros(std::size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
}

// The size is measured from the start of the buffer, not from the latest record, so callers pass
// an absolute end position.
void ByteEmitter::pad_to(std::size_t size) {
    if (bytes_.size() > size) {
        throw std::length_error("record of " + std::to_string(bytes_.size()) +
                                " bytes overruns its " + std::to_string(size) + "-byte place");
    }
    put_zeros(size - bytes_.size());
}

// Least significant byte first for P, most significant first for A.
void ByteEmitter::put_bits(std::uint64_t bits, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        // With width 2, big-endian order takes byte 1, the high one, first and then byte 0.
        const std::size_t byte = order_ == ByteOrder::big_endian ? width - 1 - i : i;
        bytes_.push_back(static_cast<std::uint8_t>((bits >> (byte * kBitsPerByte)) & kByteMask));
    }
}

}  // namespace modelkit
