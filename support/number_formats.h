// Number formats of foreign machines, decoded from the bytes of a file field:
// byte order, IBM hexadecimal floating point and VAX F/D floating point. Pure
// functions over byte arrays; the host's own formats are produced explicitly,
// so results do not depend on the host's byte order.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace support {

template <std::size_t N>
using Bytes = std::array<std::uint8_t, N>;

template <std::size_t N>
struct UnsignedOfSize;
template <>
struct UnsignedOfSize<2> {
    using type = std::uint16_t;
};
template <>
struct UnsignedOfSize<4> {
    using type = std::uint32_t;
};
template <>
struct UnsignedOfSize<8> {
    using type = std::uint64_t;
};
template <std::size_t N>
using UnsignedOfSizeT = typename UnsignedOfSize<N>::type;

template <std::size_t N>
constexpr Bytes<N> reversed(Bytes<N> bytes) {
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// The unsigned value whose least significant byte comes first.
template <std::size_t N>
constexpr UnsignedOfSizeT<N> load_little_endian(const Bytes<N>& bytes) {
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
        return std::bit_cast<UnsignedOfSizeT<N>>(bytes);  // the host's own order
    }
    UnsignedOfSizeT<N> value = 0;
    for (std::size_t i = N; i-- > 0;) {
        value = static_cast<UnsignedOfSizeT<N>>((value << 8) | bytes[i]);
    }
    return value;
}

// The value with its bytes in the other order.
template <typename Unsigned>
constexpr Unsigned byte_swapped(Unsigned value) {
    if constexpr (sizeof(Unsigned) == 2) return __builtin_bswap16(value);
    if constexpr (sizeof(Unsigned) == 4) return __builtin_bswap32(value);
    if constexpr (sizeof(Unsigned) == 8) return __builtin_bswap64(value);
}

template <std::size_t N>
constexpr Bytes<N> store_little_endian(UnsignedOfSizeT<N> value) {
    Bytes<N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value & 0xFFu);
        value = static_cast<UnsignedOfSizeT<N>>(value >> 8);
    }
    return bytes;
}

// IBM hexadecimal floating point: sign bit, excess-64 power of 16, then a
// fraction without hidden digit. The fraction is summed in single precision,
// so the 8-byte form keeps only about 24 significant bits.
float ibm_float(const Bytes<4>& bytes);
double ibm_double(const Bytes<8>& bytes);

// VAX F (4 bytes) and D (8 bytes) as they lie in a file: the last 16-bit word
// holds sign and exponent. Excess-128 power of 2 and a hidden leading bit
// worth 1/2; the mantissa is summed in single precision as for IBM.
float vax_float(const Bytes<4>& bytes);
double vax_double(const Bytes<8>& bytes);

}  // namespace support
