// What the calculator shells share: the units they take and give, the
// conversions into the support routines' single-precision and integer
// arguments, and the air-data block they compute in.
#pragma once

#include <cstdint>

#include "exports/shell.h"
#include "orvan32.h"

namespace orvan::calculators {

using shell::CallLock;

// The answer of a calculator that has no failure of its own.
inline constexpr ORVAN_status kNoStatus = ORVAN_OK;

// Holds the engine's state for the rest of the calculator's call (the
// air-data block is the engine's, and calculations use it too), and makes
// sure the block exists without adding a user on every call: a user is
// added only when there is no block yet (or the one there lost its
// signature), so the count stays bounded however often calculators run.
// A refused hold (shell.h) makes nothing: the calculator answers its refusal.
[[nodiscard]] CallLock hold_air_data();

// The value rounded to single precision, as the support routines take it.
inline float f32(double value) {
    return static_cast<float>(value);
}

// Whole degrees of variation as tenths, cut to 16 bits.
std::int16_t tenths_of(std::int16_t degrees);
// Degrees of variation times ten, truncated toward zero and cut to 16 bits.
std::int16_t tenths_of(double degrees);

using shell::any_null;

}  // namespace orvan::calculators
