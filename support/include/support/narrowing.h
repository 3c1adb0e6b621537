// Doubles taken as integers, in the ways the system needs them. Each rule is
// written here once; callers pick by what they need, never by a cast of their
// own (a cast of an out-of-range double is undefined behaviour).
#pragma once

#include <cstdint>
#include <optional>

namespace narrowing {

// The 32-bit integer part toward zero. A value without one (NaN, infinite,
// or whose integer part lies outside the 32-bit range) gives INT32_MIN, the
// integer-indefinite value the processor's conversion gives.
std::int32_t integer_part32(double value);

// The low 16 bits of integer_part32: how a double becomes an id, a step
// index, an item id or a 16-bit status. 65537.9 gives 1, 32768 gives -32768,
// and NaN, infinities and anything beyond the 32-bit range give 0.
std::int16_t low16(double value);

// The integer part toward zero, saturated at the ends of the 32-bit range;
// none for NaN. For a quantity such as an altitude, where a far value must
// stay far rather than wrap.
std::optional<std::int32_t> saturated32(double value);

}  // namespace narrowing
